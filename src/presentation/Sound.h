// Sound: one entry of a scene's sound registry (SoundController): the name the scene plays it
// by, the cue of assets/audio/cues.json it sounds, how loud and how high, whether it loops.
// `source` is the voice the controller makes for it once the player data has loaded.
#pragma once

#include <string>

#include "platform/audio/AudioManager.h"

namespace rr {

/// The audio source the controller makes for a sound: what to play and how.
struct SoundSource {
  std::string clip;     // the cue
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed
  bool loop = false;
  SoundHandle playing;  // the last play (looping sounds are stopped through it)
};

struct Sound {
  std::string name;         // the look-up key
  std::string clip;         // a cue of assets/audio/cues.json
  float volume = 1.0f;      // 0..1
  float pitch = 1.0f;       // playback speed
  bool loop = false;
  bool playOnAwake = false;
  bool hasSource = false;   // set once `source` is made
  SoundSource source;
};

}  // namespace rr
