// SoundCatalog: the authored list of sounds, assets/audio/cues.json. It maps names to sound
// files in two sections: "cues" (effects the game plays by name, "SFX_KAV_PlayerHit") and
// "music" (tracks of the music player, "Menu"). Each entry is
//   {"name": "SFX_KAV_PlayerHit", "file": "player_hit.wav", "volume": 1.0}
// with the file relative to the catalog's folder and an optional volume in [0, 1].
//
// Reading validates every entry and reports problems with the file and the entry named; a bad
// entry is skipped and the rest still load. Decoding the sounds is not done here (the audio
// manager and the music player load them when they first need them).
#pragma once

#include <string>
#include <vector>

namespace rr {

struct SoundEntry {
  std::string name;
  std::string path;     // full path of the sound file
  float volume = 1.0f;  // 0..1, multiplies every play of the sound
};

struct SoundCatalog {
  std::vector<SoundEntry> cues;
  std::vector<SoundEntry> music;

  /// Reads `path` (a cues.json). Problems are logged (errors name the file and the entry);
  /// a missing or unreadable file gives an empty catalog and false.
  static SoundCatalog Load(const std::string& path, bool* ok = nullptr);
  /// Reads catalog text; `path` names the file in messages and gives the folder of the sounds.
  static SoundCatalog Parse(const std::string& text, const std::string& path, bool* ok = nullptr);
  /// The catalog of the game: Paths::Asset("audio/cues.json").
  static std::string DefaultPath();

  /// Index of the entry named `name` in `list`, or -1.
  static int Find(const std::vector<SoundEntry>& list, const std::string& name);
};

}  // namespace rr
