// The text form of a boxed member value, as a dynamic text shows it: numbers in the invariant
// general format, bools as "True"/"False", strings as they are, engine objects by name, and a
// value implementing IDynamicTextStringSelector as its GetTextApplicatorString(). An empty box
// or an empty reference has no text form.
//
// Boxes hold exact types, so reference kinds beyond Ref<Object>, Ref<Component> and
// Ref<Asset> join with RegisterTextForm<Ref<U>>() (members of game types do so once).
#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "engine/object.h"
#include "mvvm/applicators/dynamic_text_string_selector.h"
#include "mvvm/boxed.h"

namespace corvane::MVVM::Runtime::Applicators {

using TextFormFunction = std::optional<std::string> (*)(const Boxed&);

// Throws engine::NotSupportedException naming the type for a kind without a text form.
std::optional<std::string> TextForm(const Boxed& value);
std::optional<std::string> ObjectTextForm(const engine::Object* object);

void AddTextForm(std::type_index type, TextFormFunction function);

template <class R>
void RegisterTextForm() {
  AddTextForm(typeid(R), [](const Boxed& box) { return ObjectTextForm(std::any_cast<const R&>(box).Get()); });
}

}  // namespace corvane::MVVM::Runtime::Applicators
