// Optional<T>: an authored value with an enabled flag, for optional settings. A fresh instance
// is disabled with T's empty value; Optional(value) is enabled. Unlike std::optional the value
// is always there: converting to T yields it whether enabled or not.
//
// JSON: {"enabled": bool, "value": ...}; either key may be left out.
#pragma once

#include <utility>

#include "engine/fields.h"

namespace corvane::Common::Runtime {

template <class T>
class Optional {
 public:
  Optional() = default;
  Optional(T v) : value(std::move(v)), enabled(true) {}

  template <class F>
  void IfEnabled(F&& action) const {
    if (enabled) action(value);
  }

  operator const T&() const { return value; }
  explicit operator bool() const { return enabled; }

  template <class S>
  static void DeclareFields(engine::FieldList<S>& f) {
    f.Add("enabled", &Optional::enabled).Add("value", &Optional::value);
  }

  T value{};
  bool enabled = false;
};

}  // namespace corvane::Common::Runtime
