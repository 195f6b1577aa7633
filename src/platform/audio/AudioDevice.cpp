/*
 * Shares one SDL_mixer output through a count of holders: the first hold opens it and the last one
 * closes it. The count, the open flag and the format are plain globals changed without a lock. A
 * failed opening is retried once on the dummy driver.
 */
#include "platform/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/base/Log.h"

namespace rr {

namespace {
constexpr int kFrequency = 44100;   // Hz
constexpr int kOutputChannels = 2;  // stereo
constexpr int kBufferFrames = 1024; // about 23 ms at 44.1 kHz

int gUsers = 0;
bool gOpen = false;
AudioFormat gFormat;

// Each failure path undoes the steps before it, so the retry starts from a closed subsystem.
bool TryOpen(std::string& error) {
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
  // Reads back the actual output format, which may differ from the requested one.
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

void AudioDevice::UseDummyDriver() {
  // Override: an SDL_AUDIODRIVER environment variable would otherwise win over the hint.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
}

// The hold counts even when opening fails, so later holders don't try again until the count has
// returned to zero.
void AudioDevice::Acquire() {
  if (gUsers++ > 0) return;
  std::string error;
  if (TryOpen(error)) {
    gOpen = true;
    return;
  }
  // If the dummy driver was already selected, a second attempt would only repeat the same failure.
  const char* current = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if (current && std::string(current) == "dummy") {
    Log::Error("Audio could not be opened with the dummy driver (" + error + "); the game plays without sound");
    return;
  }
  Log::Warning("Audio device could not be opened (" + error + "); falling back to the dummy audio driver");
  UseDummyDriver();
  if (TryOpen(error)) {
    gOpen = true;
    return;
  }
  Log::Error("Audio could not be opened with the dummy driver (" + error + "); the game plays without sound");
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
