// SetMusic: the music a scene wants. On the scene's first frame it takes the music player
// (made on first use; the player lives as long as the World, through scene changes):
//   1. with `disableLowPass`, the muffling filter a menu left on goes off;
//   2. when nothing plays, or with `restartSongOnRestart`, the current track starts (again);
//   3. when the current track is not `track`, the player changes to it with `transitionType`
//      over kTransitionSeconds.
// So a scene whose track already plays keeps it running, from where it is. The player decodes
// a track only when it is first played; a track that is missing or cannot be decoded keeps the
// scene silent with one warning.
//
// AddTo puts one on a scene's "Music" object (the fight's track comes from its level's mood in
// the level table, see LevelLookup.h).
#pragma once

#include <string>

#include "platform/audio/MusicPlayer.h"
#include "platform/core/Component.h"

namespace rr {

class SetMusic : public Component {
 public:
  static constexpr float kTransitionSeconds = 2.0f;  // real seconds of a scene change's fade

  // Authored.
  std::string track;  // the scene's track, a name of the "music" section of cues.json
  MusicTransition transitionType = MusicTransition::CrossFade;
  bool disableLowPass = false;
  bool restartSongOnRestart = false;

  void OnStart() override;

  /// Adds a "Music" object playing `track` to the scene being built.
  static SetMusic* AddTo(World& w, const std::string& track, bool disableLowPass = true);
};

}  // namespace rr
