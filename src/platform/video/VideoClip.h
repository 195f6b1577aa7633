// VideoClip: one opened clip file, read and decoded in order (FFmpeg's libavformat and
// libavcodec) and converted to 32-bit ARGB pictures of the clip's size (libswscale). It owns the
// demuxer, the decoder and the converter of its file; it is not thread-safe and does no timing:
// VideoDecoder runs one on its worker thread. A file that is missing, not a video, without a
// decodable first frame, cut off (shorter than the length its header gives), or larger than
// kMaxWidth × kMaxHeight (or kMaxPixels) does not open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace rr {

class VideoClip {
 public:
  static constexpr int kMaxWidth = 1920;        // pixels
  static constexpr int kMaxHeight = 1080;       // pixels
  static constexpr int kMaxPixels = 1280 * 720;  // width × height: a few of these stay under 20 MB

  /// The clip at `file` (an absolute path), or nullptr with the reason in `error`.
  static std::unique_ptr<VideoClip> Open(const std::string& file, std::string& error);
  ~VideoClip();
  VideoClip(const VideoClip&) = delete;
  VideoClip& operator=(const VideoClip&) = delete;

  int width() const { return _width; }
  int height() const { return _height; }
  /// Seconds one frame lasts (from the stream's frame rate; 1/30 when it has none).
  double frameSeconds() const { return _frameSeconds; }

  /// Decodes the next picture into `argb` (width × height pixels, 0xAARRGGBB) and its start
  /// in seconds from the clip's start into `time`. False at the end of the clip, or when the
  /// rest of the file cannot be decoded (`error()` then says why).
  bool Next(std::vector<uint32_t>& argb, double& time);
  /// Goes back to the first frame. False if the file cannot be read again.
  bool Rewind();
  /// Why the last Next or Rewind failed (empty at a clean end).
  const std::string& error() const { return _error; }

 private:
  VideoClip() = default;
  /// Why the file holds less of the clip than its header says it lasts (a file cut off on its
  /// way), or "" when it is whole or says nothing; reads the packets through and goes back to
  /// the start.
  std::string CutShort();
  bool ReceiveFrame(bool& gotFrame);
  bool Convert(std::vector<uint32_t>& argb, double& time);

  AVFormatContext* _format = nullptr;
  AVCodecContext* _codec = nullptr;
  AVFrame* _frame = nullptr;
  AVPacket* _packet = nullptr;
  SwsContext* _scaler = nullptr;
  int _stream = -1;
  int _width = 0, _height = 0;
  double _timeBase = 0;       // seconds per stream tick
  double _frameSeconds = 1.0 / 30;
  int64_t _firstPts = 0;      // the stream's timestamp of the first frame (clip time 0)
  bool _haveFirstPts = false;
  int64_t _decoded = 0;       // frames decoded since the last rewind (time of frames without one)
  bool _draining = false;     // the file is read to its end; the decoder gives what it holds
  std::vector<uint32_t> _converted;  // the converter's output, rows padded to 16 pixels
  std::string _error;
};

}  // namespace rr
