// The world canvas as a service: in-world widgets (price tags, capacity labels, requests,
// tutorial arrows) are pooled copies of UI templates glued to world objects. Areas below the
// UI library reach the canvas through this contract; the UI library provides it.
#pragma once

#include "engine/game_object.h"
#include "engine/transform.h"

namespace Game::Scripts::Runtime::UI {

class IWorldCanvas {
 public:
  virtual ~IWorldCanvas() = default;
  // A pooled instance of uiTemplate that follows target until it is returned.
  virtual engine::GameObject* GetAndLink(engine::GameObject* uiTemplate, engine::Transform* target) = 0;
  virtual void ReturnToPool(engine::GameObject* instance) = 0;

  // The canvas of the running level, or null when there is none.
  static IWorldCanvas* Current();
  static void SetCurrent(IWorldCanvas* canvas);
};

}  // namespace Game::Scripts::Runtime::UI
