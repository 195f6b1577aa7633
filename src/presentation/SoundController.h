// SoundController: a scene's registry of named sounds, one per scene (a second one destroys
// itself when it is created). The scene fills `oneShotSounds` and `loopingSounds`; on its first
// frame the controller maps them by name, waits until the player data has loaded (the effects
// volume comes with it; a scene with no DataManager has nothing to wait for) and then makes
// every sound's source: its cue at full volume and the controller's pitch, its loop flag, not
// playing. Plays go through the AudioManager.
//
// Before the sources exist a play finds its sound but has nothing to play it on: it is
// dropped, quietly. A duplicate name is a mistake of the scene: it is logged and the first
// entry kept.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"
#include "presentation/Sound.h"

namespace rr {

class SoundController : public SingleInstance<SoundController> {
 public:
  static constexpr const char* TEMPLATE = "SoundController";
  static constexpr float kRandomPitchLow = 0.8f;   // playback speed, inclusive
  static constexpr float kRandomPitchHigh = 1.2f;  // exclusive

  // Authored.
  std::vector<Sound> oneShotSounds;
  std::vector<Sound> loopingSounds;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed of every source

  void OnCreate() override;
  void OnStart() override;

  /// Plays a one-shot sound once (plays may overlap); `randomPitch` picks a speed in
  /// [0.8, 1.2). An unknown name logs "Tried to play sound NAME, but it could not be found!".
  void Play(const std::string& soundName, bool randomPitch = false);
  /// Starts a looping sound from its start at `musicVolume` (0..1), stopping it first if it
  /// plays; an unknown name does nothing.
  void PlayLooping(const std::string& soundName, float musicVolume);
  /// Stops the looping sound of that name, if any.
  void Stop(const std::string& soundName);
  bool SoundsLoaded() const { return loaded; }

  /// The handle of a sound's last play (tests).
  SoundHandle LastPlay(const std::string& soundName) const;

  static void RegisterTemplate();

 private:
  Routine MakeSources();
  static void BuildDict(std::vector<Sound>& list, std::map<std::string, Sound*>& dict, const char* which);

  std::map<std::string, Sound*> _oneShotSoundDict;
  std::map<std::string, Sound*> _loopingSoundDict;
  bool loaded = false;
};

}  // namespace rr
