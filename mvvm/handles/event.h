// Event handles: Event<> reaches any event member; Invoke() calls the member's own Invoke()
// (so a preset event fires with its preset). Event<T> adds the payload of a DataModelEvent<T>.
#pragma once

#include "mvvm/data_model_event.h"
#include "mvvm/fields_validation.h"
#include "mvvm/handles/data_model_member_reference.h"

namespace corvane::MVVM::Runtime {

// Keeps the bound event in a Ref and, in the typed form, a second pointer to the same object as
// DataModelEvent<T>. SetReference fills both by dynamic_cast, so a member of another kind leaves
// them null. Calls and subscriptions then pass through Member() or Typed(), which hand the pointer
// to RequireMember before it is used.
template <class T = void>
class Event;

template <>
class Event<void> : public DataModelMemberReference {
 public:
  Event() = default;
  explicit Event(DataModelMember* member) { Event::SetReference(member); }

  DataModelMember* Reference() const override { return _event.Get(); }
  void SetReference(DataModelMember* member) override {
    _event = engine::Ref<DataModelEvent<>>(dynamic_cast<DataModelEvent<>*>(member));
  }
  void AfterLoad() override {}

  EventView<> Invoked() { return Member()->Invoked(); }
  void Invoke() { Member()->Invoke(); }

  DataModelEvent<>* Member() const { return RequireMember(_event.Get()); }

 protected:
  engine::Ref<DataModelEvent<>> _event;
};

template <class T>
class Event : public Event<> {
 public:
  Event() = default;
  explicit Event(DataModelMember* member) { Event::SetReference(member); }

  void SetReference(DataModelMember* member) override {
    // The base call must come first, because the typed cast reads the _event it has just filled.
    Event<>::SetReference(member);
    _typed = dynamic_cast<DataModelEvent<T>*>(_event.Get());
  }
  void AfterLoad() override { FieldsValidation::Validate<T>(*this, &FieldsValidation::IsEventValid<T>); }

  using Event<>::Invoke;
  void Invoke(const T& invokeData) { Typed()->Invoke(invokeData); }
  EventView<const T&> GenericInvoked() { return Typed()->GenericInvoked(); }

  // _typed counts only while _event still yields an object, since the raw pointer cannot tell by
  // itself.
  DataModelEvent<T>* Typed() const { return RequireMember(_event.Get() ? _typed : nullptr); }

 private:
  DataModelEvent<T>* _typed = nullptr;
};

}  // namespace corvane::MVVM::Runtime
