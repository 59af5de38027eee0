// The equality members compare values with before notifying: value equality for numbers,
// bool and strings, with NaN equal to NaN; identity for engine references; operator== for
// other value types; never equal for types without one (every write notifies).
#pragma once

#include <cmath>
#include <concepts>
#include <cstddef>
#include <functional>
#include <vector>

namespace corvane::MVVM::Runtime {

template <class T>
struct ValueEquality {
  static bool Equals(const T& x, const T& y) {
    if constexpr (std::is_floating_point_v<T>)
      return x == y || (std::isnan(x) && std::isnan(y));
    else if constexpr (std::equality_comparable<T>)
      return x == y;
    else
      return false;
  }
  static std::size_t GetHashCode(const T& v) {
    if constexpr (requires { std::hash<T>{}(v); })
      return std::hash<T>{}(v);
    else
      return 0;
  }
};

// Same length and ValueEquality per element.
template <class T>
bool SequenceEquals(const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!ValueEquality<T>::Equals(a[i], b[i])) return false;
  return true;
}

}  // namespace corvane::MVVM::Runtime
