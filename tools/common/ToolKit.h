// ToolKit: the little pieces our tools share: the sound and music generators' one-folder
// command line, the seeded noise every synthesized sound draws from, and the check that an
// output file can be made before any work starts.
#pragma once

#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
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

/// Why no file can be made at `path` (told before a run, not after it), or "".
inline std::string CannotWrite(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return "it is a folder";
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  if (!std::filesystem::is_directory(folder, ec)) return "no folder " + folder;
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : "the folder " + folder + " cannot be written";
}

}  // namespace rr::tools
