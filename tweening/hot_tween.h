// The per-update data of plain running tweens, kept by their engine in dense arrays
// (engines/tween_slots.h) apart from the tweens' other state, so that a step touches only
// these arrays for most tweens: per entry a record of 32 bytes (a key, the time, 1 / Duration,
// the update callback's bytes and the tween's number), and the ease of eased entries in an array
// read only for them.
//
// A tween is "hot" while it is running with nothing but its time to advance: not stopped,
// paused or waiting for its delay or start, no modules, at most one update callback and no
// raise of it in progress, a positive finite duration, and a linear or preset ease. While hot,
// its time lives here and the tween reads it from here; anything else that touches the tween
// (a pause, a stop, a callback added or removed, a new ease or loop setting, an update called
// from outside) first hands the time back and makes the entry cold, and the engine then steps
// the tween through its full update until it qualifies again. A cycle end takes the full
// update, but for the end of a FINAL entry (below), which its engine makes without touching
// the tween: the entry's key then says that the tween has ended (ENDING, ENDED), the tween's
// state reads so through the entry, and the tween's end state is written when it leaves the
// entry (at the latest when its engine removes it after the walk).
//
// The progress is Time * (1 / Duration) in double precision, rounded to float: the same float
// as Time / Duration (a quotient of two floats never lies within double precision of a
// rounding boundary of float), without a division per update.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

namespace corvane::Tweening::Runtime {

class ITween;
class Tween;
struct HotArrays;
struct HotWalk;

// The bytes of an update callback kept inline: the callable itself, or the tween for the
// forms that take it.
struct alignas(void*) InlineData {
  static constexpr std::size_t SIZE = sizeof(void*);
  unsigned char bytes[SIZE] = {};
};

// How the entries of one kind of callable are stepped: run steps a stretch of a walk (entries
// index, index - 1, ...) for as long as each entry has the same key (is hot, in the same
// state and calls the same kind of callable) and stays within its cycle, doing for each what
// a walk does for a hot entry (advance the time, store it, ease or reverse the progress when
// EASED, call) with the callable's code inlined, so that a walk over many tweens of one kind
// makes no indirect call per tween. It returns the entry where it stops, which it leaves to the
// walk: one with another key (-1 when none is left), or one with this key whose cycle ends (or
// whose progress would fall below 0, or whose final update's callback made a change). On the
// way it notes the entries whose cycle may end on the next walk and ends the last cycles of
// FINAL entries (HotWalk). A kind's address, aligned to 32, is the upper part of its entries'
// keys.
struct alignas(32) HotKind {
  using Run = std::int32_t (*)(const HotArrays& arrays, std::int32_t index, HotWalk& walk);
  Run run;
};

namespace hot_tween_detail {
template <void (*CALL)(const InlineData&, float, float)>
std::int32_t RunOf(const HotArrays& arrays, std::int32_t index, HotWalk& walk);
template <void (*CALL)(const InlineData&, float, float)>
inline constexpr HotKind KIND{&RunOf<CALL>};
}  // namespace hot_tween_detail

// The tween's first update callback, stored so that the engine calls it without going through
// the callback list. A small callable that the list would also store by value is copied here
// (with the tween, for the forms that take it); any other callback is raised through the list.
struct InlineUpdate {
  // How a run calls the callable: with the update's progress and raw progress.
  using Call = void (*)(const InlineData& data, float progress, float rawProgress);

  const HotKind* kind = nullptr;  // null: no callback
  InlineData data;

  // The kind of the callable that call calls.
  template <Call CALL>
  static constexpr const HotKind* KIND_OF = &hot_tween_detail::KIND<CALL>;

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
           (withTween ? std::is_empty_v<F> && std::is_default_constructible_v<F> : sizeof(F) <= InlineData::SIZE) &&
           constCall;
  }

  // A copy of f, called with the arguments of its form (tween: the tween it updates).
  template <class F, class T>
  static InlineUpdate From([[maybe_unused]] const F& f, T* tween) {
    static_assert(Fits<F>());
    InlineUpdate u;
    constexpr Form form = FormOf<F>();
    if constexpr (form == Form::Tween || form == Form::CastedTween)
      *reinterpret_cast<T**>(u.data.bytes) = tween;  // F holds nothing: a value made anew is the same callable
    else
      ::new (static_cast<void*>(u.data.bytes)) F(f);
    u.kind = KIND_OF<&CallOf<F, T>>;
    return u;
  }

  template <class F, class T>
  static void CallOf(const InlineData& data, [[maybe_unused]] float progress, [[maybe_unused]] float raw) {
    constexpr Form form = FormOf<F>();
    if constexpr (form == Form::Tween || form == Form::CastedTween) {
      T* t = *reinterpret_cast<T* const*>(data.bytes);
      const F callable{};
      if constexpr (form == Form::Tween)
        callable(static_cast<ITween&>(*t));
      else
        callable(*t);
    } else if constexpr (form == Form::Empty) {
      Callable<F>(data)();
    } else if constexpr (form == Form::ProgressAndRaw) {
      Callable<F>(data)(progress, raw);
    } else {
      Callable<F>(data)(progress);
    }
  }

  template <class F>
  static const F& Callable(const InlineData& data) {
    return *std::launder(reinterpret_cast<const F*>(data.bytes));
  }

  static void NoCall(const InlineData&, float, float) {}
};

// The arrays of one engine's entries (or one segment's) that hot tweens and the walk read.
// Allocated apart from the slots so that it stays where it is when they are moved.
//
// An entry's key is 0 (COLD: take the full update) or its kind's address with the state in the
// low bits: the delta (SCALED or UNSCALED) and EASED, which sends the update through the ease
// (null: linear) and BACKWARDS (Direction is -1), and FINAL: the cycle is the tween's last and
// it has no completion callback, so that the walk ends it with the final update alone.
// Keys below 32 name no kind: COLD, and the keys of a FINAL entry whose end the walk made
// without writing it to the tween: ENDING while the final update's callback runs (the tween
// has completed), ENDED after it (completed and stopped).
struct HotArrays {
  using Key = std::uintptr_t;
  enum : Key {
    COLD = 0,
    SCALED = 1,
    UNSCALED = 2,
    DELTA_BITS = 3,
    EASED = 4,
    BACKWARDS = 8,
    FINAL = 16,
    STATE_BITS = 31
  };
  static constexpr Key ENDING = 1;
  static constexpr Key ENDED = 2;
  static bool EndMade(Key key) { return key == ENDING || key == ENDED; }
  using EaseFunction = float (*)(float);

  // One entry, two to a cache line, so that a walk reads one stream and moving an entry
  // writes one place. Unless the key is COLD, tween is the number (PoolNumbers,
  // TweenPool::At) of the entry's tween, so that the walk, a cycle end, the guess and a move
  // find the tween and its entry's index from here.
  struct Entry {
    Key key;
    InlineData data;
    double inverseDuration;
    float time;
    std::uint32_t tween;
  };
  static_assert(sizeof(Entry) == 32, "two entries to a cache line");

  Entry* entries = nullptr;       // entries[-1] exists and its key stays COLD
  EaseFunction* eases = nullptr;  // of the EASED entries
  ITween** tweens = nullptr;      // of the COLD entries (TweenSlots)

  static const HotKind& KindOf(Key key) { return *reinterpret_cast<const HotKind*>(key & ~Key{STATE_BITS}); }
  static Key KeyOf(const HotKind* kind, Key state) { return reinterpret_cast<Key>(kind) | state; }
};

// What a walk hands the runs: the deltas by the keys' delta bits, and whether and where they
// note the entries (not FINAL) whose cycle may end on the next walk, so that it can fetch those tweens
// ahead (a wrong guess costs only the fetch). The guess takes the entries whose raw progress
// has reached guessFrom[delta bits] (as bits of a float): 1 less the progress that the delta
// makes on the shortest hot tween the walk may meet, so it takes every entry within a step of
// its end and the longer tweens a few steps early.
struct HotWalk {
  // A noted entry and its tween's number in the pool.
  struct Ending {
    std::int32_t entry;
    std::uint32_t tween;
  };
  float deltas[3];
  bool guess;
  std::uint32_t guessFrom[3];
  Ending* endingSoon;
  std::int32_t endingSoonCount;
  // The runs of FINAL entries end their last cycles themselves (EndFinal): the entries they
  // made ENDED, in walk order, and the one whose callback made a change that the walk's full
  // update must follow (-1: none). endChanges is Tween::_endChanges.
  const std::uint32_t* endChanges;
  Ending* ended;
  std::int32_t endedCount;
  std::int32_t changedEnd;
};

namespace hot_tween_detail {
// Advances one entry's time and gives its raw progress; false, leaving the entry as it was,
// when its cycle ends or its progress is below 0 (negative deltas), which the walk's full
// update handles. A float from 0 up to 1 (excluded) is one whose bits read as an unsigned
// number below those of 1, so one comparison tests both; the guess compares the same bits.
template <bool GUESS>
[[gnu::always_inline]] inline bool Advance(HotArrays::Entry& entry, std::intptr_t index, float delta,
                                           std::uint32_t guessFrom, HotWalk& walk,
                                           float& raw) {
  const float time = entry.time + delta;
  raw = static_cast<float>(static_cast<double>(time) * entry.inverseDuration);
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(raw);
  if (!(bits < std::bit_cast<std::uint32_t>(1.0f))) return false;
  entry.time = time;
  if constexpr (GUESS) {
    if (bits >= guessFrom) [[unlikely]]
      walk.endingSoon[walk.endingSoonCount++] = {static_cast<std::int32_t>(index), entry.tween};
  }
  return true;
}

// The end of the last cycle of the FINAL entry at index, at time: what the full update does
// there for a tween without completion callbacks, made in the entry alone. The tween reads as
// completed through the key (ENDING) while the callback has the final update, with the
// progress of raw progress 1; unless the callback changed what follows (Tween::_endChanges), the
// tween is complete and stops (ENDED), all of which it takes on when it leaves the entry, and
// the run goes on. Otherwise the walk's full update goes on from there (false).
template <void (*CALL)(const InlineData&, float, float), bool EASED>
bool EndFinal(const HotArrays& arrays, std::intptr_t index, HotArrays::Key key, float time, HotWalk& walk) {
  HotArrays::Entry& entry = arrays.entries[index];
  entry.time = time;
  entry.key = HotArrays::ENDING;
  float progress = (key & HotArrays::BACKWARDS) ? 0.0f : 1.0f;
  if constexpr (EASED) {
    if (const HotArrays::EaseFunction ease = arrays.eases[index]) progress = ease(progress);
  }
  const std::uint32_t changes = *walk.endChanges;
  CALL(entry.data, progress, 1.0f);
  if (*walk.endChanges != changes) {
    walk.changedEnd = static_cast<std::int32_t>(index);
    return false;
  }
  entry.key = HotArrays::ENDED;
  walk.ended[walk.endedCount++] = {static_cast<std::int32_t>(index), entry.tween};
  return true;
}

// A stretch of entries with key from index down. It ends at entry -1 by its key, which is
// always COLD (HotArrays::entries), and reads the keys anew for each entry, since a callback
// may make any entry cold. The arrays stay where they are during a walk. ENDS: the key is
// FINAL, and the stretch ends its entries' last cycles itself.
template <void (*CALL)(const InlineData&, float, float), bool EASED, bool GUESS, bool ENDS>
[[gnu::noinline]] std::int32_t Stretch(const HotArrays& arrays, std::intptr_t index, HotArrays::Key key,
                                       HotWalk& walk) {
  HotArrays::Entry* const entries = arrays.entries;
  const float delta = walk.deltas[key & HotArrays::DELTA_BITS];
  const std::uint32_t guessFrom = walk.guessFrom[key & HotArrays::DELTA_BITS];
  float raw;
  for (; entries[index].key == key; --index) {
    if (!Advance<GUESS>(entries[index], index, delta, guessFrom, walk, raw)) [[unlikely]] {
      if constexpr (ENDS) {
        if (raw >= 1.0f && EndFinal<CALL, EASED>(arrays, index, key, entries[index].time + delta, walk)) continue;
      }
      break;
    }
    if constexpr (EASED) {
      const float k = (key & HotArrays::BACKWARDS) ? 1.0f - raw : raw;
      const HotArrays::EaseFunction ease = arrays.eases[index];
      CALL(entries[index].data, ease ? ease(k) : k, raw);
    } else {
      CALL(entries[index].data, raw, raw);
    }
  }
  return static_cast<std::int32_t>(index);
}

template <void (*CALL)(const InlineData&, float, float)>
std::int32_t RunOf(const HotArrays& arrays, std::int32_t index, HotWalk& walk) {
  // The end of a FINAL entry touches no tween, so there is nothing to fetch for it.
  const HotArrays::Key key = arrays.entries[index].key;
  if (key & HotArrays::FINAL)
    return (key & HotArrays::EASED) ? Stretch<CALL, true, false, true>(arrays, index, key, walk)
                                    : Stretch<CALL, false, false, true>(arrays, index, key, walk);
  if (key & HotArrays::EASED)
    return walk.guess ? Stretch<CALL, true, true, false>(arrays, index, key, walk)
                      : Stretch<CALL, true, false, false>(arrays, index, key, walk);
  return walk.guess ? Stretch<CALL, false, true, false>(arrays, index, key, walk)
                    : Stretch<CALL, false, false, false>(arrays, index, key, walk);
}
}  // namespace hot_tween_detail

}  // namespace corvane::Tweening::Runtime
