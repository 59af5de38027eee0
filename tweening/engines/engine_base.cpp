#include "tweening/engines/engine_base.h"

#include <fmt/format.h>

#include "tweening/engines/tween_engines.h"
#include "tweening/tween.h"
#include "tweening/tweening_util.h"

namespace corvane::Tweening::Runtime {

EngineBase::~EngineBase() {
  TweenEngines::Unregister(*this);
  ReleaseAll();
}

void EngineBase::OnDestroy() {
  TweenEngines::Unregister(*this);
  ReleaseAll();
}

void EngineBase::Init(std::int32_t capacity) {
  ReleaseAll();
  _capacity = capacity < 0 ? 0 : capacity;
  _tweens.assign(static_cast<std::size_t>(_capacity), nullptr);
  _freeIndexes.clear();
  _freeIndexes.reserve(static_cast<std::size_t>(_capacity));
  for (std::int32_t i = _capacity - 1; i >= 0; --i) _freeIndexes.push_back(i);
  _usedIndexes.clear();
  _usedIndexes.reserve(static_cast<std::size_t>(_capacity));
}

bool EngineBase::Push(ITween& tween) {
  if (_freeIndexes.empty()) {
    TweeningUtil::Log(fmt::format("Tweening engine \"{0}\" exceeded its capacity!", UpdateTypeName(updateType())),
                      engine::LogType::Error);
    return false;
  }
  std::int32_t slot = _freeIndexes.back();
  _freeIndexes.pop_back();
  _usedIndexes.push_back(slot);
  _tweens[static_cast<std::size_t>(slot)] = &tween;
  tween.Update(0.0f, 0.0f);
  return true;
}

void EngineBase::StopAll(bool invokeCallbacks) {
  // By slot number: tweens pushed by a completion callback are not stopped in this pass.
  const std::size_t n = _usedIndexes.size();
  for (std::size_t p = 0; p < n && p < _usedIndexes.size(); ++p)
    _tweens[static_cast<std::size_t>(_usedIndexes[p])]->Stop(invokeCallbacks);
}

void EngineBase::UpdateTweens(float scaledDelta, float unscaledDelta) {
  for (std::size_t p = _usedIndexes.size(); p-- > 0;) {
    ITween* tween = _tweens[static_cast<std::size_t>(_usedIndexes[p])];
    if (tween->Stopped() || !tween->Pushed()) {
      RemoveAt(p);
      continue;
    }
    if (tween->Paused()) continue;
    // Plain tweens (nearly all) without a virtual call.
    if (tween->IsTween())
      static_cast<Tween*>(tween)->Step(scaledDelta, unscaledDelta);
    else
      tween->Update(scaledDelta, unscaledDelta);
    if (tween->IsCompleted()) RemoveAt(p);
  }
}

void EngineBase::RemoveAt(std::size_t position) {
  const std::int32_t slot = _usedIndexes[position];
  ITween* tween = _tweens[static_cast<std::size_t>(slot)];
  _tweens[static_cast<std::size_t>(slot)] = nullptr;
  _freeIndexes.push_back(slot);
  _usedIndexes.erase(_usedIndexes.begin() + static_cast<std::ptrdiff_t>(position));
  tween->Dispose();
}

void EngineBase::ReleaseAll() {
  while (!_usedIndexes.empty()) RemoveAt(_usedIndexes.size() - 1);
}

}  // namespace corvane::Tweening::Runtime
