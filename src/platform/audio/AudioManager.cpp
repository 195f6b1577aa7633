#include "platform/audio/AudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioDsp.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace rr {

namespace {
constexpr int kChannelBits = 6;  // a handle keeps its voice in the low bits
constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;
constexpr int kPitchSteps = 100;  // pitched copies are made per 0.01 of pitch
constexpr double kForever = std::numeric_limits<double>::infinity();

int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
int PitchStep(float pitch) { return static_cast<int>(std::lround(std::clamp(pitch, kMinPitch, kMaxPitch) * kPitchSteps)); }
}  // namespace

AudioManager::AudioManager() : _voices(AudioDevice::kChannels) {
  static_assert(AudioDevice::kChannels <= (1 << kChannelBits));
  static_assert(AudioDevice::kChannels == SoundEntry::kMaxVoices);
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
  StopAll();
  FreeClips();
  _cues = std::move(cues);
  _clips.clear();
  _clips.resize(_cues.size());
  _stats.assign(_cues.size(), CueStats{});
  _warnedUnknown.clear();
  _saidBusy.clear();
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

AudioManager::CueStats AudioManager::stats(const std::string& cue) const {
  int i = FindCue(cue);
  return i < 0 ? CueStats{} : _stats[static_cast<size_t>(i)];
}

void AudioManager::FreeClips() {
  for (Clip& c : _clips) {
    for (auto& [step, p] : c.pitched)
      if (p->chunk) Mix_FreeChunk(p->chunk);  // the buffer is ours, not the chunk's
    c.pitched.clear();
    if (c.chunk) Mix_FreeChunk(c.chunk);
    c = Clip{};
  }
}

bool AudioManager::Decode(int cue) {
  Clip& clip = _clips[cue];
  if (clip.tried) return clip.seconds > 0.0;
  clip.tried = true;
  const std::string& path = _cues[cue].path;
  std::string error;
  if (deviceOpen()) {
    clip.chunk = Mix_LoadWAV(path.c_str());
    if (clip.chunk) {
      const AudioFormat f = AudioDevice::Format();
      clip.seconds = static_cast<double>(clip.chunk->alen) / (sizeof(int16_t) * std::max(1, f.channels) * f.frequency);
    } else {
      error = Mix_GetError();
    }
  } else {
    // No device: only the length is needed, for the voice's bookkeeping.
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &bytes)) {
      const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * std::max<int>(1, spec.channels);
      if (spec.freq > 0 && frameBytes > 0) clip.seconds = static_cast<double>(bytes) / frameBytes / spec.freq;
      SDL_FreeWAV(buffer);
    } else {
      error = SDL_GetError();
    }
  }
  if (!error.empty()) Log::Error("Cannot load sound " + path + " for cue \"" + _cues[cue].name + "\": " + error);
  return clip.seconds > 0.0;
}

Mix_Chunk* AudioManager::ChunkFor(int cue, float pitch) {
  Clip& clip = _clips[cue];
  if (!clip.chunk) return nullptr;
  const int step = PitchStep(pitch);
  if (step == kPitchSteps) return clip.chunk;
  auto& slot = clip.pitched[step];
  if (!slot) {
    slot = std::make_unique<Clip::Pitched>();
    const int channels = std::max(1, AudioDevice::Format().channels);
    const size_t frames = clip.chunk->alen / (sizeof(int16_t) * channels);
    slot->pcm = ResamplePcm16(reinterpret_cast<const int16_t*>(clip.chunk->abuf), frames, channels,
                              static_cast<float>(step) / kPitchSteps);
    slot->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(slot->pcm.data()),
                                    static_cast<Uint32>(slot->pcm.size() * sizeof(int16_t)));
  }
  return slot->chunk;
}

// --- voices -----------------------------------------------------------------------------------

bool AudioManager::Busy(int v) const {
  const Voice& voice = _voices[v];
  return voice.handle != 0 && voice.secondsLeft > 0.0 && (!deviceOpen() || Mix_Playing(v));
}

void AudioManager::Free(int v) { _voices[v] = Voice{}; }

int AudioManager::TakeVoice(int cue) {
  const SoundEntry& entry = _cues[cue];
  int own = 0, oldestOwn = -1, freeVoice = -1, lowest = -1;
  auto rank = [&](int v) { return _cues[_voices[v].cue].priority; };
  for (int v = 0; v < static_cast<int>(_voices.size()); ++v) {
    if (!Busy(v)) {
      if (freeVoice < 0) freeVoice = v;
      continue;
    }
    const Voice& voice = _voices[v];
    if (voice.cue == cue) {
      ++own;
      if (oldestOwn < 0 || voice.order < _voices[oldestOwn].order) oldestOwn = v;
    }
    if (lowest < 0 || rank(v) < rank(lowest) || (rank(v) == rank(lowest) && voice.order < _voices[lowest].order))
      lowest = v;
  }
  int taken = -1;
  if (own >= entry.voices) taken = oldestOwn;
  else if (freeVoice >= 0) {
    Free(freeVoice);
    return freeVoice;
  } else if (rank(lowest) < entry.priority || entry.priority == SoundPriority::High) {
    taken = lowest;
  }
  if (taken < 0) {
    ++_stats[cue].dropped;
    if (_saidBusy.insert(cue).second)
      Log::Info("All " + std::to_string(_voices.size()) + " sound voices are busy; \"" + entry.name + "\" is dropped");
    return -1;
  }
  ++_stats[cue].tookOver;
  if (deviceOpen()) Mix_HaltChannel(taken);
  Free(taken);
  return taken;
}

void AudioManager::Update(float realSeconds) {
  for (int v = 0; v < static_cast<int>(_voices.size()); ++v) {
    Voice& voice = _voices[v];
    if (!voice.handle) continue;
    if (!voice.paused && !voice.pausedByAll) voice.secondsLeft -= realSeconds;
    if (!Busy(v)) Free(v);
  }
}

void AudioManager::OnTweenPhase() { Update(Time::unscaledDeltaTime()); }

void AudioManager::OnSceneLoaded(const std::string&) { _saidBusy.clear(); }

// --- playing ----------------------------------------------------------------------------------

SoundHandle AudioManager::Play(const std::string& cue, bool allowOverlap, bool loop) {
  int i = FindCueToPlay(cue);
  if (i < 0) return {};
  if (!allowOverlap)
    for (int v = 0; v < static_cast<int>(_voices.size()); ++v)
      if (_voices[v].cue == i && _voices[v].handle) {
        if (deviceOpen()) Mix_HaltChannel(v);
        Free(v);
      }
  return Start(i, 1.0f, 1.0f, loop);
}

SoundHandle AudioManager::Play(const std::string& cue, float volume, float pitch) {
  int i = FindCueToPlay(cue);
  if (i < 0) return {};
  return Start(i, std::clamp(volume, 0.0f, 1.0f), pitch, false);
}

SoundHandle AudioManager::Start(int cue, float volume, float pitch, bool loop) {
  if (!Decode(cue)) return {};
  const int v = TakeVoice(cue);
  if (v < 0) return {};
  if (++_serial >= (1u << (32 - kChannelBits))) _serial = 1;
  Voice& voice = _voices[v];
  voice.handle = (_serial << kChannelBits) | static_cast<uint32_t>(v);
  voice.cue = cue;
  voice.order = ++_plays;
  voice.volume = volume;
  voice.secondsLeft = loop ? kForever : _clips[cue].seconds * kPitchSteps / PitchStep(pitch);
  ++_stats[cue].played;
  if (!deviceOpen()) return SoundHandle{voice.handle};
  // Volume first: the channel starts mixing on the audio thread as soon as it plays.
  ApplyVolume(v);
  if (Mix_PlayChannel(v, ChunkFor(cue, pitch), loop ? -1 : 0) < 0) {
    Log::Warning("Cannot play sound cue \"" + _cues[cue].name + "\": " + Mix_GetError());
    Free(v);
    return {};
  }
  return SoundHandle{voice.handle};
}

void AudioManager::ApplyVolume(int v) {
  if (!deviceOpen()) return;
  const Voice& voice = _voices[v];
  float authored = voice.cue >= 0 ? _cues[voice.cue].volume : 1.0f;
  Mix_Volume(v, MixVolume(authored * voice.volume * _sfxVolume));
}

// --- one instance -----------------------------------------------------------------------------

int AudioManager::VoiceOf(SoundHandle h) const {
  if (!h) return -1;
  int v = static_cast<int>(h.id & ((1u << kChannelBits) - 1));
  if (v >= static_cast<int>(_voices.size()) || _voices[v].handle != h.id) return -1;
  return Busy(v) ? v : -1;
}

void AudioManager::Stop(SoundHandle h, float fadeOutSeconds) {
  int v = VoiceOf(h);
  if (v < 0) return;
  Voice& voice = _voices[v];
  if (fadeOutSeconds > 0.0f) {
    // A paused sound would never finish its fade.
    voice.paused = voice.pausedByAll = false;
    voice.secondsLeft = std::min<double>(voice.secondsLeft, fadeOutSeconds);
    if (deviceOpen()) {
      if (Mix_Paused(v)) Mix_Resume(v);
      Mix_FadeOutChannel(v, static_cast<int>(std::lround(fadeOutSeconds * 1000.0f)));
    }
    return;
  }
  if (deviceOpen()) Mix_HaltChannel(v);
  Free(v);
}

void AudioManager::Pause(SoundHandle h) {
  int v = VoiceOf(h);
  if (v < 0) return;
  if (deviceOpen()) Mix_Pause(v);
  _voices[v].paused = true;
  _voices[v].pausedByAll = false;  // paused on its own: ResumeAll leaves it paused
}

void AudioManager::Resume(SoundHandle h) {
  int v = VoiceOf(h);
  if (v < 0) return;
  if (deviceOpen()) Mix_Resume(v);
  _voices[v].paused = _voices[v].pausedByAll = false;
}

void AudioManager::SetVolume(SoundHandle h, float volume) {
  int v = VoiceOf(h);
  if (v < 0) return;
  _voices[v].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(v);
}

bool AudioManager::IsPlaying(SoundHandle h) const { return VoiceOf(h) >= 0; }

bool AudioManager::IsPaused(SoundHandle h) const {
  int v = VoiceOf(h);
  return v >= 0 && (_voices[v].paused || _voices[v].pausedByAll);
}

// --- every effect -----------------------------------------------------------------------------

void AudioManager::PauseAll() {
  for (int v = 0; v < static_cast<int>(_voices.size()); ++v)
    if (Busy(v) && !_voices[v].paused && !_voices[v].pausedByAll) {
      if (deviceOpen()) Mix_Pause(v);
      _voices[v].pausedByAll = true;
    }
}

void AudioManager::ResumeAll() {
  for (int v = 0; v < static_cast<int>(_voices.size()); ++v)
    if (_voices[v].pausedByAll) {
      if (deviceOpen()) Mix_Resume(v);
      _voices[v].pausedByAll = false;
    }
}

void AudioManager::StopAll() {
  if (deviceOpen())
    for (int v = 0; v < static_cast<int>(_voices.size()); ++v) Mix_HaltChannel(v);
  for (int v = 0; v < static_cast<int>(_voices.size()); ++v) Free(v);
}

int AudioManager::playingCount() const {
  int n = 0;
  for (int v = 0; v < static_cast<int>(_voices.size()); ++v) n += Busy(v) ? 1 : 0;
  return n;
}

void AudioManager::SetSfxVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == _sfxVolume) return;
  _sfxVolume = volume;
  for (int v = 0; v < static_cast<int>(_voices.size()); ++v)
    if (_voices[v].handle) ApplyVolume(v);
}

}  // namespace rr
