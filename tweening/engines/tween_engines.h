// The four engines, created once in the before-first-scene phase as components of the
// persistent object "tween_engine", in the order Update, FixedUpdate, LateUpdate, Segmented,
// with the capacities of the "Tweening" settings. The frame loop drives them through their
// components; nothing else steps them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "tweening/engines/i_tween_engine.h"

namespace corvane::Tweening::Runtime {

class TweenEngines {
 public:
  static constexpr const char* OBJECT_NAME = "tween_engine";

  // Start-up hook of the before-first-scene phase. Throws a content error when a capacity of
  // the settings cannot work.
  static void InitRuntimeEngines();
  // Adds the engine component to parent, initialises it and registers it.
  template <class E>
  static E* CreateEngine(engine::GameObject* parent, std::int32_t maxCapacity) {
    E* e = parent->AddComponent<E>();
    e->Init(maxCapacity);
    Register(*e);
    return e;
  }

  // The registered engine; an error before start-up or for an unregistered value.
  static ITweenEngine& GetEngine(UpdateType updateType);
  static std::vector<ITweenEngine*> EnumerateEngines();
  static void StopAllTweens(bool invokeCallbacks);

  // An engine that goes away takes itself out.
  static void Unregister(const ITweenEngine& engine);

 private:
  static void Register(ITweenEngine& engine);
};

}  // namespace corvane::Tweening::Runtime
