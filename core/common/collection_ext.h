// List helpers: random picks, shifting toward either end (the vacated places become empty,
// that is, value-initialised) and Fisher-Yates shuffles. Lists are std::vector (changed and
// returned); arrays are spans (changed in place).
#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "core/common/random_source.h"
#include "engine/exceptions.h"

namespace corvane::Common::Runtime {

class CollectionExt {
 public:
  // The helper's own source (created once per run).
  static RandomSource& Random();

  // A uniformly chosen element; the empty value for an empty list.
  template <class T>
  static T GetRandom(std::span<const T> list, RandomSource& random) {
    if (list.empty()) return T{};
    return list[static_cast<std::size_t>(random.Next(0, static_cast<int>(list.size())))];
  }
  template <class T>
  static T GetRandom(std::span<const T> list) {
    return GetRandom(list, Random());
  }
  template <class T>
  static T GetRandom(const std::vector<T>& list) {
    return GetRandom(std::span<const T>(list), Random());
  }
  template <class T>
  static T GetRandom(const std::vector<T>& list, RandomSource& random) {
    return GetRandom(std::span<const T>(list), random);
  }

  // Every element moves by places toward the start; the last by places become empty.
  template <class T>
  static void ShiftLeft(std::span<T> array, int by) {
    std::size_t n = Places(array.size(), by);
    if (n == 0) return;
    std::move(array.begin() + static_cast<std::ptrdiff_t>(n), array.end(), array.begin());
    std::fill(array.end() - static_cast<std::ptrdiff_t>(n), array.end(), T{});
  }
  template <class T>
  static std::vector<T>& ShiftLeft(std::vector<T>& list, int by) {
    ShiftLeft(std::span<T>(list), by);
    return list;
  }
  // Every element moves by places toward the end; the first by places become empty.
  template <class T>
  static void ShiftRight(std::span<T> array, int by) {
    std::size_t n = Places(array.size(), by);
    if (n == 0) return;
    std::move_backward(array.begin(), array.end() - static_cast<std::ptrdiff_t>(n), array.end());
    std::fill(array.begin(), array.begin() + static_cast<std::ptrdiff_t>(n), T{});
  }
  template <class T>
  static std::vector<T>& ShiftRight(std::vector<T>& list, int by) {
    ShiftRight(std::span<T>(list), by);
    return list;
  }

  // From the last element down to index 1, swaps element k with one at a random index in
  // [0, k].
  template <class T>
  static void Shuffle(std::span<T> array, RandomSource& random) {
    for (std::size_t k = array.size(); k-- > 1;) {
      auto j = static_cast<std::size_t>(random.Next(0, static_cast<int>(k) + 1));
      std::swap(array[k], array[j]);
    }
  }
  template <class T>
  static void Shuffle(std::span<T> array) {
    Shuffle(array, Random());
  }
  template <class T>
  static void Shuffle(std::span<T> array, int seed) {
    RandomSource random(seed);
    Shuffle(array, random);
  }

 private:
  // Shifting by more places than there are empties everything; a negative count is misuse.
  static std::size_t Places(std::size_t size, int by) {
    if (by < 0) throw engine::ArgumentOutOfRangeException("Shift count must not be negative.");
    return std::min(size, static_cast<std::size_t>(by));
  }
};

}  // namespace corvane::Common::Runtime
