/*
 * Maps cue names to sounds on SDL_mixer channels. A play finds the cue's index, gets a decoded and
 * perhaps resampled chunk, and starts it on the first idle channel; the channel's record keeps the
 * handle that later calls are checked against. Clips share their index with the cue list and
 * records share theirs with the mixer channels, so replacing the cues first halts playback and
 * frees the chunks. What the mixer gets as volume is a product of three factors, recomputed when
 * one of them changes.
 */
#include "platform/audio/AudioManager.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDsp.h"
#include "platform/base/Log.h"

namespace rr {

namespace {
// 6 bits address 64 channels and leave 26 bits of the 32-bit id for the serial number.
constexpr int kChannelBits = 6;  // a handle keeps its channel in the low bits
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;
constexpr int kPitchSteps = 100;  // pitched copies are made per 0.01 of pitch

// Clamps to 0..1 and rounds to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 becomes
// 64.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioManager::AudioManager() : _channels(AudioDevice::kChannels) {
  // A channel index that did not fit its bits would spill into the serial part of the handle.
  static_assert(AudioDevice::kChannels <= (1 << kChannelBits));
  LoadCatalog(SoundCatalog::DefaultPath());
}

AudioManager::~AudioManager() {
  // Playback halts before the chunks go, and both happen while _device still holds the audio
  // device.
  StopAll();
  FreeClips();
}

// --- registry ---------------------------------------------------------------------------------

bool AudioManager::LoadCatalog(const std::string& path) {
  bool ok = false;
  SoundCatalog c = SoundCatalog::Load(path, &ok);
  // Installed even when ok is false, so one bad entry does not cost the good ones.
  SetCues(std::move(c.cues));
  return ok;
}

void AudioManager::SetCues(std::vector<SoundEntry> cues) {
  // Channel records refer to cues by index and channels play from the clips' memory, so both are
  // let go before the list changes.
  StopAll();
  FreeClips();
  _cues = std::move(cues);
  _clips.clear();
  _clips.resize(_cues.size());
  for (auto& ch : _channels) ch = Channel{};
  // A name still unknown under the new list is warned about once more.
  _warnedUnknown.clear();
}

bool AudioManager::HasCue(const std::string& name) const { return FindCue(name) >= 0; }

int AudioManager::FindCue(const std::string& name) const { return SoundCatalog::Find(_cues, name); }

int AudioManager::FindCueToPlay(const std::string& name) {
  int i = FindCue(name);
  // insert().second is true only the first time a name is added, which limits the warning to once
  // per name.
  if (i < 0 && _warnedUnknown.insert(name).second)
    Log::Warning("Unknown sound cue \"" + name + "\"; nothing is played");
  return i;
}

void AudioManager::FreeClips() {
  for (Clip& c : _clips) {
    for (auto& [step, p] : c.pitched)
      if (p->chunk) Mix_FreeChunk(p->chunk);  // the buffer is ours, not the chunk's
    // Destroys the sample buffers only now, after the chunks that point into them are gone.
    c.pitched.clear();
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
    c.tried = false;
  }
}

// Decodes the cue on its first use and returns the chunk for the requested pitch, or null if
// decoding failed. The failure is remembered in tried, so later plays neither reread the file nor
// log again.
Mix_Chunk* AudioManager::ChunkFor(int cue, float pitch) {
  Clip& clip = _clips[cue];
  if (!clip.tried) {
    clip.tried = true;
    clip.chunk = Mix_LoadWAV(_cues[cue].path.c_str());
    if (!clip.chunk)
      Log::Error("Cannot load sound " + _cues[cue].path + " for cue \"" + _cues[cue].name + "\": " + Mix_GetError());
  }
  if (!clip.chunk) return nullptr;
  // Rounds to hundredths so that nearby pitches share one copy: 1.004 gives step 100, the
  // unchanged sound, and 1.5 gives step 150. The clamp keeps steps within 25..400, which also
  // bounds the copies per cue.
  int step = static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchSteps));
  if (step == kPitchSteps) return clip.chunk;
  auto& slot = clip.pitched[step];
  if (!slot) {
    slot = std::make_unique<Clip::Pitched>();
    const int channels = std::max(1, AudioDevice::Format().channels);
    // alen counts bytes; a 16-bit stereo frame takes 4, so 17640 bytes are 4410 frames.
    const size_t frames = clip.chunk->alen / (sizeof(int16_t) * channels);
    slot->pcm = ResamplePcm16(reinterpret_cast<const int16_t*>(clip.chunk->abuf), frames, channels,
                              static_cast<float>(step) / kPitchSteps);
    // SDL_mixer does not copy this memory, so pcm must stay unchanged for as long as the chunk
    // exists.
    slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->pcm.data()),
                                    static_cast<Uint32>(slot->pcm.size() * sizeof(int16_t)));
  }
  return slot->chunk;
}

// --- playing ----------------------------------------------------------------------------------

SoundHandle AudioManager::Play(const std::string& cue, bool allowOverlap, bool loop) {
  // Looked up before the device check, so a misspelt cue is reported on a silent machine too.
  int i = FindCueToPlay(cue);
  if (i < 0) return {};
  if (!deviceOpen()) return {};
  if (!allowOverlap)
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
      if (_channels[ch].cue == i && Mix_Playing(ch)) {
        // The loop goes on after a match, since earlier overlapping plays may have left several
        // instances. Paused ones count as playing here and are stopped as well.
        Mix_HaltChannel(ch);
        _channels[ch] = Channel{};
      }
  return Start(i, ChunkFor(i, 1.0f), 1.0f, loop);
}

SoundHandle AudioManager::Play(const std::string& cue, float volume, float pitch) {
  int i = FindCueToPlay(cue);
  if (i < 0) return {};
  if (!deviceOpen()) return {};
  return Start(i, ChunkFor(i, pitch), std::clamp(volume, 0.0f, 1.0f), false);
}

SoundHandle AudioManager::Start(int cue, Mix_Chunk* chunk, float volume, bool loop) {
  if (!chunk) return {};
  // Mix_Playing is also true for a paused channel, so a paused sound keeps its place. With no idle
  // channel the new sound is dropped; no running one is cut off.
  int ch = -1;
  for (int c = 0; c < static_cast<int>(_channels.size()); ++c)
    if (!Mix_Playing(c)) {
      ch = c;
      break;
    }
  if (ch < 0) {
    Log::Info("All " + std::to_string(_channels.size()) + " sound channels are busy; \"" + _cues[cue].name + "\" is dropped");
    return {};
  }
  // Volume first: the channel starts mixing on the audio thread as soon as it plays.
  if (++_serial >= (1u << (32 - kChannelBits))) _serial = 1;
  Channel& c = _channels[ch];
  c = Channel{};
  // Serial above, channel below: serial 3 on channel 5 gives 3 * 64 + 5 = 197. The serial wraps to
  // 1, not 0, so a play on channel 0 cannot produce the id 0 that means none.
  c.handle = (_serial << kChannelBits) | static_cast<uint32_t>(ch);
  c.cue = cue;
  c.volume = volume;
  ApplyVolume(ch);
  // The loop count is the number of repeats: -1 repeats without end, 0 plays once.
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("Cannot play sound cue \"" + _cues[cue].name + "\": " + Mix_GetError());
    c = Channel{};
    return {};
  }
  return SoundHandle{c.handle};
}

// Multiplies authored, per-play and effects volume: 0.8 * 0.5 * 0.5 = 0.2, which the mixer gets as
// 26 of 128.
void AudioManager::ApplyVolume(int ch) {
  const Channel& c = _channels[ch];
  float authored = c.cue >= 0 ? _cues[c.cue].volume : 1.0f;
  Mix_Volume(ch, MixVolume(authored * c.volume * _sfxVolume));
}

// --- one instance -----------------------------------------------------------------------------

int AudioManager::ChannelOf(SoundHandle h) const {
  if (!h || !deviceOpen()) return -1;
  // Takes the low 6 bits: id 197 yields channel 5.
  int ch = static_cast<int>(h.id & ((1u << kChannelBits) - 1));
  // Comparing the whole id, serial included, rejects a handle whose channel has since been given
  // to another play.
  if (ch >= static_cast<int>(_channels.size()) || _channels[ch].handle != h.id) return -1;
  // A sound that ends by itself leaves its record behind, so the mixer has the last word.
  return Mix_Playing(ch) ? ch : -1;
}

void AudioManager::Stop(SoundHandle h, float fadeOutSeconds) {
  int ch = ChannelOf(h);
  if (ch < 0) return;
  if (fadeOutSeconds > 0.0f) {
    if (Mix_Paused(ch)) Mix_Resume(ch);  // a paused sound would never finish its fade
    // The record stays during the fade, so the handle remains valid until the sound has faded out.
    Mix_FadeOutChannel(ch, static_cast<int>(std::lround(fadeOutSeconds * 1000.0f)));
    _channels[ch].pausedByAll = false;
    return;
  }
  Mix_HaltChannel(ch);
  _channels[ch] = Channel{};
}

void AudioManager::Pause(SoundHandle h) {
  int ch = ChannelOf(h);
  if (ch < 0) return;
  Mix_Pause(ch);
  _channels[ch].pausedByAll = false;  // paused on its own: ResumeAll leaves it paused
}

void AudioManager::Resume(SoundHandle h) {
  int ch = ChannelOf(h);
  if (ch < 0) return;
  Mix_Resume(ch);
  _channels[ch].pausedByAll = false;
}

void AudioManager::SetVolume(SoundHandle h, float volume) {
  int ch = ChannelOf(h);
  if (ch < 0) return;
  // Kept in the record so that a later change of the effects volume can recompute the product.
  _channels[ch].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(ch);
}

bool AudioManager::IsPlaying(SoundHandle h) const { return ChannelOf(h) >= 0; }

bool AudioManager::IsPaused(SoundHandle h) const {
  int ch = ChannelOf(h);
  return ch >= 0 && Mix_Paused(ch);
}

// --- every effect -----------------------------------------------------------------------------

void AudioManager::PauseAll() {
  if (!deviceOpen()) return;
  for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
    if (Mix_Playing(ch) && !Mix_Paused(ch)) {
      // Channels already paused are skipped and keep their flag, so a second PauseAll changes
      // nothing for ResumeAll.
      Mix_Pause(ch);
      _channels[ch].pausedByAll = true;
    }
}

void AudioManager::ResumeAll() {
  if (!deviceOpen()) return;
  for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
    if (_channels[ch].pausedByAll) {
      Mix_Resume(ch);
      _channels[ch].pausedByAll = false;
    }
}

void AudioManager::StopAll() {
  if (deviceOpen())
    for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch) Mix_HaltChannel(ch);
  for (auto& c : _channels) c = Channel{};
}

int AudioManager::playingCount() const {
  if (!deviceOpen()) return 0;
  int n = 0;
  for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch) n += Mix_Playing(ch) ? 1 : 0;
  return n;
}

void AudioManager::SetSfxVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  // Skips the mixer calls when nothing changed.
  if (volume == _sfxVolume) return;
  _sfxVolume = volume;
  if (!deviceOpen()) return;
  // A record may outlive its sound; setting that channel's volume does no harm, as Start sets it
  // again.
  for (int ch = 0; ch < static_cast<int>(_channels.size()); ++ch)
    if (_channels[ch].handle) ApplyVolume(ch);
}

}  // namespace rr
