// VideoDecoder: plays one clip file on a worker thread of its own. The worker opens the file,
// decodes ahead into a small queue of pictures (kQueueFrames, their buffers reused) and, when
// looping, starts the clip over at its end; the owner's thread takes the picture due at a play
// time and never waits for the worker unless it asks to (fixed-step runs, whose pictures must
// not depend on the machine's speed). Times run on across loops: the second lap of a 2 s clip
// shows at 2 s to 4 s. A clip that cannot be opened or decoded becomes `failed()` with a reason.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rr {

struct VideoPicture {
  std::vector<uint32_t> argb;  // width × height, 0xAARRGGBB
  double time = 0;             // seconds from the start of play (laps included)
  uint32_t serial = 0;         // counts the pictures taken, to see a new one
};

class VideoDecoder {
 public:
  static constexpr size_t kQueueFrames = 3;

  /// Starts the worker on `file` (an absolute path).
  VideoDecoder(std::string file, bool loop);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  const std::string& file() const { return _file; }
  /// Whether the clip starts over at its end (read by the worker when it gets there).
  void SetLoop(bool loop) { _loop = loop; }
  /// The picture due at `time` seconds: the last one starting at or before it (nullptr before
  /// the first is decoded). With `wait`, blocks until the worker has decoded that far.
  const VideoPicture* PictureAt(double time, bool wait);
  /// Back to the first frame, play time 0; the pictures decoded ahead are dropped.
  void Restart();
  /// Where a clip that does not loop ends, in seconds; infinity until the worker has found it.
  double endTime() const;
  bool failed() const;
  /// Why it failed (empty when it has not).
  std::string error() const;
  int width() const { return _width.load(); }
  int height() const { return _height.load(); }

 private:
  void Run();
  /// Whether the worker may stop waiting (under the lock).
  bool WorkerWakes() const;

  const std::string _file;
  std::atomic<bool> _loop;
  std::atomic<int> _width{0}, _height{0};

  mutable std::mutex _mutex;
  std::condition_variable _workerCv;  // the worker waits for room, a restart or the end
  std::condition_variable _ownerCv;   // the owner waits for a picture (wait mode)
  std::deque<VideoPicture> _queue;    // decoded ahead, in time order
  std::vector<std::vector<uint32_t>> _spare;  // buffers of pictures already shown
  uint32_t _generation = 0;           // bumped by Restart: older pictures are dropped
  bool _restart = false, _stop = false;
  bool _ended = false, _failed = false;
  double _endTime = std::numeric_limits<double>::infinity();
  std::string _error;

  VideoPicture _current;  // owner side: the picture last taken
  bool _hasCurrent = false;
  bool _takeNext = true;  // take the next picture whatever its time (the first of a play)
  uint32_t _serial = 0;
  std::thread _worker;
};

}  // namespace rr
