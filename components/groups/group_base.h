// Groups of exclusive items: a group opens and closes its items and remembers which it has
// opened; each item decides what opening means and which of the other items it closes
// (menus close the other main menus, tabs close every other tab).
//
// An item opened through its group (Open() with a group) goes through GroupBase::OpenItem,
// which passes the group's items to the item's Open(otherItems); without a group it opens on
// its own (Open_Internal()).
//
// Decision: a group whose item list is empty when it is created takes its direct children
// that carry an item, in child order (what authoring fills in), before it initialises them.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/fields.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace corvane::Components::Runtime {

template <class T>
class GroupItemBase;

template <class T>
class GroupBase : public engine::Component {
 public:
  using Items = std::vector<engine::Ref<T>>;

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("items", &GroupBase::_items);
  }

  const Items& GetItems() const { return _items; }
  void SetItems(Items items) { _items = std::move(items); }
  const Items& OpenedItems() const { return _openedItems; }

  void OpenItem(T* item) {
    if (item->Open(_items) && !Contains(_openedItems, item)) _openedItems.push_back(engine::Ref<T>(item));
  }
  void CloseItem(T* item) {
    if (item->Close(_items) && Contains(_openedItems, item))
      _openedItems.erase(std::find(_openedItems.begin(), _openedItems.end(), item));
  }
  void CloseAllItems() {
    for (std::size_t i = 0; i < _items.size(); ++i)
      if (T* item = _items[i].Get()) CloseItem(item);
  }

  // Authoring-time validation: fills the items from the children when there are none.
  virtual void Validate() {
    if (_items.empty()) RefreshItems();
  }
  // The direct children that carry an item, in child order.
  virtual void RefreshItems() {
    _items.clear();
    for (auto& child : GetGameObject()->Children())
      if (T* item = child->GetComponent<T>()) _items.push_back(engine::Ref<T>(item));
  }

 protected:
  void Awake() override {
    Validate();
    for (auto& item : _items)
      if (item) item->Init(this);
  }

 private:
  static bool Contains(const Items& items, const T* item) { return std::find(items.begin(), items.end(), item) != items.end(); }

  Items _items;
  Items _openedItems;
};

}  // namespace corvane::Components::Runtime
