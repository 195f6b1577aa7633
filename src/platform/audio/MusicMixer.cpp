#include "platform/audio/MusicMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rr {

namespace {
constexpr size_t kBlockFrames = 256;  // frames mixed per pass through the scratch buffer
constexpr int kFracBits = 16;         // a deck's position is fixed-point: 1/65536 of a frame
}

MusicMixer::MusicMixer(int sampleRate, int channels)
    : _rate(std::max(1, sampleRate)), _channels(std::clamp(channels, 1, LowPassFilter::kMaxChannels)) {
  _filter.Configure(kDefaultCutoffHz, static_cast<float>(_rate));
}

void MusicMixer::StartDeck(int deck, const MusicTrackData* track) {
  if (deck < 0 || deck >= kDecks) return;
  Deck& d = _decks[deck];
  // The counter goes, say, from 4 to 5 to 6. Render compares counters, not pointers, so starting
  // the same track again also rewinds it.
  d.sequence.fetch_add(1, std::memory_order_acq_rel);  // odd: being written
  d.track.store(track, std::memory_order_release);
  d.sequence.fetch_add(1, std::memory_order_release);  // even: a new start
}

void MusicMixer::SetDeckGain(int deck, float gain) {
  if (deck < 0 || deck >= kDecks) return;
  // Only the target is stored; Render moves the audible gain towards it.
  _decks[deck].gain.store(std::clamp(gain, 0.0f, 1.0f), std::memory_order_relaxed);
}

void MusicMixer::Callback(void* udata, uint8_t* stream, int bytes) {
  auto* m = static_cast<MusicMixer*>(udata);
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(m->_channels);
  m->Render(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / frameBytes);
}

void MusicMixer::Render(int16_t* out, size_t frames) {
  const int chans = _channels;
  if (_paused.load(std::memory_order_relaxed)) {
    std::memset(out, 0, frames * chans * sizeof(int16_t));
    return;
  }

  // Pick up track changes.
  for (Deck& d : _decks) {
    uint32_t s1 = d.sequence.load(std::memory_order_acquire);
    if (s1 == d.seen || (s1 & 1u)) continue;  // unchanged, or being written (next call)
    const MusicTrackData* t = d.track.load(std::memory_order_acquire);
    if (d.sequence.load(std::memory_order_acquire) != s1) continue;
    d.seen = s1;
    d.playing = t && t->frames() > 0 ? t : nullptr;
    d.position = 0;
  }
  _filter.Configure(_cutoff.load(std::memory_order_relaxed), static_cast<float>(_rate));

  const float volumeTarget = std::clamp(_volume.load(std::memory_order_relaxed), 0.0f, 1.0f);
  const float wetTarget = _lowPass.load(std::memory_order_relaxed) ? 1.0f : 0.0f;
  float gainTarget[kDecks], gainStart[kDecks];
  for (int k = 0; k < kDecks; ++k) {
    gainTarget[k] = _decks[k].gain.load(std::memory_order_relaxed);
    gainStart[k] = _decks[k].gainNow;
  }
  const float volumeStart = _volumeNow, wetStart = _wetNow;
  const size_t glide = std::max<size_t>(1, static_cast<size_t>(kGlideSeconds * _rate));

  float dry[kBlockFrames * LowPassFilter::kMaxChannels];
  float wet[kBlockFrames * LowPassFilter::kMaxChannels];
  for (size_t done = 0; done < frames;) {
    const size_t n = std::min(kBlockFrames, frames - done);
    std::fill(dry, dry + n * chans, 0.0f);
    for (int k = 0; k < kDecks; ++k) {
      Deck& d = _decks[k];
      if (d.playing) {
        const MusicTrackData& t = *d.playing;
        const size_t count = t.frames();
        const uint64_t end = uint64_t(count) << kFracBits;
        const uint64_t step = t.rate > 0 ? (uint64_t(t.rate) << kFracBits) / uint64_t(_rate) : (uint64_t(1) << kFracBits);
        for (size_t i = 0; i < n; ++i) {
          // A silent deck still advances, so a track faded back in has kept its time.
          float g = Glide(gainStart[k], gainTarget[k], done + i, glide);
          const size_t at = static_cast<size_t>(d.position >> kFracBits);
          const float f = static_cast<float>(d.position & ((uint64_t(1) << kFracBits) - 1)) / float(1 << kFracBits);
          const int16_t* a = &t.pcm[at * t.channels];
          const int16_t* b = &t.pcm[((at + 1) % count) * t.channels];  // the loop wraps to the start
          for (int c = 0; c < chans; ++c) {
            const int from = c % t.channels;
            dry[i * chans + c] += g * (a[from] + (b[from] - a[from]) * f) * (1.0f / 32768.0f);
          }
          d.position = (d.position + step) % end;
        }
      }
      d.gainNow = Glide(gainStart[k], gainTarget[k], done + n - 1, glide);
    }
    // The filter always runs, so switching it on or off only moves the dry/wet mix.
    std::copy(dry, dry + n * chans, wet);
    _filter.ProcessInterleaved(wet, n, chans);
    for (size_t i = 0; i < n; ++i) {
      float w = Glide(wetStart, wetTarget, done + i, glide);
      float v = Glide(volumeStart, volumeTarget, done + i, glide);
      for (int c = 0; c < chans; ++c) {
        float s = (dry[i * chans + c] + (wet[i * chans + c] - dry[i * chans + c]) * w) * v;
        out[(done + i) * chans + c] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 32767.0f / 32768.0f) * 32768.0f));
      }
    }
    done += n;
  }
  if (frames > 0) {
    _wetNow = Glide(wetStart, wetTarget, frames - 1, glide);
    _volumeNow = Glide(volumeStart, volumeTarget, frames - 1, glide);
  }
}

// The value of a linear glide from `start` toward `target`, `frame` frames into this render; it
// arrives after `glideFrames` frames and stays there.
float MusicMixer::Glide(float start, float target, size_t frame, size_t glideFrames) {
  // Counting from frame + 1 makes the first frame move already: with 441 glide frames, frame 0 is
  // 1/441 of the way and frame 440 has arrived.
  if (frame + 1 >= glideFrames) return target;
  float f = static_cast<float>(frame + 1) / static_cast<float>(glideFrames);
  return start + (target - start) * f;
}

}  // namespace rr
