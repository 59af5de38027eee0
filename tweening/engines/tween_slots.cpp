#include "tweening/engines/tween_slots.h"

#include <algorithm>
#include <bit>

#include "tweening/tween.h"
#include "tweening/tween_pool.h"

namespace corvane::Tweening::Runtime {
namespace {
template <class T>
std::unique_ptr<T[]> Array(std::int32_t capacity) {
  return std::make_unique<T[]>(static_cast<std::size_t>(capacity));
}
}  // namespace

TweenSlots::TweenSlots(std::int32_t capacity)
    : _capacity(capacity < 0 ? 0 : capacity),
      _entryStorage(Array<HotArrays::Entry>(_capacity + 1)),
      _entries(_entryStorage.get() + 1),
      _eases(Array<HotArrays::EaseFunction>(_capacity)),
      _tweens(Array<ITween*>(_capacity)),
      _finished(Array<std::int32_t>(_capacity)),
      _finishedTweens(Array<ITween*>(_capacity)),
      _finishedLists(Array<const void*>(_capacity)),
      _endingSoon{Array<HotWalk::Ending>(_capacity), Array<HotWalk::Ending>(_capacity)},
      _ended(Array<HotWalk::Ending>(_capacity)),
      _arrays(std::make_unique<HotArrays>(HotArrays{_entries, _eases.get(), _tweens.get()})) {}

inline ITween& TweenSlots::At(std::int32_t index) const {
  const HotArrays::Entry& entry = _entries[index];
  return entry.key == HotArrays::COLD ? *_tweens[index] : *TweenPool::At(entry.tween);
}

void TweenSlots::Add(ITween& tween) {
  const std::int32_t index = _count++;
  _tweens[index] = &tween;
  _entries[index].key = HotArrays::COLD;
  tween.Update(0.0f, 0.0f);
  // (A callback of that update may have stepped these slots, which can move entries.)
  if (tween.IsTween() && index < _count && &At(index) == &tween) static_cast<Tween&>(tween).EnterHot(*this, index);
}

bool TweenSlots::Step(float scaledDelta, float unscaledDelta) {
  if (_walking) return false;
  _walking = true;
  std::int32_t finished = 0;
  // Fixed storage: tweens added during the walk do not move it.
  const HotArrays& arrays = *_arrays;
  const HotArrays::Entry* const entries = _entries;
  // Entries the previous walk expected to end now, last first; this walk notes the next ones.
  ExpectedEnds expected{_endingSoon[_endingSoonSide].get(), _endingSoonCount};
  _endingSoonSide ^= 1;
  HotWalk walk{{0.0f, scaledDelta, unscaledDelta},
               _count >= GUESS_FROM,
               {GuessFrom(0.0f), GuessFrom(scaledDelta), GuessFrom(unscaledDelta)},
               _endingSoon[_endingSoonSide].get(),
               0,
               &Tween::_endChanges,
               _ended.get(),
               0,
               -1};
  FetchExpected(expected, _count);
  auto finish = [&](ITween* tween, std::int32_t i, const void* list) {
    _finishedTweens[finished] = tween;
    _finishedLists[finished] = list;
    _finished[finished++] = i;
  };
  // The entries the runs ended are finished in walk order, before anything the walk meets after.
  std::int32_t ended = 0;
  auto finishEnded = [&] {
    for (; ended < walk.endedCount; ++ended) {
      const HotWalk::Ending& e = walk.ended[ended];
      finish(TweenPool::At(e.tween), e.entry, nullptr);
    }
  };
  try {
    for (std::int32_t i = _count; i-- > 0;) {
      const HotArrays::Key key = entries[i].key;
      // An entry that a final update's callback left ENDING by throwing goes through the full
      // update, which writes its end first.
      if (key > HotArrays::ENDED) [[likely]] {
        // A stretch of hot entries with this key, stepped in one go. It stops before an entry
        // with another key (the next stretch, or entry -1) or at the cycle end of an entry
        // with this key.
        const std::int32_t left = HotArrays::KindOf(key).run(arrays, i, walk);
        finishEnded();
        if (walk.changedEnd >= 0) {
          i = walk.changedEnd;
          walk.changedEnd = -1;
          Tween* plain = TweenPool::At(_entries[i].tween);
          if (FollowEndChange(*plain, i)) finish(plain, i, nullptr);
          continue;
        }
        if (entries[left].key != key) {
          i = left + 1;
          continue;
        }
        i = left;
        // The entry's cycle ends: only a plain running tween is hot.
        if (expected.next < expected.count) FetchExpected(expected, i);
        HotArrays::Entry& entry = _entries[i];
        Tween* plain = TweenPool::At(entry.tween);
        const float time = entry.time + walk.deltas[key & HotArrays::DELTA_BITS];
        entry.key = HotArrays::COLD;
        _tweens[i] = plain;
        plain->EndHotCycle(time);
        if (plain->IsCompleted())
          finish(plain, i, plain->UpdatedStorage());
        else
          plain->EnterHot(*this, i);
        continue;
      }
      ITween* tween = key == HotArrays::COLD ? _tweens[i] : TweenPool::At(entries[i].tween);
      if (tween->Stopped() || !tween->Pushed()) {
        finish(tween, i, tween->IsTween() ? static_cast<Tween*>(tween)->UpdatedStorage() : nullptr);
        continue;
      }
      if (tween->Paused()) continue;
      if (tween->IsTween()) {
        auto* plain = static_cast<Tween*>(tween);
        plain->Step(scaledDelta, unscaledDelta);
        if (plain->IsCompleted())
          finish(plain, i, plain->UpdatedStorage());
        else
          plain->EnterHot(*this, i);
      } else {
        tween->Update(scaledDelta, unscaledDelta);
        if (tween->IsCompleted()) finish(tween, i, nullptr);
      }
    }
  } catch (...) {
    finishEnded();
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

bool TweenSlots::FollowEndChange(Tween& tween, std::int32_t index) {
  // The rest of the full update after the final update's callback (hot_tween_detail::EndFinal).
  tween.LeaveHot();
  if (!tween._stopped) {
    tween._stopped = true;
    tween.RaiseCompleted();
  }
  if (tween.IsCompleted()) return true;
  tween.EnterHot(*this, index);
  return false;
}

std::uint32_t TweenSlots::GuessFrom(float delta) const {
  // No guess for a delta that makes no progress; at most the last quarter of a cycle.
  const double step = static_cast<double>(delta) * _largestInverseDuration;
  if (!(step > 0.0)) return std::bit_cast<std::uint32_t>(1.0f);
  return std::bit_cast<std::uint32_t>(static_cast<float>(1.0 - (step < 0.25 ? step : 0.25)));
}

void TweenSlots::FetchExpected(ExpectedEnds& expected, std::int32_t reached) const {
  // Past the entries the walk has reached, the first two lines of the tweens of the next
  // LINES_AHEAD expected entries are fetched, which a cycle end reads. Many expected entries
  // pass between two cycle ends (the guess takes tweens a few steps early), so each call
  // catches up on all of them.
  constexpr std::int32_t LINES_AHEAD = 16;
  const HotWalk::Ending* const entries = expected.entries;
  while (expected.next < expected.count && entries[expected.next].entry >= reached) ++expected.next;
  expected.lines = std::max(expected.lines, expected.next);
  const std::int32_t linesTo = std::min(expected.count, expected.next + LINES_AHEAD);
  for (; expected.lines < linesTo; ++expected.lines) {
    const char* lines = reinterpret_cast<const char*>(TweenPool::At(entries[expected.lines].tween));
    __builtin_prefetch(lines, 1);
    __builtin_prefetch(lines + 64);
  }
}

void TweenSlots::RemoveFinished(std::int32_t count) {
  // The walk met these tweens and entries long before and they may have left the cache
  // since, so what each removal touches is fetched a few removals ahead: the first line of the
  // tween (all that Dispose reads of a tween without lists), its update list's entry, the
  // places of its entry and of the last entry, which moves into it, and then, from the last
  // entry (fetched by then), the index of its tween's entry. Each removal takes the last entry
  // then, so the one that removal f + k moves is most likely k places below it.
  constexpr std::int32_t AHEAD = 12;
  constexpr std::int32_t INDEX_AHEAD = 6;
  for (std::int32_t f = 0; f < count; ++f) {
    if (f + AHEAD < count) {
      __builtin_prefetch(_finishedTweens[f + AHEAD], 1);
      if (const char* list = static_cast<const char*>(_finishedLists[f + AHEAD])) {
        __builtin_prefetch(list, 1);
        __builtin_prefetch(list + sizeof(Tween::UpdateEntry) - 1, 1);
      }
      const std::int32_t entry = _finished[f + AHEAD];
      __builtin_prefetch(&_entries[entry], 1);
      if (_count > AHEAD) {
        __builtin_prefetch(&_entries[_count - 1 - AHEAD], 1);
        if (_entries[_count - 1 - AHEAD].key == HotArrays::COLD) __builtin_prefetch(&_tweens[entry], 1);
      }
    }
    if (f + INDEX_AHEAD < count && _count > INDEX_AHEAD) {
      const HotArrays::Entry& moving = _entries[_count - 1 - INDEX_AHEAD];
      if (moving.key != HotArrays::COLD) __builtin_prefetch(&PoolNumbers::HotEntryOf(moving.tween), 1);
    }
    RemoveAt(_finished[f], _finishedTweens[f]);
  }
}

void TweenSlots::StopAll(bool invokeCallbacks) {
  // Tweens added by a completion callback are not stopped in this pass.
  const std::int32_t count = _count;
  for (std::int32_t i = 0; i < count && i < _count; ++i) At(i).Stop(invokeCallbacks);
}

void TweenSlots::RemoveAt(std::int32_t index, ITween* tween) {
  HotArrays::Entry& gap = _entries[index];
  if (gap.key != HotArrays::COLD) static_cast<Tween*>(tween)->LeaveHotEntry(gap);
  const std::int32_t last = --_count;
  HotArrays::Entry& moved = _entries[last];
  if (index != last) {
    if (moved.key & HotArrays::EASED) _eases[index] = _eases[last];
    if (moved.key == HotArrays::COLD)
      _tweens[index] = _tweens[last];
    else
      PoolNumbers::HotEntryOf(moved.tween) = index;
    gap = moved;
  }
  moved.key = HotArrays::COLD;
  if (last == 0) _largestInverseDuration = 0.0;
  tween->Dispose();
}

void TweenSlots::ReleaseAll() {
  while (_count > 0) {
    const std::int32_t last = _count - 1;
    ITween* tween = &At(last);
    if (_entries[last].key != HotArrays::COLD) static_cast<Tween*>(tween)->LeaveHotEntry(_entries[last]);
    --_count;
    tween->Dispose();
  }
  _largestInverseDuration = 0.0;
}

}  // namespace corvane::Tweening::Runtime
