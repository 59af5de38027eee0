// A numeric attribute: a base value and modifiers that add to it or scale it. The final value
// is computed when read after a change (of the modifiers or of baseValue) and cached.
//
// Computation: modifiers sorted by order; Flat adds; adjacent PercentAdd modifiers sum and
// apply once as (1 + sum); PercentMult scales by (1 + value); other type values do nothing but
// still split PercentAdd groups. The result is rounded to 4 decimals, ties to even.
//
// Modifier changes notify onValueChanged with the new value (computed only when someone
// listens); writing baseValue notifies nobody.
#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "core/stats/stat_modifier.h"
#include "engine/event.h"

namespace corvane::Common::Runtime {

class Stat {
 public:
  using ModifierPtr = std::shared_ptr<StatModifier>;

  explicit Stat(float baseValue = 0) : baseValue(baseValue) {}
  Stat(float baseValue, std::initializer_list<ModifierPtr> initialModifiers);
  Stat(float baseValue, std::span<const ModifierPtr> initialModifiers);
  virtual ~Stat() = default;

  virtual float Value();
  // Appends mod; returns it (a copy of the pointer, so a temporary argument cannot dangle).
  virtual ModifierPtr AddModifier(const ModifierPtr& mod);
  // Removes the first occurrence of this very modifier.
  virtual bool RemoveModifier(const ModifierPtr& mod);
  virtual bool RemoveAllModifiers();
  // Removes every modifier whose source is this very object.
  virtual bool RemoveAllModifiersFromSource(const void* source);

  std::span<const ModifierPtr> StatModifiers() const { return _statModifiers; }
  operator float() { return Value(); }

  engine::Event<float> onValueChanged;
  float baseValue;

 protected:
  virtual int CompareModifierOrder(const StatModifier& a, const StatModifier& b) const;
  virtual float CalculateFinalValue();

 private:
  void Changed();

  float _value = 0;
  bool _isDirty = true;
  float _lastBaseValue = 0;
  std::vector<ModifierPtr> _statModifiers;
};

}  // namespace corvane::Common::Runtime
