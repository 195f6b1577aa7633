// What the data manager asks of components that live elsewhere: the background-noise effect
// of a scene, and the notices that tell the player about their save. Each implements its
// interface on its component and registers it when created (RegisterAs<T>()); the manager asks
// its World (Find<T>()), so neither side includes the other. When there is no effect the flag
// is only stored; when there is no notice board the player is told on stderr only. (The
// music player and the locales are engine services, which the manager uses directly.)
#pragma once

#include <string>

namespace rr {

/// The background-noise effect object of a scene.
class BackgroundNoiseEffect {
 public:
  virtual ~BackgroundNoiseEffect() = default;
  virtual void ShowBackgroundNoise(bool on) = 0;
};

/// Short messages to the player on screen, whatever the scene.
class PlayerNotices {
 public:
  virtual ~PlayerNotices() = default;
  virtual void ShowNotice(const std::string& text) = 0;
};

}  // namespace rr
