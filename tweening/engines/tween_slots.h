// The tweens one engine (or one segment of the segmented engine) steps, in dense arrays of a
// fixed capacity allocated once: the tweens, and beside them the per-update arrays of the hot
// ones (hot_tween.h). A step walks the occupied entries from the last to the first; a hot
// entry is advanced from these arrays alone, by the run of its callback's kind, which goes on
// through the entries after it with the same key; any other entry goes through the tween's
// full update.
// Entries found stopped, unpushed or completed are collected during the walk and removed
// after it: the last entry moves into the gap, so the occupied entries stay contiguous
// whatever order tweens finish in. A hot tween finds its entry through the index the pool
// keeps for it (PoolNumbers::HotEntryOf), which a move of its entry rewrites, so a move writes
// only these arrays and that index, not the moved tween. Tweens added during a walk go after
// its starting point and are first stepped by the next one. Nothing here allocates after
// construction.
#pragma once

#include <cstdint>
#include <memory>

#include "tweening/hot_tween.h"
#include "tweening/i_tween.h"

namespace corvane::Tweening::Runtime {

class TweenSlots {
 public:
  TweenSlots() = default;
  explicit TweenSlots(std::int32_t capacity);
  TweenSlots(TweenSlots&&) noexcept = default;
  TweenSlots& operator=(TweenSlots&&) noexcept = default;
  ~TweenSlots() = default;

  std::int32_t Count() const { return _count; }
  std::int32_t Capacity() const { return _capacity; }
  bool Full() const { return _count >= _capacity; }

  // Stores the tween (the caller checked Full) and at once updates it with zero deltas.
  void Add(ITween& tween);
  // One walk over the entries present when it starts. A step started from inside a walk of
  // the same slots (by a callback) does nothing and returns false.
  bool Step(float scaledDelta, float unscaledDelta);
  // Stop(invokeCallbacks) on each entry present at the call, first to last.
  void StopAll(bool invokeCallbacks);
  // Disposes every tween and empties the slots.
  void ReleaseAll();

 private:
  friend class Tween;
  // From this many entries, the runs guess which entries end on the next walk, so that it
  // fetches their tweens ahead: below it, the tweens mostly stay in the cache from walk to
  // walk and the guess costs more than it saves.
  static constexpr std::int32_t GUESS_FROM = 16384;
  // The tween at an entry (entries 0 to Count() - 1).
  ITween& At(std::int32_t index) const;
  // HotWalk::guessFrom for this delta.
  std::uint32_t GuessFrom(float delta) const;
  // The entries the previous walk expected to end in this one (last first), the first of them
  // the walk has not reached, and how far their tweens have been fetched.
  struct ExpectedEnds {
    const HotWalk::Ending* entries;
    std::int32_t count;
    std::int32_t next = 0;
    std::int32_t lines = 0;
  };
  // Fetches ahead the tweens expected to end next in the walk, which has reached entry reached.
  void FetchExpected(ExpectedEnds& expected, std::int32_t reached) const;
  // Goes on with the full update of the FINAL entry at index, which holds tween, after its
  // final update's callback made a change (HotWalk::changedEnd); false when it runs on.
  bool FollowEndChange(Tween& tween, std::int32_t index);
  // Removes the entries _finished lists, in that order.
  void RemoveFinished(std::int32_t count);
  // Removes the entry at index, which holds tween.
  void RemoveAt(std::int32_t index, ITween* tween);

  std::int32_t _capacity = 0;
  std::int32_t _count = 0;
  bool _walking = false;
  // The hot arrays (hot_tween.h), each of _capacity entries.
  std::unique_ptr<HotArrays::Entry[]> _entryStorage;  // an entry with a COLD key, then _entries
  HotArrays::Entry* _entries = nullptr;
  std::unique_ptr<HotArrays::EaseFunction[]> _eases;
  // The tweens of the COLD entries: an entry that is not COLD names its tween by its number
  // (TweenPool::At), and an entry made cold in place gets its tween back here (from the tween
  // through HotArrays, or at a cycle end), so that moving a hot entry does not write this array.
  std::unique_ptr<ITween*[]> _tweens;
  std::unique_ptr<std::int32_t[]> _finished;      // entries the running walk found done, last first
  std::unique_ptr<ITween*[]> _finishedTweens;     // and their tweens
  std::unique_ptr<const void*[]> _finishedLists;  // and the update list storage of the plain ones
  // The entries the latest walk expects to end on the next (HotWalk), and the side of the
  // two arrays it wrote.
  std::unique_ptr<HotWalk::Ending[]> _endingSoon[2];
  std::int32_t _endingSoonCount = 0;
  std::unique_ptr<HotWalk::Ending[]> _ended;  // HotWalk::ended
  int _endingSoonSide = 0;
  double _largestInverseDuration = 0;  // of the entries made hot since the slots were last empty
  std::unique_ptr<HotArrays> _arrays;  // the arrays above, for the hot tweens and the runs
};

}  // namespace corvane::Tweening::Runtime
