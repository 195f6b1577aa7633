// File helpers shared by everything that reads or writes the disk: whole-file reads, and
// atomic writes (a temporary file in the same folder, flushed to disk, then renamed over the
// target) so that a crash mid-write never leaves a half-written file behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr::Files {

/// Whole file as bytes; nullopt if it cannot be read.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path);
/// Whole file as text; nullopt if it cannot be read.
std::optional<std::string> ReadText(const std::string& path);
/// Writes `data` to `path` atomically. On failure returns false and fills `error`.
bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
inline bool WriteAtomic(const std::string& path, std::string_view text, std::string* error = nullptr) {
  return WriteAtomic(path, text.data(), text.size(), error);
}
bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
/// Creates a folder and its parents; true if it exists afterwards.
bool CreateDirectories(const std::string& path);

}  // namespace rr::Files
