// VideoWriter: encodes 32-bit ARGB pictures into a clip file: VP9 in WebM when FFmpeg has the
// libvpx encoder, else the first of a few other codecs it has, in Matroska. It owns the muxer,
// the encoder and the converter to the encoder's YUV. Used by the tools and the tests that make
// clips; the game itself only reads them (VideoClip).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace rr {

class VideoWriter {
 public:
  /// A writer of `width` × `height` pictures at `fps` into `file` (".webm" is used as given),
  /// or nullptr with the reason in `error`.
  static std::unique_ptr<VideoWriter> Create(const std::string& file, int width, int height, int fps,
                                             std::string& error);
  ~VideoWriter();
  VideoWriter(const VideoWriter&) = delete;
  VideoWriter& operator=(const VideoWriter&) = delete;

  /// The encoder in use ("libvpx-vp9", ...).
  const std::string& codec() const { return _codecName; }
  /// Adds one picture (width × height pixels, 0xAARRGGBB). False on an encoder error.
  bool Write(const uint32_t* argb);
  /// Flushes the encoder and finishes the file. False on an error.
  bool Finish();

 private:
  VideoWriter() = default;
  bool Drain();

  AVFormatContext* _format = nullptr;
  AVCodecContext* _codec = nullptr;
  AVStream* _stream = nullptr;
  AVFrame* _frame = nullptr;
  AVPacket* _packet = nullptr;
  SwsContext* _scaler = nullptr;
  std::vector<uint32_t> _padded;  // the picture being written, rows padded to 16 pixels
  std::string _codecName;
  int64_t _next = 0;  // pts of the next picture (in frames)
  bool _finished = false;
};

}  // namespace rr
