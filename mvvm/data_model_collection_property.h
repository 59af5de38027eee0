// Collection members: an observable list of T. Value writes compare element by element;
// Add/Insert raise ItemAdded, Remove/RemoveAt/Clear raise ItemRemoved (Clear from the last
// item down), then every change notifies once through InvokeUpdate (VoidValueChanged, then
// ValueChanged(list, list)). An indexer write notifies without ItemAdded/ItemRemoved.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/exceptions.h"
#include "mvvm/data_model_property.h"
#include "mvvm/members/bool_list_field.h"

namespace corvane::MVVM::Runtime {

// Holds the list by value. Each single-item change alters the list first, then raises its item
// event, then the update, so handlers already read the new contents.
template <class T>
class DataModelCollectionProperty : public GenericDataModelProperty<T, std::vector<T>>,
                                    public IDataModelCollectionProperty<>,
                                    public IDataModelCollectionProperty<T>,
                                    public IDataModelProperty<std::vector<T>>,
                                    public IReadOnlyProperty<std::vector<T>> {
  using Base = GenericDataModelProperty<T, std::vector<T>>;

 public:
  using List = std::vector<T>;
  using ValueType = T;
  using const_reference = typename List::const_reference;
  using const_iterator = typename List::const_iterator;

  Boxed State() const override { return Boxed(_value); }
  // Goes through SetValue, so restoring a list equal to the current one raises nothing.
  void SetState(const Boxed& state) override { SetValue(Unbox<List>(state)); }
  Boxed DefaultState() const override { return Boxed(_defaultValue); }
  // Passes the current list as both old and new value, so a handler cannot work out what changed
  // by comparing its arguments.
  void InvokeUpdate() override {
    this->_voidValueChanged.Invoke();
    _valueChanged.Invoke(_value, _value);
  }

  EventView<const T&> ItemAdded() override { return EventView<const T&>(_itemAdded); }
  EventView<const T&> ItemRemoved() override { return EventView<const T&>(_itemRemoved); }

  const List& Value() const override { return _value; }
  // Replaces the whole list without item events. The old list is moved aside first so that
  // handlers get both: going from {1, 2} to {1, 3} passes {1, 2} and {1, 3}.
  void SetValue(const List& value) override {
    if (SequenceEquals(_value, value)) return;
    List old = std::move(_value);
    _value = value;
    this->_voidValueChanged.Invoke();
    _valueChanged.Invoke(old, _value);
  }
  void SetValueWithoutNotify(const List& value) override { _value = value; }
  const List& GetValue() const override { return _value; }
  EventView<const List&, const List&> ValueChanged() override {
    return EventView<const List&, const List&>(_valueChanged);
  }

  // Returns const_reference because std::vector<bool> yields a plain bool here, to which a const
  // T& would dangle.
  const_reference Item(int index) const { return _value[CheckIndex(index, _value.size())]; }
  void SetItem(int index, const T& item) {
    _value[CheckIndex(index, _value.size())] = item;
    InvokeUpdate();
  }
  // Gives the first match under the default comparer, or -1; Contains and Remove rest on this.
  int IndexOf(const T& item) const {
    for (std::size_t i = 0; i < _value.size(); ++i)
      if (Base::EqualityComparer::Default().Equals(_value[i], item)) return static_cast<int>(i);
    return -1;
  }
  void Insert(int index, const T& item) {
    // The limit is one past the size so that index == size appends: a list of three accepts 0 to
    // 3.
    _value.insert(_value.begin() + CheckIndex(index, _value.size() + 1), item);
    _itemAdded.Invoke(item);
    InvokeUpdate();
  }
  void RemoveAt(int index) {
    std::size_t i = CheckIndex(index, _value.size());
    // Copied before the erase because ItemRemoved is raised after the element has left the list.
    T item = _value[i];
    _value.erase(_value.begin() + i);
    _itemRemoved.Invoke(item);
    InvokeUpdate();
  }
  int Count() const { return static_cast<int>(_value.size()); }
  bool IsReadOnly() const { return false; }
  void Add(const T& item) {
    _value.push_back(item);
    _itemAdded.Invoke(item);
    InvokeUpdate();
  }
  // Each ItemRemoved handler sees the list already without that item. The single update comes
  // after the last one, and is raised even if the list was empty to begin with.
  void Clear() {
    while (!_value.empty()) {
      T item = _value.back();
      _value.pop_back();
      _itemRemoved.Invoke(item);
    }
    InvokeUpdate();
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  // The target is overwritten, not grown: three items copied to index 2 need a target of at least
  // five elements.
  void CopyTo(std::vector<T>& array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + _value.size() > array.size())
      throw engine::ArgumentException(
          "Destination array was not long enough. Check the destination index, length, and the array's lower bounds.");
    std::copy(_value.begin(), _value.end(), array.begin() + arrayIndex);
  }
  // Removes only the first equal element. When there is none it returns false and raises no event.
  bool Remove(const T& item) {
    int index = IndexOf(item);
    if (index < 0) return false;
    // The event reports the stored element rather than the argument, which is only equal to it
    // under the comparer.
    T removed = _value[index];
    _value.erase(_value.begin() + index);
    _itemRemoved.Invoke(removed);
    InvokeUpdate();
    return true;
  }
  const_iterator begin() const { return _value.begin(); }
  const_iterator end() const { return _value.end(); }

  const List& DefaultValue() const { return _defaultValue; }
  void SetDefaultValue(List value) { _defaultValue = std::move(value); }

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    Base::DeclareFields(f);
    f.Add("value", &DataModelCollectionProperty::_value).Add("defaultValue", &DataModelCollectionProperty::_defaultValue);
  }

 private:
  // The limit is exclusive: callers pass the size to reach an element and the size plus one to
  // insert.
  static std::size_t CheckIndex(int index, std::size_t limit) {
    if (index < 0 || static_cast<std::size_t>(index) >= limit)
      throw engine::ArgumentOutOfRangeException(
          "Index was out of range. Must be non-negative and less than the size of the collection. (Parameter 'index')");
    return static_cast<std::size_t>(index);
  }

  List _value;
  List _defaultValue;
  engine::Event<const List&, const List&> _valueChanged;
  engine::Event<const T&> _itemAdded;
  engine::Event<const T&> _itemRemoved;
};

}  // namespace corvane::MVVM::Runtime
