// The per-update data of a plain running tween, kept by its engine in a dense array
// (engines/tween_slots.h) apart from the tween's other state, so that a step touches only
// this record for most tweens.
//
// A tween is "hot" while it is running with nothing but its time to advance: not stopped,
// paused or waiting for its delay or start, no modules, at most one update callback and no
// raise of it in progress, a positive finite duration, and a linear or preset ease. While hot,
// its time lives here and the tween reads it from here; anything else that touches the tween
// (a pause, a stop, a callback added or removed, a new ease, an update called from outside)
// first hands the time back and makes the record cold, and the engine then steps the tween
// through its full update until it qualifies again. A cycle end always takes the full update.
//
// The progress is Time * (1 / Duration) in double precision, rounded to float: the same float
// as Time / Duration (a quotient of two floats never lies within double precision of a
// rounding boundary of float), without a division per update.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace corvane::Tweening::Runtime {

class ITween;
class Tween;
struct HotTween;
struct HotWalk;
struct InlineUpdate;

namespace hot_tween_detail {
template <void (*CALL)(const InlineUpdate&, float, float)>
std::int32_t RunOf(HotTween* records, const std::uint8_t* states, float (*const* eases)(float), std::int32_t index,
                   HotWalk& walk);
}  // namespace hot_tween_detail

// The tween's first update callback, stored so that the engine calls it without going through
// the callback list. A small callable that the list would also store by value is copied here
// (with the tween, for the forms that take it); any other callback is raised through the list.
//
// The callback is stored as a run: a function, one per kind of callable, that steps a stretch
// of a walk (entries index, index - 1, ...) for as long as each entry is hot, within its cycle
// and calls the same kind of callable (has the same run), doing for each exactly what a walk
// does for a hot entry (advance the time, store it, ease or reverse the progress when EASED,
// call) with the callable's code inlined, so that a walk over many tweens of one kind makes no
// indirect call per tween for the callback. It returns the first entry it leaves to the walk
// (-1 when none is left): the entry at index when its cycle ends there.
struct InlineUpdate {
  // How a run calls the callable: with the update's progress and raw progress.
  using Call = void (*)(const InlineUpdate& self, float progress, float rawProgress);
  using Run = std::int32_t (*)(HotTween* records, const std::uint8_t* states, float (*const* eases)(float),
                               std::int32_t index, HotWalk& walk);
  static constexpr std::size_t SIZE = sizeof(void*);

  Run run = nullptr;  // null: no callback
  alignas(void*) unsigned char data[SIZE] = {};

  // The run of the callable that call calls.
  template <Call CALL>
  static constexpr Run RUN_OF = &hot_tween_detail::RunOf<CALL>;

  // The forms of an update callback, in the order a callable is matched against them.
  enum class Form { Tween, CastedTween, Empty, ProgressAndRaw, Progress };
  template <class F>
  static constexpr Form FormOf() {
    if constexpr (std::is_invocable_v<F&, ITween&>)
      return Form::Tween;
    else if constexpr (std::is_invocable_v<F&, Tween&>)
      return Form::CastedTween;
    else if constexpr (std::is_invocable_v<F&>)
      return Form::Empty;
    else if constexpr (std::is_invocable_v<F&, float, float>)
      return Form::ProgressAndRaw;
    else
      return Form::Progress;
  }

  // Whether F can be copied here: trivially copyable, called without changing itself (a
  // mutable callable keeps its state in the list's copy), and small enough: one pointer, or
  // nothing besides the tween when its form takes it.
  template <class F>
  static constexpr bool Fits() {
    constexpr Form form = FormOf<F>();
    constexpr bool withTween = form == Form::Tween || form == Form::CastedTween;
    constexpr bool constCall = [] {
      if constexpr (form == Form::Tween)
        return std::is_invocable_v<const F&, ITween&>;
      else if constexpr (form == Form::CastedTween)
        return std::is_invocable_v<const F&, Tween&>;
      else if constexpr (form == Form::Empty)
        return std::is_invocable_v<const F&>;
      else if constexpr (form == Form::ProgressAndRaw)
        return std::is_invocable_v<const F&, float, float>;
      else
        return std::is_invocable_v<const F&, float>;
    }();
    return std::is_trivially_copyable_v<F> && std::is_trivially_destructible_v<F> && alignof(F) <= alignof(void*) &&
           (withTween ? std::is_empty_v<F> && std::is_default_constructible_v<F> : sizeof(F) <= SIZE) && constCall;
  }

  // A copy of f, called with the arguments of its form (tween: the tween it updates).
  template <class F, class T>
  static InlineUpdate From([[maybe_unused]] const F& f, T* tween) {
    static_assert(Fits<F>());
    InlineUpdate u;
    constexpr Form form = FormOf<F>();
    if constexpr (form == Form::Tween || form == Form::CastedTween)
      *reinterpret_cast<T**>(u.data) = tween;  // F holds nothing: a value made anew is the same callable
    else
      ::new (static_cast<void*>(u.data)) F(f);
    u.run = RUN_OF<&CallOf<F, T>>;
    return u;
  }

  template <class F, class T>
  static void CallOf(const InlineUpdate& self, [[maybe_unused]] float progress, [[maybe_unused]] float raw) {
    constexpr Form form = FormOf<F>();
    if constexpr (form == Form::Tween || form == Form::CastedTween) {
      T* t = *reinterpret_cast<T* const*>(self.data);
      const F callable{};
      if constexpr (form == Form::Tween)
        callable(static_cast<ITween&>(*t));
      else
        callable(*t);
    } else if constexpr (form == Form::Empty) {
      self.Callable<F>()();
    } else if constexpr (form == Form::ProgressAndRaw) {
      self.Callable<F>()(progress, raw);
    } else {
      self.Callable<F>()(progress);
    }
  }

  template <class F>
  const F& Callable() const {
    return *std::launder(reinterpret_cast<const F*>(data));
  }
};

struct HotTween {
  // One byte per entry, in an array of its own so that a walk reads only this byte of the
  // entries that are not hot. The low bits pick the delta (0: cold, take the full update); the
  // EASED bit sends the update through the ease (kept in a third array, read only then) or the
  // reversed direction.
  enum State : std::uint8_t { COLD = 0, SCALED = 1, UNSCALED = 2, DELTA_BITS = 3, EASED = 4 };

  using EaseFunction = float (*)(float);

  float time = 0;
  bool backwards = false;      // Direction is -1
  double inverseDuration = 0;  // 1 / Duration
  InlineUpdate update;         // never empty while hot (NoUpdate without a callback)

  static void NoUpdate(const InlineUpdate&, float, float) {}
};
static_assert(sizeof(HotTween) == 32, "two records per cache line");

// What a walk hands the runs: the deltas by the state's delta bits, and where they note the
// entries whose cycle would end on the next walk with the same deltas (so that it can fetch
// those tweens ahead; a wrong guess costs only the fetch).
struct HotWalk {
  float deltas[3];
  std::int32_t* endingSoon;
  std::int32_t endingSoonCount;
};

// Where a hot tween finds its record and state: the engine's arrays, and the entry of each
// cell (a number a hot tween keeps while its entry moves). Allocated apart from the engine so
// that it stays where it is when the engine's slots are moved.
struct HotPlaces {
  HotTween* records = nullptr;
  std::uint8_t* states = nullptr;
  std::int32_t* entryOf = nullptr;
};

namespace hot_tween_detail {
template <void (*CALL)(const InlineUpdate&, float, float)>
std::int32_t RunOf(HotTween* records, const std::uint8_t* states, float (*const* eases)(float), std::int32_t index,
                   HotWalk& walk) {
  for (; index >= 0; --index) {
    const std::uint8_t state = states[index];
    HotTween& hot = records[index];
    if (state == HotTween::COLD || hot.update.run != &RunOf<CALL>) break;
    const float delta = walk.deltas[state & HotTween::DELTA_BITS];
    const float time = hot.time + delta;
    const float raw = static_cast<float>(static_cast<double>(time) * hot.inverseDuration);
    if (!(raw < 1.0f)) break;
    if (!(static_cast<float>(static_cast<double>(time + delta) * hot.inverseDuration) < 1.0f)) [[unlikely]]
      walk.endingSoon[walk.endingSoonCount++] = index;
    hot.time = time;
    const float clamped = raw < 0.0f ? 0.0f : raw;
    if (!(state & HotTween::EASED)) [[likely]] {
      CALL(hot.update, clamped, clamped);
    } else {
      const float k = hot.backwards ? 1.0f - clamped : clamped;
      const HotTween::EaseFunction ease = eases[index];
      CALL(hot.update, ease ? ease(k) : k, clamped);
    }
  }
  return index;
}
}  // namespace hot_tween_detail

}  // namespace corvane::Tweening::Runtime
