// MusicPlayer: the music of the game. It knows the tracks (the "music" section of
// assets/audio/cues.json, see SoundCatalog.h), has a current track, changes track with a
// cross-fade over a given time, pauses and resumes, muffles the music with a low-pass filter
// that can be switched on and off, and has a volume. Every track loops.
//
// A track is decoded when it is first played (never all at start-up), on a worker thread so a
// scene change never waits for it (its deck joins in, silent until then), and kept. A track whose
// file is missing or broken is said once ("Cannot play music FILE for track "NAME": WHY; it
// stays silent") and then plays as silence, with the same state and fades as any other.
//
// The fade runs here, on the main thread, in real (unscaled) seconds, so it goes on while the
// game's clock is frozen; the MusicMixer renders the sound on the audio thread from the gains
// this class hands it. Without an audio device the player behaves the same (state, fades,
// gains) and is merely silent, which is also how the tests drive it.
#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/MusicMixer.h"
#include "platform/audio/SoundCatalog.h"
#include "platform/core/World.h"

namespace rr {

enum class MusicTransition {
  Cut,        // the new track starts at full volume at once
  CrossFade,  // the old track fades out while the new one fades in
};

class MusicPlayer : public WorldService {
 public:
  /// Opens the audio device, reads the game's catalog and hooks the music stream. No track is
  /// current until one is set or changed to.
  MusicPlayer();
  ~MusicPlayer() override;
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  /// Replaces the known tracks (stops the music). False if the catalog had problems.
  bool LoadCatalog(const std::string& path);
  void SetTracks(std::vector<SoundEntry> tracks);
  /// Uses already decoded tracks (tests, generated music); they play on the mixer as given.
  void SetDecodedTracks(std::vector<MusicTrackData> tracks);
  bool HasTrack(const std::string& name) const;
  /// True once the track's sound is decoded and kept (a track nobody has played never is).
  bool IsDecoded(const std::string& name) const;

  // Tracks.
  /// The current track's name (empty until one is chosen).
  const std::string& currentTrack() const { return _current; }
  /// Makes `name` current without playing it; a playing track is stopped.
  void SetCurrentTrack(const std::string& name);
  /// Plays the current track from its start.
  void Play();
  void Stop();
  /// True while a track is playing (also when paused).
  bool isPlaying() const { return _playing; }
  /// Changes to `name` with `transition` over `seconds` (real time). Changing to the track that
  /// already plays does nothing; from silence the new track fades in.
  void ChangeTrack(const std::string& name, MusicTransition transition, float seconds);
  /// True while a cross-fade runs.
  bool isFading() const { return _fadeLength > 0.0f; }

  // Pause.
  void Pause();
  void Resume();
  bool paused() const { return _paused; }

  // Low-pass filter.
  bool hasLowPass() const { return true; }
  void SetLowPass(bool on);
  bool lowPassEnabled() const { return _lowPass; }
  /// Cut-off frequency in Hz (MusicMixer::kDefaultCutoffHz by default).
  void SetLowPassCutoff(float hz);

  // Volume.
  /// Music volume, 0..1 (linear gain on the whole music stream).
  void SetVolume(float volume);
  float volume() const { return _volume; }

  /// Advances a running fade by `realSeconds` (the frame does it in the tween phase).
  void Update(float realSeconds);
  void OnTweenPhase() override;

  /// Gain of the current track (incoming) and of the one fading out, as handed to the mixer.
  float currentGain() const { return _gain[_deck]; }
  float fadingGain() const { return _gain[1 - _deck]; }
  MusicMixer& mixer() { return *_mixer; }
  /// Blocks until every track being decoded is ready and handed to its deck (tests).
  void WaitForDecoding();
  bool deviceOpen() const { return _device.open(); }

 private:
  int FindTrack(const std::string& name) const;
  // A track being decoded on a worker thread.
  struct Decoding {
    struct Result {
      std::unique_ptr<MusicTrackData> data;  // null when it failed
      std::string error;
    };
    int track = -1;
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
    std::future<Result> result;
    void Wait();  // cancels and waits
  };

  /// The decoded track, or null while it is being decoded (or when it cannot be).
  const MusicTrackData* Decoded(int track);
  /// Hands finished decodes to the decks that want them and reports failures.
  void Collect();
  void SaySilent(int track, const std::string& why);
  void StartOnDeck(int deck, int track);
  void ClearDeck(int deck);
  void SetGain(int deck, float gain);
  void Unhook();

  AudioDevice::Use _device;  // first member: released last
  std::unique_ptr<MusicMixer> _mixer;
  bool _hooked = false;

  std::vector<SoundEntry> _tracks;
  std::vector<std::unique_ptr<MusicTrackData>> _decoded;  // parallel to _tracks; kept until unhooked
  std::vector<bool> _decodeTried;
  std::vector<std::unique_ptr<Decoding>> _decoding;
  int _deckWants[MusicMixer::kDecks] = {-1, -1};  // the track each deck plays (or waits for)

  std::string _current;
  bool _playing = false;
  bool _paused = false;
  bool _lowPass = false;
  float _volume = 1.0f;

  int _deck = 0;  // the deck of the current track; the other one fades out
  float _gain[MusicMixer::kDecks] = {0.0f, 0.0f};
  float _fadeOutFrom = 0.0f;  // gain of the outgoing deck when the fade began
  float _fadeLength = 0.0f;   // seconds; 0 when no fade runs
  float _fadeTime = 0.0f;     // seconds into the fade
};

}  // namespace rr
