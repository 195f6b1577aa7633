// AudioManager: plays the game's sound effects by cue name ("SFX_KAV_PlayerHit"), the engine
// service behind every cue a component plays. It owns the cue registry (the "cues" section of
// assets/audio/cues.json, see SoundCatalog.h), the decoded sounds, and the mixing channels the
// effects play on. Music is the MusicPlayer's.
//
//   auto& audio = world.Service<AudioManager>();
//   SoundHandle hum = audio.Play("SFX_KAV_LaserActive", /*allowOverlap=*/false, /*loop=*/true);
//   audio.Pause(hum); ... audio.Resume(hum); ... audio.Stop(hum);
//
// A play returns a handle to that one playing instance. A handle whose sound has ended (or
// whose channel was reused) is simply stale: every operation on it does nothing. An unknown cue
// logs a warning (once per name) and plays nothing; a cue whose file is missing or cannot be
// decoded logs the file (once) and stays silent. Nothing here ever fails the caller.
//
// Sounds are decoded on first play. Pitch is done by resampling the sound once per pitch step
// of 0.01 and keeping the result, since SDL_mixer has no pitch control of its own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundCatalog.h"
#include "platform/core/World.h"

struct Mix_Chunk;

namespace rr {

/// One playing instance of a cue; 0 is "none".
struct SoundHandle {
  uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SoundHandle&) const = default;
};

class AudioManager : public WorldService {
 public:
  /// Opens the audio device (falling back to the dummy driver) and reads the game's catalog.
  AudioManager();
  ~AudioManager() override;
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // Registry.
  /// Replaces the cue registry (stops every effect first). Returns false if the catalog had
  /// problems (they are logged; the good entries are still used).
  bool LoadCatalog(const std::string& path);
  void SetCues(std::vector<SoundEntry> cues);
  bool HasCue(const std::string& name) const;
  const std::vector<SoundEntry>& cues() const { return _cues; }

  // Playing.
  /// Plays a cue at its authored volume. Without `allowOverlap` a playing instance of the same
  /// cue is stopped first, so at most one plays; `loop` repeats it until stopped.
  SoundHandle Play(const std::string& cue, bool allowOverlap = true, bool loop = false);
  /// Plays a cue once (overlapping allowed) at `volume` (0..1, times the authored volume) and
  /// `pitch` (playback speed: 1 normal, 2 an octave up; clamped to 0.25..4).
  SoundHandle Play(const std::string& cue, float volume, float pitch);
  SoundHandle Play(const std::string& cue, double volume, double pitch) {
    return Play(cue, static_cast<float>(volume), static_cast<float>(pitch));
  }

  // One instance.
  /// Stops the instance, at once or fading out over `fadeOutSeconds`.
  void Stop(SoundHandle h, float fadeOutSeconds = 0.0f);
  void Pause(SoundHandle h);
  void Resume(SoundHandle h);
  /// Changes the volume of a playing instance (0..1, times the authored volume).
  void SetVolume(SoundHandle h, float volume);
  /// True while the instance plays or is paused.
  bool IsPlaying(SoundHandle h) const;
  bool IsPaused(SoundHandle h) const;

  // Every effect.
  /// Pauses every playing effect (the fight's pause); ResumeAll resumes exactly those, not the
  /// ones that were paused one by one before.
  void PauseAll();
  void ResumeAll();
  void StopAll();
  /// Number of instances playing or paused.
  int playingCount() const;

  /// The effects volume setting (0..1), applied to every effect, also those already playing.
  void SetSfxVolume(float volume);
  float sfxVolume() const { return _sfxVolume; }

  /// False when no audio device could be opened: plays are silent (and return no handle).
  bool deviceOpen() const { return _device.open(); }

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    bool tried = false;  // decoding was attempted (a failure is reported once)
    struct Pitched {
      std::vector<int16_t> pcm;  // the chunk plays straight from this buffer
      Mix_Chunk* chunk = nullptr;
    };
    std::map<int, std::unique_ptr<Pitched>> pitched;  // by pitch in hundredths
  };
  struct Channel {
    uint32_t handle = 0;
    int cue = -1;
    float volume = 1.0f;  // of this play, before the effects volume
    bool pausedByAll = false;
  };

  int FindCue(const std::string& name) const;
  /// FindCue for a play: an unknown name is warned about once.
  int FindCueToPlay(const std::string& name);
  Mix_Chunk* ChunkFor(int cue, float pitch);
  SoundHandle Start(int cue, Mix_Chunk* chunk, float volume, bool loop);
  int ChannelOf(SoundHandle h) const;  // -1 when stale
  void ApplyVolume(int channel);
  void FreeClips();

  AudioDevice::Use _device;  // first member: released last
  std::vector<SoundEntry> _cues;
  std::vector<Clip> _clips;  // parallel to _cues
  std::vector<Channel> _channels;
  std::set<std::string> _warnedUnknown;
  uint32_t _serial = 0;
  float _sfxVolume = 1.0f;
};

}  // namespace rr
