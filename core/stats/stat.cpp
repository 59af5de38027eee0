/*
 * Computes a number from a base value and an ordered list of modifiers, and caches the result.
 * Changes to the list go through Changed(), which marks the cache stale and passes the new value
 * to subscribers.
 */
#include "core/stats/stat.h"

#include <algorithm>
#include <cmath>

namespace corvane::Common::Runtime {

Stat::Stat(float baseValue, std::initializer_list<ModifierPtr> initialModifiers)
    : Stat(baseValue, std::span<const ModifierPtr>(initialModifiers.begin(), initialModifiers.size())) {}

Stat::Stat(float baseValue, std::span<const ModifierPtr> initialModifiers) : baseValue(baseValue) {
  // Null entries are dropped here and in AddModifier, because sorting and calculating dereference
  // every element.
  for (const ModifierPtr& m : initialModifiers)
    if (m) _statModifiers.push_back(m);
}

float Stat::Value() {
  // Comparing the base catches a direct write to baseValue, which does not pass through Changed()
  // and so notifies nobody.
  if (_isDirty || baseValue != _lastBaseValue) {
    _lastBaseValue = baseValue;
    _value = CalculateFinalValue();
    _isDirty = false;
  }
  return _value;
}

void Stat::Changed() {
  _isDirty = true;
  // Without subscribers the recalculation is left until the next read of Value().
  if (onValueChanged.HasSubscribers()) onValueChanged.Invoke(Value());
}

Stat::ModifierPtr Stat::AddModifier(const ModifierPtr& mod) {
  if (!mod) return mod;
  _statModifiers.push_back(mod);
  Changed();
  return mod;
}

bool Stat::RemoveModifier(const ModifierPtr& mod) {
  // Removes only the first match, so a modifier added twice still applies once afterwards.
  auto it = std::find(_statModifiers.begin(), _statModifiers.end(), mod);
  if (it == _statModifiers.end()) return false;
  _statModifiers.erase(it);
  Changed();
  return true;
}

bool Stat::RemoveAllModifiers() {
  if (_statModifiers.empty()) return false;
  _statModifiers.clear();
  Changed();
  return true;
}

bool Stat::RemoveAllModifiersFromSource(const void* source) {
  auto removed = std::erase_if(_statModifiers, [source](const ModifierPtr& m) { return m->source == source; });
  if (removed == 0) return false;
  Changed();
  return true;
}

int Stat::CompareModifierOrder(const StatModifier& a, const StatModifier& b) const {
  if (a.order < b.order) return -1;
  if (a.order > b.order) return 1;
  return 0;
}

float Stat::CalculateFinalValue() {
  // Order decides the result, since flat amounts and percentages do not commute; the stable sort
  // keeps modifiers of equal order in their existing sequence.
  std::stable_sort(_statModifiers.begin(), _statModifiers.end(),
                   [this](const ModifierPtr& a, const ModifierPtr& b) { return CompareModifierOrder(*a, *b) < 0; });
  float result = baseValue;
  float pendingPercent = 0;
  for (std::size_t i = 0; i < _statModifiers.size(); ++i) {
    const StatModifier& m = *_statModifiers[i];
    switch (m.type) {
      case StatModifier::Type::Flat:
        result += m.value;
        break;
      case StatModifier::Type::PercentAdd:
        pendingPercent += m.value;
        // Neighbouring PercentAdd entries are summed and applied once, at the last of the run: a
        // result of 100 with 0.1 and 0.2 becomes 130. As PercentMult they would compound to 132.
        // Another type sorted between them splits the run.
        if (i + 1 == _statModifiers.size() || _statModifiers[i + 1]->type != StatModifier::Type::PercentAdd) {
          result *= 1.0f + pendingPercent;
          pendingPercent = 0;
        }
        break;
      case StatModifier::Type::PercentMult:
        result *= 1.0f + m.value;
        break;
    }
  }
  // Rounds to four decimals, which hides small float errors: 12.34567 becomes 12.3457.
  return static_cast<float>(std::nearbyint(static_cast<double>(result) * 10000.0) / 10000.0);
}

}  // namespace corvane::Common::Runtime
