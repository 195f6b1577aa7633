// What the data manager asks of a component that lives elsewhere: the background-noise effect
// of a scene. The effect implements this on its component and registers it when created
// (RegisterAs<BackgroundNoiseEffect>()); the manager asks its World (Find<T>()), so neither side
// includes the other. When there is none, the flag is only stored. (The
// music player and the locales are engine services, which the manager uses directly.)
#pragma once

namespace rr {

/// The background-noise effect object of a scene.
class BackgroundNoiseEffect {
 public:
  virtual ~BackgroundNoiseEffect() = default;
  virtual void ShowBackgroundNoise(bool on) = 0;
};

}  // namespace rr
