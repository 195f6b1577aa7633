// SoundCatalog: the authored list of sounds, assets/audio/cues.json. It maps names to sound
// files in two sections: "cues" (effects the game plays by name, "SFX_KAV_PlayerHit") and
// "music" (tracks of the music player, "Menu"). Each entry is
//   {"name": "SFX_KAV_PlayerHit", "file": "player_hit.wav", "volume": 1.0,
//    "voices": 2, "priority": "high"}
// with the file relative to the catalog's folder; the rest is optional:
//   volume    0..1, multiplies every play of the sound (1)
//   voices    how many plays of the cue may sound at once, 1..32; one more takes over the
//             cue's own oldest play (4)
//   priority  "low", "normal" or "high": when every voice is busy a cue takes over the oldest
//             voice of the lowest priority below its own, and a "high" cue (hits, deaths, wins,
//             the interface) takes one even from its equals, so it is never dropped ("normal")
// The voice rules are the AudioManager's; music entries have a volume only.
//
// Reading validates every entry and reports problems with the file and the entry named; a bad
// entry is skipped and the rest still load. Decoding the sounds is not done here (the audio
// manager and the music player load them when they first need them).
#pragma once

#include <string>
#include <vector>

namespace rr {

enum class SoundPriority { Low = 0, Normal = 1, High = 2 };

struct SoundEntry {
  static constexpr int kDefaultVoices = 4;
  static constexpr int kMaxVoices = 32;  // every voice of the mixer (AudioDevice::kChannels)

  std::string name;
  std::string path;     // full path of the sound file
  float volume = 1.0f;  // 0..1, multiplies every play of the sound
  int voices = kDefaultVoices;  // plays of this cue sounding at once, 1..kMaxVoices
  SoundPriority priority = SoundPriority::Normal;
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
