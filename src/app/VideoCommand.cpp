// "rimrider video info FILE": opens a clip as the game does, decodes every frame and prints its
// size, frame count and length ("480x270 90 frames 3.000 s"); a clip the game could not play is
// refused with the reason, status 1.
#include <cstdio>
#include <iostream>

#include "app/Commands.h"
#include "platform/video/VideoClip.h"

namespace rr::app {

namespace {

constexpr const char* kUsage =
    "usage: rimrider video info FILE\n"
    "  decodes the clip FILE and prints its size, frame count and length\n";

int Info(const std::string& file) {
  std::string error;
  auto clip = VideoClip::Open(file, error);
  if (!clip) {
    std::cerr << "Cannot play video " << file << ": " << error << "\n";
    return 1;
  }
  std::vector<uint32_t> picture;
  double time = 0, last = -1;
  int frames = 0;
  while (clip->Next(picture, time)) ++frames, last = time;
  if (!clip->error().empty()) {
    std::cerr << "Cannot play video " << file << " past frame " << frames << ": " << clip->error() << "\n";
    return 1;
  }
  char line[96];
  std::snprintf(line, sizeof line, "%dx%d %d frames %.3f s", clip->width(), clip->height(), frames,
                last + clip->frameSeconds());
  std::cout << line << "\n";
  return 0;
}

}  // namespace

int VideoCommand(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 2 && args[0] == "info") return Info(args[1]);
  std::cerr << kUsage;
  return 2;
}

}  // namespace rr::app
