/*
 * Converts a boxed value to text through a table keyed by the exact type in the box. TextForm
 * finds the converter, and the converter casts the box back to the type it is listed under, so key
 * and cast must agree. A missing result means there is nothing to show, while an unlisted type is
 * an error.
 */
#include "mvvm/applicators/text_form.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/asset.h"
#include "engine/component.h"
#include "mvvm/applicators/number_text.h"
#include "mvvm/generic_type.h"

namespace corvane::MVVM::Runtime::Applicators {
namespace {

template <class T>
std::optional<std::string> Primitive(const Boxed& box) {
  const T& v = std::any_cast<const T&>(box);
  if constexpr (std::is_same_v<T, std::string>)
    return v;
  else if constexpr (std::is_same_v<T, bool>)
    return std::string(v ? "True" : "False");
  else if constexpr (std::is_floating_point_v<T>)
    return GeneralText(v);
  else
    return std::to_string(v);
}

std::optional<std::string> CString(const Boxed& box) {
  // A null pointer is ruled out first because constructing a std::string from it is undefined.
  const char* s = std::any_cast<const char*>(box);
  if (!s) return std::nullopt;
  return std::string(s);
}

using Selector = std::shared_ptr<const IDynamicTextStringSelector>;

// The box must hold this shared pointer type itself; a shared pointer to a derived class has
// another type index and is not found.
std::optional<std::string> SelectorForm(const Boxed& box) {
  const Selector& s = std::any_cast<const Selector&>(box);
  if (!s) return std::nullopt;
  return s->GetTextApplicatorString();
}

template <class R>
std::optional<std::string> ReferenceForm(const Boxed& box) {
  return ObjectTextForm(std::any_cast<const R&>(box).Get());
}

std::unordered_map<std::type_index, TextFormFunction>& Forms() {
  // Being local to the function, the table is built on first use, so AddTextForm also works from
  // static initialisers elsewhere.
  static std::unordered_map<std::type_index, TextFormFunction> forms{
      {typeid(std::string), &Primitive<std::string>},
      {typeid(bool), &Primitive<bool>},
      {typeid(std::int32_t), &Primitive<std::int32_t>},
      {typeid(std::int64_t), &Primitive<std::int64_t>},
      {typeid(float), &Primitive<float>},
      {typeid(double), &Primitive<double>},
      {typeid(const char*), &CString},
      {typeid(Selector), &SelectorForm},
      {typeid(engine::Ref<engine::Object>), &ReferenceForm<engine::Ref<engine::Object>>},
      {typeid(engine::Ref<engine::Component>), &ReferenceForm<engine::Ref<engine::Component>>},
      {typeid(engine::Ref<engine::Asset>), &ReferenceForm<engine::Ref<engine::Asset>>},
  };
  return forms;
}

}  // namespace

std::optional<std::string> ObjectTextForm(const engine::Object* object) {
  // Has to come before the cast and Name(), which both read the object.
  if (engine::IsMissing(object)) return std::nullopt;
  // An object that supplies its own string takes this path, so its name is not used.
  if (auto* selector = dynamic_cast<const IDynamicTextStringSelector*>(object)) return selector->GetTextApplicatorString();
  return object->Name();
}

// Assignment replaces an earlier entry, a built-in one included, so the last registration for a
// type wins.
void AddTextForm(std::type_index type, TextFormFunction function) { Forms()[type] = function; }

std::optional<std::string> TextForm(const Boxed& value) {
  if (!value.has_value()) return std::nullopt;
  auto it = Forms().find(value.type());
  if (it == Forms().end())
    throw engine::NotSupportedException("A dynamic text cannot show a value of type " + DemangledTypeName(value.type()) + ".");
  return it->second(value);
}

}  // namespace corvane::MVVM::Runtime::Applicators
