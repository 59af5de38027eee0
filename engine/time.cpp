/*
 * Reads and writes the clock values held by the current world. World::Current() is looked up again
 * for each call, so the answers follow whichever world is current, and nothing here advances a
 * clock.
 */
#include "engine/time.h"

#include "engine/world.h"

namespace engine {
namespace {
TimeState& T() { return World::Current().GetTime(); }
}  // namespace

float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
// Stored as given; a step of zero or less makes FixedAlpha() return 0.
void Time::SetFixedDeltaTime(float step) { T().fixedDeltaTime = step; }
double Time::ElapsedTime() { return T().gameTime; }
double Time::UnscaledTime() { return T().unscaledTime; }
double Time::RealTime() { return T().realTime; }
double Time::FixedTime() { return T().fixedTime; }
int Time::FrameCount() { return T().frameCount; }
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
bool Time::InFixedStep() { return T().inFixedStep; }
float Time::FixedAlpha() {
  auto& t = T();
  // With 0.005 accumulated and a step of 0.02 the factor is 0.25. It is not clamped: a backlog
  // longer than one step gives more than 1.
  return t.fixedDeltaTime > 0 ? static_cast<float>(t.fixedAccumulator / t.fixedDeltaTime) : 0.0f;
}

}  // namespace engine
