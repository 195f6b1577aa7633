// What the data manager asks of components that live elsewhere: the music player (volume), the
// localization service (locales) and the background-noise effect. They implement these on
// their components; the manager finds them in the World by type, so neither side includes the
// other. When one is absent the manager does what the game does without it (see DataManager).
#pragma once

#include <string>
#include <vector>

namespace rr {

/// The audio package's music player.
class MusicVolumeControl {
 public:
  virtual ~MusicVolumeControl() = default;
  /// The player's own volume, 0..1.
  virtual void SetMusicPlayerVolume(float volume) = 0;
};

/// The localization service's locale list and selection.
class LocaleSelector {
 public:
  virtual ~LocaleSelector() = default;
  /// Codes of the available locales ("zh-CN", "en"), in the service's order.
  virtual std::vector<std::string> AvailableLocaleCodes() const = 0;
  /// Selects the locale at `index` of AvailableLocaleCodes().
  virtual void SelectLocale(int index) = 0;
  virtual bool HasSelectedLocale() const = 0;
};

/// The background-noise effect object of a scene.
class BackgroundNoiseEffect {
 public:
  virtual ~BackgroundNoiseEffect() = default;
  virtual void ShowBackgroundNoise(bool on) = 0;
};

}  // namespace rr
