// AudioDevice: the one open SDL_mixer output shared by the audio manager (effects) and the
// music player. Users hold an AudioDevice::Use for as long as they play; the device opens with
// the first and closes with the last.
//
// Opening tries the platform's default audio driver. Where that fails (a server or CI machine
// without a sound card) it logs a message and falls back to SDL's "dummy" driver, which consumes
// the sound in real time and plays it nowhere, so the rest of the game behaves the same. If even
// that fails the device stays closed and every play is silent; nothing else fails.
#pragma once

#include <string>

namespace rr {

struct AudioFormat {
  int frequency = 0;  // samples per second per channel
  int channels = 0;   // interleaved channels of the output
};

class AudioDevice {
 public:
  /// A hold on the device (RAII). open() tells whether sound can be played.
  class Use {
   public:
    Use();
    ~Use();
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    bool open() const { return AudioDevice::IsOpen(); }
  };

  static bool IsOpen();
  /// The output format (16-bit signed samples, interleaved); zeros while closed.
  static AudioFormat Format();
  /// Name of the SDL audio driver in use ("pulseaudio", "dummy", ...), empty while closed.
  static std::string DriverName();
  /// Makes the device open on SDL's dummy driver (headless runs: sound is mixed but not heard).
  /// Takes effect at the next opening.
  static void UseDummyDriver();
  /// Number of mixing channels the effects may use at once.
  static constexpr int kChannels = 32;

 private:
  static void Acquire();
  static void Release();
};

}  // namespace rr
