// ToolKit: the little pieces the sound and music generators share: their one-folder command
// line and the seeded noise every synthesized sound draws from.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace rr::tools {

/// A small linear congruential generator: the same noise on every machine and compiler.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed) {}
  double Next() {  // uniform in [-1, 1)
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
  }
};

/// Reads a command line of exactly one folder: -1 with `folder` set to go on, else the status
/// to exit with (0 after --help, 2 with the usage on stderr). The folder is required, so a run
/// from the wrong working folder never scatters files.
inline int FolderArgument(int argc, char** argv, const char* usage, std::string* folder) {
  if (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help")) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '\0') {
    std::fputs(usage, stderr);
    return 2;
  }
  *folder = argv[1];
  return -1;
}

}  // namespace rr::tools
