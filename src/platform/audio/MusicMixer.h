// MusicMixer: the audio-thread half of the music player. It renders the music stream that
// SDL_mixer plays under the effects (through Mix_HookMusic): two decks of looping tracks, each
// with a gain (a cross-fade plays both) and played at the track's own rate and channels, the
// low-pass filter, and the music volume.
//
// Threads: the main thread sets parameters; Render() runs on the audio thread. SDL_mixer 2.6
// gives no lock around its mixing, so every parameter is a std::atomic, and a deck's track is
// handed over with a sequence counter (odd while it is being written) so that the audio thread
// never pairs a new track with an old play position. Gains, the volume and the filter's
// dry/wet mix glide to their new values over a few milliseconds so changes never click.
//
// Tracks must outlive the mixer's use of them (the music player keeps them until it unhooks).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioDsp.h"

namespace rr {

/// A decoded music track: interleaved 16-bit frames at its own rate. The mixer resamples it
/// (linearly, wrapping at the loop) and spreads its channels over the output's as it plays, so
/// a track is kept as small as its file holds it.
struct MusicTrackData {
  std::string name;
  std::vector<int16_t> pcm;
  int channels = 2;
  int rate = 0;  // Hz; 0: the mixer's
  size_t frames() const { return channels > 0 ? pcm.size() / channels : 0; }
};

class MusicMixer {
 public:
  static constexpr int kDecks = 2;
  /// Seconds over which gains, the volume and the filter mix glide to a new value.
  static constexpr float kGlideSeconds = 0.01f;
  /// Default cut-off of the low-pass filter in Hz: a muffled, "behind a wall" sound.
  static constexpr float kDefaultCutoffHz = 800.0f;

  MusicMixer(int sampleRate, int channels);

  // Main thread.
  /// Plays `track` on `deck` from its start (nullptr: the deck falls silent).
  void StartDeck(int deck, const MusicTrackData* track);
  void SetDeckGain(int deck, float gain);
  void SetPaused(bool paused) { _paused.store(paused); }
  void SetVolume(float volume) { _volume.store(volume); }
  void SetLowPass(bool on) { _lowPass.store(on); }
  void SetCutoff(float hz) { _cutoff.store(hz); }

  // Audio thread.
  /// Writes `frames` frames of music (overwriting `out`).
  void Render(int16_t* out, size_t frames);
  /// The Mix_HookMusic callback; `udata` is the mixer.
  static void Callback(void* udata, uint8_t* stream, int bytes);

  int sampleRate() const { return _rate; }
  int channels() const { return _channels; }

 private:
  struct Deck {
    // Written by the main thread.
    std::atomic<uint32_t> sequence{0};  // odd while `track` is being replaced
    std::atomic<const MusicTrackData*> track{nullptr};
    std::atomic<float> gain{0.0f};
    // Audio thread only.
    uint32_t seen = 0;
    const MusicTrackData* playing = nullptr;
    uint64_t position = 0;  // in 1/65536 frames of the track
    float gainNow = 0.0f;
  };

  static float Glide(float start, float target, size_t frame, size_t glideFrames);

  const int _rate;
  const int _channels;
  Deck _decks[kDecks];
  std::atomic<bool> _paused{false};
  std::atomic<bool> _lowPass{false};
  std::atomic<float> _volume{1.0f};
  std::atomic<float> _cutoff{kDefaultCutoffHz};
  // Audio thread only.
  LowPassFilter _filter;
  float _wetNow = 0.0f;
  float _volumeNow = 1.0f;
};

}  // namespace rr
