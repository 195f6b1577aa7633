// Fuzzes the clip opener (platform/video/VideoClip.h) with any bytes as a clip file: it opens or
// refuses without crashing, an opened clip is never larger than the limits, and its first
// pictures come out whole, at finite times that never go below zero.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/video/VideoClip.h"

namespace {

constexpr int kFramesChecked = 8;

const std::string& ClipFile() {
  static const std::string file = "/tmp/rimrider_fuzz_clip_" + std::to_string(::getpid()) + ".webm";
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* f = std::fopen(ClipFile().c_str(), "wb");
  if (!f) std::abort();
  if (size && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
  std::string error;
  auto clip = rr::VideoClip::Open(ClipFile(), error);
  if (!clip) {
    if (error.empty()) std::abort();
    return 0;
  }
  int w = clip->width(), h = clip->height();
  if (w <= 0 || h <= 0 || w > rr::VideoClip::kMaxWidth || h > rr::VideoClip::kMaxHeight ||
      static_cast<int64_t>(w) * h > rr::VideoClip::kMaxPixels)
    std::abort();
  if (!(clip->frameSeconds() > 0) || !std::isfinite(clip->frameSeconds())) std::abort();
  std::vector<uint32_t> picture;
  double time = 0;
  for (int i = 0; i < kFramesChecked && clip->Next(picture, time); ++i) {
    if (picture.size() != static_cast<size_t>(w) * h) std::abort();
    if (!std::isfinite(time) || time < 0) std::abort();
  }
  clip->Rewind();
  return 0;
}
