/*
 * Keeps the music's state on the main thread and passes it to a MusicMixer that the audio thread
 * calls. One deck holds the current track and the other the track fading out; a track change swaps
 * the roles, and Update then moves both gains until the fade ends. Tracks are decoded on first use
 * and lent to the mixer as plain pointers, so the callback must be unhooked before the decoded
 * data is released.
 */
#include "platform/audio/MusicPlayer.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "platform/audio/AudioDsp.h"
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

// Runs before any member is destroyed, so the callback cannot reach a mixer or track that is
// already gone.
MusicPlayer::~MusicPlayer() { Unhook(); }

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
  _tracks = std::move(tracks);
  _decoded.clear();
  // One empty slot per track; together with the tried flags it lets each track be decoded on first
  // use.
  _decoded.resize(_tracks.size());
  _decodeTried.assign(_tracks.size(), false);
  if (wasHooked) {
    AudioFormat f = AudioDevice::Format();
    _mixer = std::make_unique<MusicMixer>(f.frequency, f.channels);
    // Handed over before the hook, so the first callback already renders with these settings.
    _mixer->SetVolume(_volume);
    _mixer->SetLowPass(_lowPass);
    _mixer->SetPaused(_paused);
    Mix_HookMusic(&MusicMixer::Callback, _mixer.get());
    _hooked = true;
  }
  // The first listed track becomes current without being played; with no tracks the name is empty.
  _current = _tracks.empty() ? std::string() : _tracks.front().name;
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

int MusicPlayer::FindTrack(const std::string& name) const { return SoundCatalog::Find(_tracks, name); }

// Returns the track's samples, decoding them on the first request. The attempt is recorded before
// its outcome is known, so a failure is logged once and gives null from then on, which leaves the
// deck silent.
const MusicTrackData* MusicPlayer::Decoded(int track) {
  if (track < 0) return nullptr;
  if (!_decodeTried[track]) {
    _decodeTried[track] = true;
    if (_device.open()) {
      const SoundEntry& e = _tracks[track];
      Mix_Chunk* chunk = Mix_LoadWAV(e.path.c_str());
      if (!chunk) {
        Log::Error("Cannot load music " + e.path + " for track \"" + e.name + "\": " + Mix_GetError());
      } else {
        auto data = std::make_unique<MusicTrackData>();
        data->name = e.name;
        // Mix_LoadWAV converts to the device's format, the one the hooked mixer was built with.
        data->channels = _mixer->channels();
        data->pcm.resize(chunk->alen / sizeof(int16_t));
        // Copied so that the chunk can be freed at once and the samples belong to the player.
        std::memcpy(data->pcm.data(), chunk->abuf, data->pcm.size() * sizeof(int16_t));
        // The authored volume is baked into the samples: the mixer's gains stay fade-only.
        if (e.volume != 1.0f)
          for (int16_t& s : data->pcm) s = static_cast<int16_t>(s * e.volume);
        Mix_FreeChunk(chunk);
        _decoded[track] = std::move(data);
      }
    }
  }
  return _decoded[track].get();
}

void MusicPlayer::StartOnDeck(int deck, int track) { _mixer->StartDeck(deck, Decoded(track)); }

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
  // Ends a running fade; otherwise the next Update would overwrite the gains set here.
  _fadeLength = 0.0f;
  SetGain(1 - _deck, 0.0f);
  _mixer->StartDeck(1 - _deck, nullptr);
  StartOnDeck(_deck, t);
  SetGain(_deck, 1.0f);
  _playing = true;
}

void MusicPlayer::Stop() {
  _fadeLength = 0.0f;
  for (int d = 0; d < MusicMixer::kDecks; ++d) {
    // Both decks are cleared, since a cross-fade may have two tracks sounding.
    SetGain(d, 0.0f);
    _mixer->StartDeck(d, nullptr);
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
  if (_paused || _fadeLength <= 0.0f) return;
  // A negative step counts as zero, so a fade cannot run backwards.
  _fadeTime += std::max(0.0f, realSeconds);
  const float t = std::min(1.0f, _fadeTime / _fadeLength);
  CrossfadeGains g = EqualPowerCrossfade(t);
  SetGain(_deck, g.in);
  // Scaled by the starting gain: one second into a two-second fade, t is 0.5 and the curve gives
  // 0.707, so a track that began at 0.5 is now at about 0.354.
  SetGain(1 - _deck, _fadeOutFrom * g.out);
  if (t >= 1.0f) {
    _fadeLength = 0.0f;
    // Sets the exact end values, as the sine curves may miss them by a rounding error, then
    // empties the outgoing deck so the mixer stops reading its track.
    SetGain(_deck, 1.0f);
    SetGain(1 - _deck, 0.0f);
    _mixer->StartDeck(1 - _deck, nullptr);
  }
}

void MusicPlayer::OnTweenPhase() { Update(Time::unscaledDeltaTime()); }

}  // namespace rr
