// Frame time: scaled and unscaled delta, the fixed physics step, the game clock, real time,
// the frame count and the time scale. Inside a physics step, DeltaTime() is the fixed step.
#pragma once

namespace engine {

struct TimeState {
  double gameTime = 0;      // scaled clock
  double unscaledTime = 0;  // unscaled clock
  double realTime = 0;      // wall time since start
  double fixedTime = 0;
  double fixedAccumulator = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  int frameCount = 0;
  int maxFixedStepsPerFrame = 8;
  bool inFixedStep = false;
};

class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void SetFixedDeltaTime(float step);
  static double ElapsedTime();  // the game clock, scaled by the time scale
  static double UnscaledTime();
  static double RealTime();
  static double FixedTime();
  static int FrameCount();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static bool InFixedStep();
  // Interpolation factor between the last two physics steps, for rendering.
  static float FixedAlpha();
};

}  // namespace engine
