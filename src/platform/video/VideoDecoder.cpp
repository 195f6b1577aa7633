#include "platform/video/VideoDecoder.h"

#include <memory>
#include <utility>

#include "platform/video/VideoClip.h"

namespace rr {

VideoDecoder::VideoDecoder(std::string file, bool loop) : _file(std::move(file)), _loop(loop) {
  _worker = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
  {
    std::lock_guard lock(_mutex);
    _stop = true;
  }
  _workerCv.notify_all();
  _worker.join();
}

bool VideoDecoder::WorkerWakes() const { return _stop || _restart || (!_ended && _queue.size() < kQueueFrames); }

void VideoDecoder::Run() {
  std::string error;
  std::unique_ptr<VideoClip> clip = VideoClip::Open(_file, error);
  if (!clip) {
    std::lock_guard lock(_mutex);
    _failed = true;
    _error = error;
    _ownerCv.notify_all();
    return;
  }
  _width = clip->width();
  _height = clip->height();
  double lapStart = 0;   // play time at which the current lap began
  double lastTime = -1;  // clip time of the last picture of this lap
  uint32_t generation = 0;
  std::vector<uint32_t> buffer;
  for (;;) {
    bool rewind = false;
    {
      std::unique_lock lock(_mutex);
      _workerCv.wait(lock, [this] { return WorkerWakes(); });
      if (_stop) return;
      if (_restart) {
        _restart = false;
        generation = _generation;
        rewind = true;
      }
      if (!_spare.empty() && buffer.empty()) {
        buffer = std::move(_spare.back());
        _spare.pop_back();
      }
    }
    if (rewind) {
      lapStart = 0;
      lastTime = -1;
      if (!clip->Rewind()) {
        std::lock_guard lock(_mutex);
        _failed = true;
        _error = clip->error();
        _ownerCv.notify_all();
        return;
      }
    }
    double time = 0;
    if (clip->Next(buffer, time)) {
      lastTime = time;
      std::lock_guard lock(_mutex);
      if (generation != _generation) continue;  // a restart came while decoding
      _queue.push_back({std::move(buffer), lapStart + time, 0});
      buffer.clear();
      _ownerCv.notify_all();
      continue;
    }
    // The end of a lap, or a file that cannot be read on.
    std::string failure = clip->error();
    double lapLength = lastTime + clip->frameSeconds();
    bool again = failure.empty() && _loop && lastTime >= 0 && clip->Rewind();
    std::lock_guard lock(_mutex);
    if (generation != _generation) continue;
    if (again) {
      lapStart += lapLength;
      lastTime = -1;
      continue;
    }
    _ended = true;
    _endTime = lapStart + std::max(lapLength, 0.0);
    _ownerCv.notify_all();
  }
}

const VideoPicture* VideoDecoder::PictureAt(double time, bool wait) {
  std::unique_lock lock(_mutex);
  for (;;) {
    bool took = false;
    while (!_queue.empty() && (_queue.front().time <= time || _takeNext)) {
      if (_hasCurrent) _spare.push_back(std::move(_current.argb));
      _current = std::move(_queue.front());
      _queue.pop_front();
      _current.serial = ++_serial;
      _hasCurrent = true;
      _takeNext = false;
      took = true;
    }
    if (took) _workerCv.notify_all();
    // Done when the next picture is not due yet, or none will come.
    if (!wait || !_queue.empty() || _ended || _failed) break;
    _ownerCv.wait(lock);
  }
  return _hasCurrent ? &_current : nullptr;
}

void VideoDecoder::Restart() {
  {
    std::lock_guard lock(_mutex);
    ++_generation;
    _restart = true;
    _ended = false;
    _endTime = std::numeric_limits<double>::infinity();
    for (auto& p : _queue) _spare.push_back(std::move(p.argb));
    _queue.clear();
    _takeNext = true;  // the picture shown stays until the first one is back
  }
  _workerCv.notify_all();
}

double VideoDecoder::endTime() const {
  std::lock_guard lock(_mutex);
  return _endTime;
}

bool VideoDecoder::failed() const {
  std::lock_guard lock(_mutex);
  return _failed;
}

std::string VideoDecoder::error() const {
  std::lock_guard lock(_mutex);
  return _error;
}

}  // namespace rr
