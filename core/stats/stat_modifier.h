// One contribution to a stat: an addend (Flat) or a fraction (PercentAdd, PercentMult; 0.1 is
// 10 %), its place in the computation (lower first) and an optional source, compared by
// identity, so that everything one source applied can be removed together.
#pragma once

namespace corvane::Common::Runtime {

class StatModifier {
 public:
  // The values double as default orders.
  enum class Type : int { Flat = 100, PercentAdd = 200, PercentMult = 300 };

  StatModifier(float value, Type type, int order, const void* source)
      : value(value), type(type), order(order), source(source) {}
  StatModifier(float value, Type type) : StatModifier(value, type, static_cast<int>(type), nullptr) {}
  StatModifier(float value, Type type, int order) : StatModifier(value, type, order, nullptr) {}
  StatModifier(float value, Type type, const void* source)
      : StatModifier(value, type, static_cast<int>(type), source) {}

  float value;
  Type type;
  int order;
  const void* source;
};

}  // namespace corvane::Common::Runtime
