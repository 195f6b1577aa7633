// AudioDevice: the one open SDL_mixer output shared by the audio manager (effects) and the
// music player. Users hold an AudioDevice::Use for as long as they play; the device opens with
// the first and closes with the last.
//
// Opening first looks, quietly, for something that can play sound: a sound card (/dev/snd), a
// PulseAudio or PipeWire server, or a driver named in SDL_AUDIODRIVER. Where there is none (a
// server or CI machine, a session without a login) no device is opened at all, so the sound
// libraries never print their complaints and exit never waits on an idle audio thread. Headless
// runs open none either (Disable). A closed device only silences: the audio manager and the
// music player keep their bookkeeping (voices, fades) exactly as with sound, which is also how
// the tests drive them.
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
  /// false keeps the device closed (headless runs: nothing is heard, nothing is opened); true,
  /// the default, opens it where there is sound. Takes effect at the next opening.
  static void SetEnabled(bool on);
  /// True when this machine seems to have a sound output: SDL_AUDIODRIVER is set, a sound
  /// server's socket exists, or /dev/snd holds a playback device. Asks nothing of SDL.
  static bool HasSoundOutput();
  /// Number of mixing channels the effects may use at once.
  static constexpr int kChannels = 32;

 private:
  static void Acquire();
  static void Release();
};

}  // namespace rr
