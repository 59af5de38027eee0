// Conveniences over members, handles and models: clamps that write through compare-and-notify,
// member lookups by GUID or hash, finding a member's counterpart in a clone, binding references
// and component reads of component-valued properties.
#pragma once

#include <fmt/format.h>

#include <concepts>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/exceptions.h"
#include "mvvm/data_model.h"
#include "mvvm/handles/collection_property.h"
#include "mvvm/handles/event.h"
#include "mvvm/handles/property.h"
#include "mvvm/member_reference.h"

namespace corvane::MVVM::Runtime {

// Gathers stateless static helpers that work through the public surface of handles, models and
// references. The clamps all end in one Clamp, which reads, limits and writes back by SetValue.
// Lookups and component reads report a miss by false or null, while an inverted clamp range
// throws.
class IDataModelBindable;

// A property-like object (member, handle, provider, local property) over one of the four
// clampable number types.
template <class P>
concept ClampableProperty = requires(P& p) {
  { p.Value() };
  // Requires a writable property; the same_as tests then match the exact type, so a short or
  // unsigned value is refused.
  p.SetValue(p.Value());
} && (std::same_as<std::decay_t<decltype(std::declval<P&>().Value())>, std::int32_t> ||
      std::same_as<std::decay_t<decltype(std::declval<P&>().Value())>, std::int64_t> ||
      std::same_as<std::decay_t<decltype(std::declval<P&>().Value())>, float> ||
      std::same_as<std::decay_t<decltype(std::declval<P&>().Value())>, double>);

class MVVMExtensions {
 public:
  // type_identity_t keeps min and max out of deduction, so V comes from the property alone and
  // Clamp(floatProperty, 0, 10) compiles with int literals.
  template <ClampableProperty P, class V = std::decay_t<decltype(std::declval<P&>().Value())>>
  static void Clamp(P& property, std::type_identity_t<V> min, std::type_identity_t<V> max) {
    V value = property.Value();
    // Checked before the write, so an inverted range such as min 5, max 3 throws and leaves the
    // property as it was.
    if (min > max)
      throw engine::ArgumentException(fmt::format("'{0}' cannot be greater than {1}.", min, max));
    // With range 0 to 10, -3 becomes 0, 12 becomes 10 and 7 is written back as 7. A NaN value
    // fails both comparisons and is written back as NaN.
    property.SetValue(value < min ? min : (value > max ? max : value));
  }
  // A negative max makes the range inverted, so Clamp throws.
  template <ClampableProperty P, class V = std::decay_t<decltype(std::declval<P&>().Value())>>
  static void Clamp0(P& property, std::type_identity_t<V> max) {
    Clamp(property, V(0), max);
  }
  template <ClampableProperty P, class V = std::decay_t<decltype(std::declval<P&>().Value())>>
  static void Clamp0(P& property) {
    // In effect only a lower bound, except that a floating-point infinity comes down to the
    // largest finite value.
    Clamp(property, V(0), std::numeric_limits<V>::max());
  }
  template <ClampableProperty P, class V = std::decay_t<decltype(std::declval<P&>().Value())>>
  static void Clamp01(P& property) {
    // For the integer types only 0 and 1 can result, so 5 becomes 1.
    Clamp(property, V(0), V(1));
  }

  static bool TryGetMember(DataModel& model, std::string_view guid, DataModelMember*& member);
  static bool TryGetMember(DataModel& model, std::int32_t guidHash, DataModelMember*& member);

  static DataModelProperty<>* GetMember(const Property<>& property) { return property.Member(); }
  static DataModelEvent<>* GetMember(const Event<>& event) { return event.Member(); }

  // The member of clonedModel with the GUID hash of original; the typed form only when it is
  // an M.
  template <class M = DataModelMember>
  static bool TryGetClone(const DataModelMember* original, DataModel& clonedModel, M*& clonedMember) {
    // Cleared first, so every false return leaves the caller with null.
    clonedMember = nullptr;
    DataModelMember* found = nullptr;
    if (!original || !clonedModel.MembersCache().TryGetMember(original->GUIDHash(), found)) return false;
    // A member with the right hash but another type counts as not found.
    clonedMember = dynamic_cast<M*>(found);
    return clonedMember != nullptr;
  }
  template <class M = DataModelMember>
  static bool TryGetClone(const DataModelMemberReference& original, DataModel& clonedModel, M*& clonedMember) {
    return TryGetClone<M>(original.Reference(), clonedModel, clonedMember);
  }

  // The result stores a pointer to referenceField, so the field must outlive it and must not move.
  static MemberReference GetReference(DataModelMemberReference& referenceField) {
    return DefualtReference(referenceField);
  }
  static MemberReference GetReference(IValueProvider& valueProvider) { return ValueProviderReference(valueProvider); }

  // Reading through Value() also covers a property of a derived reference type. An empty reference
  // gives null, as does a component that is not a T.
  template <class T>
  static T* GetComponent(const Property<engine::Ref<engine::Component>>& property) {
    return dynamic_cast<T*>(property.Value().Get());
  }
  template <class T>
  static bool TryGetComponent(const Property<engine::Ref<engine::Component>>& property, T*& component) {
    component = GetComponent<T>(property);
    return component != nullptr;
  }
  // Null entries and components of other types are dropped, so positions in the result need not
  // match those in the collection.
  template <class T>
  static std::vector<T*> GetComponents(const CollectionProperty<engine::Ref<engine::Component>>& property) {
    std::vector<T*> out;
    for (const auto& c : property)
      if (T* t = dynamic_cast<T*>(c.Get())) out.push_back(t);
    return out;
  }
  static engine::Component* GetComponent(IDataModelBindable* bindable);
};

}  // namespace corvane::MVVM::Runtime
