#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/audio/MixerLibrary.h"
#include "platform/base/Log.h"

namespace rr {

namespace {
constexpr int kFrequency = 44100;   // Hz
constexpr int kOutputChannels = 2;  // stereo
constexpr int kBufferFrames = 1024; // about 23 ms at 44.1 kHz

int gUsers = 0;
bool gOpen = false;
bool gDisabled = false;
bool gToldSilent = false;  // "plays without sound" is said once a run
AudioFormat gFormat;

bool IsSet(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

void TellSilent(const std::string& why) {
  if (gToldSilent) return;
  gToldSilent = true;
  Log::Info(why + "; the game plays without sound");
}

bool TryOpen(std::string& error) {
  if (!MixerLibrary::Get().Open(&error)) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&gFormat.frequency, &format, &gFormat.channels);
  if (format != AUDIO_S16SYS) {
    error = "the output is not 16-bit";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(AudioDevice::kChannels);
  return true;
}
}  // namespace

AudioDevice::Use::Use() { Acquire(); }
AudioDevice::Use::~Use() { Release(); }

bool AudioDevice::IsOpen() { return gOpen; }
AudioFormat AudioDevice::Format() { return gOpen ? gFormat : AudioFormat{}; }
std::string AudioDevice::DriverName() {
  const char* d = gOpen ? SDL_GetCurrentAudioDriver() : nullptr;
  return d ? d : "";
}

void AudioDevice::SetEnabled(bool on) { gDisabled = !on; }

bool AudioDevice::HasSoundOutput() {
  // A driver named by the user (or a test's "dummy") is theirs to try.
  if (IsSet("SDL_AUDIODRIVER") || IsSet("PULSE_SERVER")) return true;
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path runtime = IsSet("XDG_RUNTIME_DIR") ? fs::path(std::getenv("XDG_RUNTIME_DIR"))
                                                     : fs::path("/run/user") / std::to_string(::getuid());
  for (const char* socket : {"pulse/native", "pipewire-0"})
    if (fs::exists(runtime / socket, ec)) return true;
  // ALSA's playback devices are /dev/snd/pcmC<card>D<device>p.
  for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.starts_with("pcm") && name.ends_with("p")) return true;
  }
  return false;
}

void AudioDevice::Acquire() {
  if (gUsers++ > 0) return;
  if (gDisabled) return;
  // Without this look SDL would try every driver, and ALSA prints a page of complaints about
  // missing cards on the way.
  if (!HasSoundOutput()) {
    TellSilent("No sound card or sound server found");
    return;
  }
  std::string error;
  if (TryOpen(error)) {
    gOpen = true;
    return;
  }
  Log::Warning("Audio device could not be opened (" + error + ")");
  TellSilent("No audio device");
}

void AudioDevice::Release() {
  if (gUsers <= 0 || --gUsers > 0) return;
  if (!gOpen) return;
  // Stops the channels and unhooks the music callback before the mixer closes, so neither is still
  // in use when it goes.
  Mix_HaltChannel(-1);
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gOpen = false;
  gFormat = {};
}

}  // namespace rr
