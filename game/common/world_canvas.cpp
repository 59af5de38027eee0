/*
 * Holds the running level's canvas as one unowned pointer in engine static state, which stays set
 * until SetCurrent replaces it, with null meaning none.
 */
#include "game/common/world_canvas.h"

#include "engine/statics.h"

namespace Game::Scripts::Runtime::UI {

namespace {
struct CurrentCanvas {
  IWorldCanvas* canvas = nullptr;
};
}  // namespace

IWorldCanvas* IWorldCanvas::Current() { return engine::StaticState<CurrentCanvas>().canvas; }
void IWorldCanvas::SetCurrent(IWorldCanvas* canvas) { engine::StaticState<CurrentCanvas>().canvas = canvas; }

}  // namespace Game::Scripts::Runtime::UI
