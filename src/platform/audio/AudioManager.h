// AudioManager: plays the game's sound effects by cue name ("SFX_KAV_PlayerHit"), the engine
// service behind every cue a component plays. It owns the cue registry (the "cues" section of
// assets/audio/cues.json, see SoundCatalog.h), the decoded sounds, and the voices (one mixing
// channel each) the effects play on. Music is the MusicPlayer's.
//
//   auto& audio = world.Service<AudioManager>();
//   SoundHandle hum = audio.Play("SFX_KAV_LaserActive", /*allowOverlap=*/false, /*loop=*/true);
//   audio.Pause(hum); ... audio.Resume(hum); ... audio.Stop(hum);
//
// A play returns a handle to that one playing instance. A handle whose sound has ended (or
// whose voice was taken over) is simply stale: every operation on it does nothing. An unknown
// cue logs a warning (once per name) and plays nothing; a cue whose file is missing or cannot
// be decoded logs the file (once) and stays silent. Nothing here ever fails the caller.
//
// Voices. There are AudioDevice::kChannels voices, and the rules that share them out are ours,
// not the mixer's, so they hold (and are tested) with no audio device at all:
//   1. a cue already sounding on its authored number of voices takes over its own oldest one
//      (a rapid-fire shot never crowds out anything but itself);
//   2. otherwise a free voice is used;
//   3. when every voice is busy, the cue takes over the oldest voice of the lowest priority
//      below its own; a "high" cue (hits, deaths, wins, the interface) takes the oldest
//      lowest-priority voice even among its equals, so it is never dropped;
//   4. anything else is dropped, and "busy" is logged once per cue per scene.
// A voice is busy until its sound has played out: this class counts each play's length down
// in real (unscaled) frame time, paused plays excepted, and with a device also frees a voice
// whose channel the mixer has finished. Headless runs thus share voices exactly as a window does.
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
  /// Opens the audio device (when there is one, see AudioDevice.h) and reads the game's catalog.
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

  /// What became of the plays of one cue since this service was made.
  struct CueStats {
    int played = 0;      // plays that got a voice
    int dropped = 0;     // plays that found every voice busy with more important sounds
    int tookOver = 0;    // plays that took a voice from another play (their own cue's or not)
  };
  /// The stats of a cue (all zeros for a name never played).
  CueStats stats(const std::string& cue) const;

  /// Counts every play down by `realSeconds` and frees the voices that have played out (the
  /// frame does it in the tween phase).
  void Update(float realSeconds);
  void OnTweenPhase() override;
  /// A new scene: "busy" may be said again for each cue.
  void OnSceneLoaded(const std::string& scene) override;

  /// The effects volume setting (0..1), applied to every effect, also those already playing.
  void SetSfxVolume(float volume);
  float sfxVolume() const { return _sfxVolume; }

  /// False when no audio device is open: plays are silent, the voices are shared out the same.
  bool deviceOpen() const { return _device.open(); }

 private:
  struct Clip {
    Mix_Chunk* chunk = nullptr;
    bool tried = false;     // decoding was attempted (a failure is reported once)
    double seconds = 0.0;   // length at pitch 1; 0 when it cannot be played
    struct Pitched {
      std::vector<int16_t> pcm;  // the chunk plays straight from this buffer
      Mix_Chunk* chunk = nullptr;
    };
    std::map<int, std::unique_ptr<Pitched>> pitched;  // by pitch in hundredths
  };
  struct Voice {
    uint32_t handle = 0;  // 0: free
    int cue = -1;
    uint64_t order = 0;   // plays are numbered as they start: the oldest has the smallest
    float volume = 1.0f;  // of this play, before the authored volume and the effects volume
    double secondsLeft = 0.0;  // of sound still to play; infinite for a loop
    bool paused = false;       // on its own
    bool pausedByAll = false;  // by PauseAll
  };

  int FindCue(const std::string& name) const;
  /// FindCue for a play: an unknown name is warned about once.
  int FindCueToPlay(const std::string& name);
  /// Decodes the cue's sound (once); false when it cannot be played.
  bool Decode(int cue);
  Mix_Chunk* ChunkFor(int cue, float pitch);
  SoundHandle Start(int cue, float volume, float pitch, bool loop);
  /// The voice a new play of `cue` goes to (freed for it), or -1 when it is dropped.
  int TakeVoice(int cue);
  bool Busy(int voice) const;
  void Free(int voice);
  int VoiceOf(SoundHandle h) const;  // -1 when stale
  void ApplyVolume(int voice);
  void FreeClips();

  AudioDevice::Use _device;  // first member: released last
  std::vector<SoundEntry> _cues;
  std::vector<Clip> _clips;  // parallel to _cues
  std::vector<CueStats> _stats;  // parallel to _cues
  std::vector<Voice> _voices;    // voice i plays on mixer channel i
  std::set<std::string> _warnedUnknown;
  std::set<int> _saidBusy;  // cues whose "busy" line this scene has had
  uint32_t _serial = 0;
  uint64_t _plays = 0;
  float _sfxVolume = 1.0f;
};

}  // namespace rr
