// Frame time of the running World: scaled and unscaled frame time, the time scale, the time
// since start, the fixed physics step. Game code reads it through the static accessors, which
// have no World at hand and read the current World's (World::Current()).
//
// Scaled time stops when the time scale is 0 (pause, lost-fight freeze); real time does not.
#pragma once

namespace rr {

struct TimeState {
  float deltaTime = 0.0f;           // scaled seconds of this frame
  float unscaledDeltaTime = 0.0f;   // real seconds of this frame
  float timeScale = 1.0f;
  double time = 0.0;                // scaled seconds since start, at the start of this frame
  double unscaledTime = 0.0;        // real seconds since start
  float fixedDeltaTime = 0.02f;     // seconds of scaled time per physics step
  float maximumDeltaTime = 0.3333f; // a longer real frame is clamped to this (no spiral of death)
  long frameCount = 0;
  bool inFixedStep = false;
};

namespace Time {
/// Scaled seconds of the current frame (the fixed step during fixed-step calls).
float deltaTime();
/// Real seconds of the current frame.
float unscaledDeltaTime();
float timeScale();
/// Sets the time scale (0 freezes scaled time; negative values are refused).
void SetTimeScale(float scale);
/// Scaled seconds since the World started.
float time();
/// Real seconds since the World started.
float unscaledTime();
float realtimeSinceStartup();
float fixedDeltaTime();
long frameCount();
}  // namespace Time

}  // namespace rr
