// OggVorbis: the music's file format, through Debian's libvorbis. Encodes 16-bit samples into
// an Ogg Vorbis file (the music generator), decodes one back (the tests, the generator's own
// check) and looks at a file without decoding it (the music player, before it hands a track to
// the mixer, so a broken track is found with no audio device too). SDL_mixer plays the files
// in the game.
#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rr {

struct OggVorbisInfo {
  int channels = 0;
  int rate = 0;        // Hz
  int64_t frames = 0;  // samples per channel
  double seconds() const { return rate > 0 ? double(frames) / rate : 0.0; }
};

struct OggVorbisPcm {
  OggVorbisInfo info;
  std::vector<int16_t> pcm;  // interleaved
};

class OggVorbis {
 public:
  /// Encodes interleaved samples at Vorbis quality `quality` (-0.1 .. 1) and writes `path`.
  /// False with `error` set when it cannot.
  static bool Encode(const std::vector<int16_t>& pcm, int channels, int rate, float quality, const std::string& path,
                     std::string* error);
  /// Reads the headers and the length; nullopt with `error` for anything that is not a
  /// playable Ogg Vorbis file.
  static std::optional<OggVorbisInfo> Probe(const std::string& path, std::string* error);
  /// Decodes the whole file; nullopt with `error` when it cannot (a damaged stream included).
  /// Safe on any thread; a `cancel` set to true stops it early (nullopt).
  static std::optional<OggVorbisPcm> Decode(const std::string& path, std::string* error,
                                            const std::atomic<bool>* cancel = nullptr);
};

}  // namespace rr
