/*
 * Builds one table of named, typed readers for the blackboard's fields and resolves module
 * bindings against it. The table is filled at the types-loaded phase or on first lookup, and one
 * table serves all blackboards because a reader takes the instance as its argument. Resolved
 * usages hold pointers into the table, so it must not be refilled while they are in use.
 */
#include "tweening/authoring/blackboard.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/startup.h"

namespace corvane::Tweening::Runtime {
namespace {

// Collects the declared fields with a typed reader each.
class FieldCollector {
 public:
  template <class C, class V>
  FieldCollector& Add(const std::string& name, V C::*member) {
    Blackboard::Field field;
    field.name = name;
    field.type = typeid(V);
    field.isReference = IsObjectRef<V>::value;
    field.read = [member](const Blackboard& b) {
      // Stores the member's address, not a copy, so the result must be used while the blackboard
      // passed in still exists.
      BlackboardFieldValue v;
      v.value = &(b.*member);
      if constexpr (IsObjectRef<V>::value) v.object = (b.*member).Get();
      return v;
    };
    fields.push_back(std::move(field));
    return *this;
  }
  std::vector<Blackboard::Field> fields;
};

std::vector<Blackboard::Field>& Fields() {
  static std::vector<Blackboard::Field> fields;
  return fields;
}

const bool g_hook = engine::Startup::Register(engine::StartupPhase::TypesLoaded, "Blackboard.CacheFields",
                                              &Blackboard::CacheFields);
}  // namespace

void Blackboard::CacheFields() {
  FieldCollector c;
  DeclareFields(c);
  Fields() = std::move(c.fields);
}

const std::vector<Blackboard::Field>& Blackboard::blackboardFields() {
  if (Fields().empty()) CacheFields();
  return Fields();
}

const Blackboard::Field* Blackboard::FindField(const std::string& name) {
  for (const Field& f : blackboardFields())
    if (f.name == name) return &f;
  return nullptr;
}

std::vector<Blackboard::BlackboardUsage> Blackboard::GetUsages(const TweenModuleType& type) {
  std::vector<BlackboardUsage> usages;
  const auto& fields = blackboardFields();
  for (const BindBlackboardFieldAttribute& b : type.bindings) {
    const Field* found = FindField(b.FieldPath);
    if (!found) {
      engine::Log::Error(fmt::format("Field {0} in type {1} refrencing non-existing blackboard field \"{2}\"",
                                     b.fieldName, type.name, b.FieldPath));
      continue;
    }
    // For references only the kind is compared, so a differing object class passes here. Plain
    // values need the exact type: a float module field cannot take the int32 materialIndex.
    if (found->isReference != b.isReference || (!b.isReference && found->type != b.type)) {
      engine::Log::Error(fmt::format("Field {0} in type {1} cannot take blackboard field \"{2}\": another type",
                                     b.fieldName, type.name, b.FieldPath));
      continue;
    }
    // FindField searches this same vector, so the pointer difference is the declared position:
    // anyObject1 gives 0 and alpha gives 15.
    usages.push_back({&b, found, static_cast<std::int32_t>(found - fields.data())});
  }
  return usages;
}

std::vector<Blackboard::BlackboardUsage> Blackboard::GetUsages(const std::vector<const TweenModuleType*>& types) {
  std::vector<BlackboardUsage> usages;
  for (const TweenModuleType* t : types) {
    auto u = GetUsages(*t);
    usages.insert(usages.end(), u.begin(), u.end());
  }
  return usages;
}

}  // namespace corvane::Tweening::Runtime
