// An item of a GroupBase: opened and closed through its group when it has one. Open(others)
// and Close(others) report whether the item's state changed.
#pragma once

#include <limits>

#include "components/groups/group_base.h"
#include "engine/authored_event.h"

namespace corvane::Components::Runtime {

// Routes the no-argument Open and Close through the group given to Init, so that the group can
// pass its items along and keep its list of opened items. Without a group the item acts alone
// through its _Internal methods. GroupBase calls Init from its Awake, so an item opened before
// that does not affect its neighbours. The casts to T require that T itself derives from
// GroupItemBase<T>.
template <class T>
class GroupItemBase : public engine::Component {
 public:
  using Items = typename GroupBase<T>::Items;

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("onOpen", &GroupItemBase::_onOpen).Add("onClose", &GroupItemBase::_onClose);
  }

  virtual T* Init(GroupBase<T>* group) {
    _group = engine::Ref<GroupBase<T>>(group);
    return static_cast<T*>(this);
  }
  virtual bool Close(const Items& otherItems) = 0;
  virtual bool Open(const Items& otherItems) = 0;
  virtual bool Open_Internal() = 0;
  virtual bool Close_Internal() = 0;

  void Open() {
    if (GroupBase<T>* group = _group.Get())
      group->OpenItem(static_cast<T*>(this));
    else
      Open_Internal();
  }
  void Close() {
    // Calling Close(otherItems) directly would skip the group's removal of this item from its
    // opened list.
    if (GroupBase<T>* group = _group.Get())
      group->CloseItem(static_cast<T*>(this));
    else
      Close_Internal();
  }

  GroupBase<T>* Group() const { return _group.Get(); }
  engine::AuthoredEvent& OnOpenEvent() { return _onOpen; }
  engine::AuthoredEvent& OnCloseEvent() { return _onClose; }

 protected:
  void SetAsLastSibling() { GetGameObject()->SetSiblingIndex(std::numeric_limits<int>::max()); }

  engine::AuthoredEvent _onOpen;
  engine::AuthoredEvent _onClose;

 private:
  engine::Ref<GroupBase<T>> _group;
};

}  // namespace corvane::Components::Runtime
