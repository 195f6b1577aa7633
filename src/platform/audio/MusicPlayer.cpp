#include "platform/audio/MusicPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/AudioDsp.h"
#include "platform/audio/OggVorbis.h"
#include "platform/base/Log.h"
#include "platform/core/Time.h"

namespace rr {

namespace {
// Format of the mixer when no device is open (state is still kept, nothing is heard).
constexpr int kOfflineRate = 44100;
constexpr int kOfflineChannels = 2;
}  // namespace

MusicPlayer::MusicPlayer() {
  AudioFormat f = AudioDevice::Format();
  // With no usable device the mixer is created but not hooked, so the calls below need no null
  // checks.
  if (_device.open() && f.frequency > 0 && f.channels > 0) {
    _mixer = std::make_unique<MusicMixer>(f.frequency, f.channels);
    Mix_HookMusic(&MusicMixer::Callback, _mixer.get());
    _hooked = true;
  } else {
    _mixer = std::make_unique<MusicMixer>(kOfflineRate, kOfflineChannels);
  }
  LoadCatalog(SoundCatalog::DefaultPath());
}

MusicPlayer::~MusicPlayer() {
  for (auto& job : _decoding) job->Wait();
  Unhook();
}

void MusicPlayer::Unhook() {
  if (!_hooked) return;
  // Mix_HookMusic takes the audio lock: once it returns the callback no longer runs.
  Mix_HookMusic(nullptr, nullptr);
  _hooked = false;
}

// --- tracks -----------------------------------------------------------------------------------

bool MusicPlayer::LoadCatalog(const std::string& path) {
  bool ok = false;
  SoundCatalog c = SoundCatalog::Load(path, &ok);
  SetTracks(std::move(c.music));
  return ok;
}

void MusicPlayer::SetTracks(std::vector<SoundEntry> tracks) {
  Stop();
  // The mixer may still hold pointers to the old tracks until it sees the stop: rebuild the
  // mixer's view safely by unhooking while the old data goes.
  bool wasHooked = _hooked;
  Unhook();
  for (auto& job : _decoding) job->Wait();
  _decoding.clear();
  _tracks = std::move(tracks);
  _decoded.clear();
  _decoded.resize(_tracks.size());
  _decodeTried.assign(_tracks.size(), false);
  if (wasHooked) {
    AudioFormat f = AudioDevice::Format();
    _mixer = std::make_unique<MusicMixer>(f.frequency, f.channels);
    _mixer->SetVolume(_volume);
    _mixer->SetLowPass(_lowPass);
    _mixer->SetPaused(_paused);
    Mix_HookMusic(&MusicMixer::Callback, _mixer.get());
    _hooked = true;
  }
  _current.clear();  // no track until a scene asks for one
}

void MusicPlayer::SetDecodedTracks(std::vector<MusicTrackData> tracks) {
  std::vector<SoundEntry> entries;
  for (const auto& t : tracks) entries.push_back({t.name, "", 1.0f});
  // Sizes the decoded list to match, so the loop below can fill it by index. It must come before
  // the loop, as it also clears whatever was decoded.
  SetTracks(std::move(entries));
  for (size_t i = 0; i < tracks.size(); ++i) {
    _decoded[i] = std::make_unique<MusicTrackData>(std::move(tracks[i]));
    // Keeps Decoded from trying to load these tracks from a file.
    _decodeTried[i] = true;
  }
}

bool MusicPlayer::HasTrack(const std::string& name) const { return FindTrack(name) >= 0; }

bool MusicPlayer::IsDecoded(const std::string& name) const {
  const int t = FindTrack(name);
  return t >= 0 && _decoded[t] != nullptr;
}

int MusicPlayer::FindTrack(const std::string& name) const { return SoundCatalog::Find(_tracks, name); }

namespace {

// The decoded file as the mixer plays it: at its own rate and channels (the mixer resamples),
// the authored volume baked in.
std::unique_ptr<MusicTrackData> ToTrack(OggVorbisPcm&& in, const std::string& name, float volume) {
  auto out = std::make_unique<MusicTrackData>();
  out->name = name;
  out->channels = in.info.channels;
  out->rate = in.info.rate;
  out->pcm = std::move(in.pcm);
  if (volume != 1.0f)
    for (int16_t& s : out->pcm) s = static_cast<int16_t>(std::lround(s * volume));
  return out;
}

}  // namespace

void MusicPlayer::Decoding::Wait() {
  cancel->store(true);
  if (result.valid()) result.wait();
}

const MusicTrackData* MusicPlayer::Decoded(int track) {
  if (track < 0) return nullptr;
  if (_decoded[track]) return _decoded[track].get();
  if (_decodeTried[track]) return nullptr;
  _decodeTried[track] = true;
  const SoundEntry& e = _tracks[track];
  if (!_device.open()) {
    // Nothing is heard, nothing is decoded, but a broken file is still found (and said) as
    // with a device: the headers are read.
    std::string why;
    if (!OggVorbis::Probe(e.path, &why)) SaySilent(track, why);
    return nullptr;
  }
  // Decoded on a worker so that a scene change never waits for it; the deck that wants it
  // starts playing it once it is there (Collect).
  auto job = std::make_unique<Decoding>();
  job->track = track;
  std::shared_ptr<std::atomic<bool>> cancel = job->cancel;
  job->result = std::async(std::launch::async, [e, cancel]() -> Decoding::Result {
    Decoding::Result r;
    std::optional<OggVorbisPcm> pcm = OggVorbis::Decode(e.path, &r.error, cancel.get());
    if (pcm && !cancel->load()) r.data = ToTrack(std::move(*pcm), e.name, e.volume);
    return r;
  });
  _decoding.push_back(std::move(job));
  return nullptr;
}

void MusicPlayer::SaySilent(int track, const std::string& why) {
  const SoundEntry& e = _tracks[track];
  Log::Warning("Cannot play music " + e.path + " for track \"" + e.name + "\": " + why + "; it stays silent");
}

void MusicPlayer::Collect() {
  for (size_t i = 0; i < _decoding.size();) {
    Decoding& job = *_decoding[i];
    if (job.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    Decoding::Result r = job.result.get();
    if (r.data) {
      _decoded[job.track] = std::move(r.data);
      for (int d = 0; d < MusicMixer::kDecks; ++d)
        if (_deckWants[d] == job.track) _mixer->StartDeck(d, _decoded[job.track].get());
    } else {
      SaySilent(job.track, r.error);
    }
    _decoding.erase(_decoding.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void MusicPlayer::WaitForDecoding() {
  while (!_decoding.empty()) {
    _decoding.front()->result.wait();
    Collect();
  }
}

void MusicPlayer::StartOnDeck(int deck, int track) {
  _deckWants[deck] = track;
  _mixer->StartDeck(deck, Decoded(track));
}

void MusicPlayer::ClearDeck(int deck) {
  _deckWants[deck] = -1;
  _mixer->StartDeck(deck, nullptr);
}

void MusicPlayer::SetGain(int deck, float gain) {
  // The local copy tells ChangeTrack at which gain a fade-out has to begin, without asking the
  // audio thread.
  _gain[deck] = gain;
  _mixer->SetDeckGain(deck, gain);
}

void MusicPlayer::SetCurrentTrack(const std::string& name) {
  // Naming the current track again leaves it playing.
  if (name == _current) return;
  if (FindTrack(name) < 0) {
    Log::Warning("Unknown music track \"" + name + "\"");
    return;
  }
  Stop();
  _current = name;
}

void MusicPlayer::Play() {
  int t = FindTrack(_current);
  if (t < 0) return;
  _fadeLength = 0.0f;
  SetGain(1 - _deck, 0.0f);
  ClearDeck(1 - _deck);
  StartOnDeck(_deck, t);
  SetGain(_deck, 1.0f);
  _playing = true;
}

void MusicPlayer::Stop() {
  _fadeLength = 0.0f;
  for (int d = 0; d < MusicMixer::kDecks; ++d) {
    SetGain(d, 0.0f);
    ClearDeck(d);
  }
  _playing = false;
}

void MusicPlayer::ChangeTrack(const std::string& name, MusicTransition transition, float seconds) {
  int t = FindTrack(name);
  if (t < 0) {
    Log::Warning("Unknown music track \"" + name + "\"");
    return;
  }
  // Applies only while playing: after Stop, the same name starts the track again.
  if (name == _current && _playing) return;
  _current = name;
  if (transition == MusicTransition::Cut || seconds <= 0.0f) {
    Play();
    return;
  }
  // The old track (if any) moves to the outgoing deck at the gain it has now; a track that
  // was still fading out there is cut.
  _fadeOutFrom = _playing ? _gain[_deck] : 0.0f;
  // From here _deck means the incoming track. If a change comes halfway through a fade, the track
  // that had reached gain 0.707 becomes the outgoing one and fades from 0.707, not from 1.
  _deck = 1 - _deck;
  SetGain(_deck, 0.0f);
  StartOnDeck(_deck, t);
  SetGain(1 - _deck, _fadeOutFrom);
  // A length above zero is what marks a fade as running for Update and isFading.
  _fadeLength = seconds;
  _fadeTime = 0.0f;
  _playing = true;
}

// --- pause, filter, volume --------------------------------------------------------------------

void MusicPlayer::Pause() {
  // The mixer holds its play positions and Update holds the fade, so both continue from the same
  // point after Resume.
  if (_paused) return;
  _paused = true;
  _mixer->SetPaused(true);
}

void MusicPlayer::Resume() {
  if (!_paused) return;
  _paused = false;
  _mixer->SetPaused(false);
}

void MusicPlayer::SetLowPass(bool on) {
  if (on == _lowPass) return;
  _lowPass = on;
  _mixer->SetLowPass(on);
}

void MusicPlayer::SetLowPassCutoff(float hz) { _mixer->SetCutoff(hz); }

void MusicPlayer::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (volume == _volume) return;
  _volume = volume;
  _mixer->SetVolume(volume);
}

// --- fading -----------------------------------------------------------------------------------

void MusicPlayer::Update(float realSeconds) {
  Collect();
  if (_paused || _fadeLength <= 0.0f) return;
  _fadeTime += std::max(0.0f, realSeconds);
  const float t = std::min(1.0f, _fadeTime / _fadeLength);
  CrossfadeGains g = EqualPowerCrossfade(t);
  SetGain(_deck, g.in);
  SetGain(1 - _deck, _fadeOutFrom * g.out);
  if (t >= 1.0f) {
    _fadeLength = 0.0f;
    SetGain(_deck, 1.0f);
    SetGain(1 - _deck, 0.0f);
    ClearDeck(1 - _deck);
  }
}

void MusicPlayer::OnTweenPhase() { Update(Time::unscaledDeltaTime()); }

}  // namespace rr
