#include "tweening/engines/tween_slots.h"

#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {
TweenSlots::TweenSlots(std::int32_t capacity)
    : _capacity(capacity < 0 ? 0 : capacity),
      _states(std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(_capacity))),
      _hot(std::make_unique<HotTween[]>(static_cast<std::size_t>(_capacity))),
      _eases(std::make_unique<HotTween::EaseFunction[]>(static_cast<std::size_t>(_capacity))),
      _tweens(std::make_unique<ITween*[]>(static_cast<std::size_t>(_capacity))),
      _cellOf(std::make_unique<std::int32_t[]>(static_cast<std::size_t>(_capacity))),
      _entryOf(std::make_unique<std::int32_t[]>(static_cast<std::size_t>(_capacity))),
      _finished(std::make_unique<std::int32_t[]>(static_cast<std::size_t>(_capacity))),
      _finishedTweens(std::make_unique<ITween*[]>(static_cast<std::size_t>(_capacity))),
      _endingSoon{std::make_unique<std::int32_t[]>(static_cast<std::size_t>(_capacity)),
                  std::make_unique<std::int32_t[]>(static_cast<std::size_t>(_capacity))},
      _places(std::make_unique<HotPlaces>(HotPlaces{_hot.get(), _states.get(), _entryOf.get()})) {
  for (std::int32_t i = 0; i < _capacity; ++i) _cellOf[i] = _entryOf[i] = i;
}

void TweenSlots::Add(ITween& tween) {
  const std::int32_t index = _count++;
  _tweens[index] = &tween;
  _states[index] = HotTween::COLD;
  tween.Update(0.0f, 0.0f);
  // (A callback of that update may have stepped these slots, which can move entries.)
  if (tween.IsTween() && index < _count && _tweens[index] == &tween) static_cast<Tween&>(tween).EnterHot(*this, index);
}

bool TweenSlots::Step(float scaledDelta, float unscaledDelta) {
  if (_walking) return false;
  _walking = true;
  std::int32_t finished = 0;
  // Fixed storage: tweens added during the walk do not move it.
  std::uint8_t* const states = _states.get();
  HotTween* const records = _hot.get();
  const HotTween::EaseFunction* const eases = _eases.get();
  // Entries the previous walk expected to end now, last first; this walk notes the next ones.
  std::int32_t* const expected = _endingSoon[_endingSoonSide].get();
  const std::int32_t expectedCount = _endingSoonCount;
  std::int32_t nextExpected = 0;
  _endingSoonSide ^= 1;
  HotWalk walk{{0.0f, scaledDelta, unscaledDelta}, _endingSoon[_endingSoonSide].get(), 0};
  for (std::int32_t j = 0; j < 8 && j < expectedCount; ++j) __builtin_prefetch(&_tweens[expected[j]]);
  FetchExpected(expected, expectedCount, nextExpected, _count);
  try {
    for (std::int32_t i = _count; i-- > 0;) {
      const std::uint8_t state = states[i];
      HotTween& hot = records[i];
      if (state != HotTween::COLD) [[likely]] {
        // A stretch of hot entries calling the same kind of callable, stepped in one go.
        const std::int32_t left = hot.update.run(records, states, eases, i, walk);
        if (left != i) {
          i = left + 1;
          continue;
        }
        // The entry's cycle ends: the full update below takes the time back first.
      }
      if (nextExpected < expectedCount) FetchExpected(expected, expectedCount, nextExpected, i);
      ITween* tween = _tweens[i];
      if (tween->Stopped() || !tween->Pushed()) {
        _finishedTweens[finished] = tween;
        _finished[finished++] = i;
        continue;
      }
      if (tween->Paused()) continue;
      if (tween->IsTween()) {
        auto* plain = static_cast<Tween*>(tween);
        plain->Step(scaledDelta, unscaledDelta);
        if (plain->IsCompleted()) {
          _finishedTweens[finished] = tween;
          _finished[finished++] = i;
        } else
          plain->EnterHot(*this, i);
      } else {
        tween->Update(scaledDelta, unscaledDelta);
        if (tween->IsCompleted()) {
          _finishedTweens[finished] = tween;
          _finished[finished++] = i;
        }
      }
    }
  } catch (...) {
    _walking = false;
    _endingSoonCount = 0;
    RemoveFinished(finished);
    throw;
  }
  _walking = false;
  _endingSoonCount = walk.endingSoonCount;
  // Last entries first, so each entry still to remove stays where the walk found it.
  RemoveFinished(finished);
  return true;
}

void TweenSlots::FetchExpected(const std::int32_t* expected, std::int32_t count, std::int32_t& next,
                               std::int32_t reached) const {
  // Past the entries the walk has reached, the expected tweens are fetched in two stages, the
  // second reading only what the first fetched: the entry's tween pointer eight finishers
  // ahead, the lines of the tween that its full update reads four ahead.
  while (next < count && expected[next] >= reached) ++next;
  if (next + 8 < count) __builtin_prefetch(&_tweens[expected[next + 8]]);
  if (next + 4 < count) {
    const char* lines = reinterpret_cast<const char*>(_tweens[expected[next + 4]]);
    if (lines)
      for (int line = 0; line < 3; ++line) __builtin_prefetch(lines + 64 * line);
  }
}

void TweenSlots::RemoveFinished(std::int32_t count) {
  // The walk read these tweens long before and they may have left the cache since: each is
  // fetched a few removals ahead, and a plain tween's update list storage (which its Dispose
  // reads) once its own lines are there.
  constexpr std::int32_t AHEAD = 8;
  for (std::int32_t f = 0; f < count; ++f) {
    if (f + AHEAD < count) {
      const char* lines = reinterpret_cast<const char*>(_finishedTweens[f + AHEAD]);
      for (int line = 0; line < 3; ++line) __builtin_prefetch(lines + 64 * line, 1);
    }
    if (f + AHEAD / 2 < count) {
      const ITween* next = _finishedTweens[f + AHEAD / 2];
      if (next->IsTween()) __builtin_prefetch(static_cast<const Tween*>(next)->_updated.Storage(), 1);
    }
    RemoveAt(_finished[f]);
  }
}

void TweenSlots::StopAll(bool invokeCallbacks) {
  // Tweens added by a completion callback are not stopped in this pass.
  const std::int32_t count = _count;
  for (std::int32_t i = 0; i < count && i < _count; ++i) _tweens[i]->Stop(invokeCallbacks);
}

void TweenSlots::RemoveAt(std::int32_t index) {
  ITween* tween = _tweens[index];
  if (_states[index] != HotTween::COLD) static_cast<Tween*>(tween)->LeaveHot();
  const std::int32_t last = --_count;
  if (index != last) {
    _tweens[index] = _tweens[last];
    _states[index] = _states[last];
    if (_states[index] != HotTween::COLD) {
      _hot[index] = _hot[last];
      _eases[index] = _eases[last];
    }
    const std::int32_t cell = _cellOf[index];
    const std::int32_t movedCell = _cellOf[last];
    _cellOf[index] = movedCell;
    _entryOf[movedCell] = index;
    _cellOf[last] = cell;
    _entryOf[cell] = last;
  }
  _tweens[last] = nullptr;
  _states[last] = HotTween::COLD;
  tween->Dispose();
}

void TweenSlots::ReleaseAll() {
  while (_count > 0) {
    const std::int32_t last = _count - 1;
    ITween* tween = _tweens[last];
    if (_states[last] != HotTween::COLD) static_cast<Tween*>(tween)->LeaveHot();
    _tweens[last] = nullptr;
    --_count;
    tween->Dispose();
  }
}

}  // namespace corvane::Tweening::Runtime
