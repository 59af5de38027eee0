#include "tweening/engines/tween_slots.h"

#include "tweening/tween.h"

namespace corvane::Tweening::Runtime {
namespace {
template <class T>
std::unique_ptr<T[]> Array(std::int32_t capacity) {
  return std::make_unique<T[]>(static_cast<std::size_t>(capacity));
}
}  // namespace

TweenSlots::TweenSlots(std::int32_t capacity)
    : _capacity(capacity < 0 ? 0 : capacity),
      _keyStorage(Array<HotArrays::Key>(_capacity + 1)),
      _keys(_keyStorage.get() + 1),
      _times(Array<float>(_capacity)),
      _inverseDurations(Array<double>(_capacity)),
      _data(Array<InlineData>(_capacity)),
      _eases(Array<HotArrays::EaseFunction>(_capacity)),
      _tweens(Array<ITween*>(_capacity)),
      _cellOf(Array<std::int32_t>(_capacity)),
      _entryOf(Array<std::int32_t>(_capacity)),
      _finished(Array<std::int32_t>(_capacity)),
      _finishedTweens(Array<ITween*>(_capacity)),
      _arrays(std::make_unique<HotArrays>(
          HotArrays{_keys, _times.get(), _inverseDurations.get(), _data.get(), _eases.get(), _entryOf.get()})) {
  for (std::int32_t i = 0; i < _capacity; ++i) _cellOf[i] = _entryOf[i] = i;
}

void TweenSlots::Add(ITween& tween) {
  const std::int32_t index = _count++;
  _tweens[index] = &tween;
  _keys[index] = HotArrays::COLD;
  tween.Update(0.0f, 0.0f);
  // (A callback of that update may have stepped these slots, which can move entries.)
  if (tween.IsTween() && index < _count && _tweens[index] == &tween) static_cast<Tween&>(tween).EnterHot(*this, index);
}

bool TweenSlots::Step(float scaledDelta, float unscaledDelta) {
  if (_walking) return false;
  _walking = true;
  std::int32_t finished = 0;
  // Fixed storage: tweens added during the walk do not move it.
  const HotArrays& arrays = *_arrays;
  const HotArrays::Key* const keys = _keys;
  const float deltas[3] = {0.0f, scaledDelta, unscaledDelta};  // by the keys' delta bits
  try {
    for (std::int32_t i = _count; i-- > 0;) {
      const HotArrays::Key key = keys[i];
      if (key != HotArrays::COLD) [[likely]] {
        // A stretch of hot entries with this key, stepped in one go.
        const std::int32_t left = HotArrays::KindOf(key).run(arrays, i, deltas);
        if (left != i) {
          i = left + 1;
          continue;
        }
        // The entry's cycle ends: the full update below takes the time back first.
      }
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
    RemoveFinished(finished);
    throw;
  }
  _walking = false;
  // Last entries first, so each entry still to remove stays where the walk found it.
  RemoveFinished(finished);
  return true;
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
  if (_keys[index] != HotArrays::COLD) static_cast<Tween*>(tween)->LeaveHot();
  const std::int32_t last = --_count;
  if (index != last) {
    _tweens[index] = _tweens[last];
    _keys[index] = _keys[last];
    if (_keys[index] != HotArrays::COLD) {
      _times[index] = _times[last];
      _inverseDurations[index] = _inverseDurations[last];
      _data[index] = _data[last];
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
  _keys[last] = HotArrays::COLD;
  tween->Dispose();
}

void TweenSlots::ReleaseAll() {
  while (_count > 0) {
    const std::int32_t last = _count - 1;
    ITween* tween = _tweens[last];
    if (_keys[last] != HotArrays::COLD) static_cast<Tween*>(tween)->LeaveHot();
    _tweens[last] = nullptr;
    --_count;
    tween->Dispose();
  }
}

}  // namespace corvane::Tweening::Runtime
