// File helpers shared by everything that reads or writes the disk.
//
// Reading: every data file (phase files, the level table, saves, settings, text tables, the sound
// catalog, input scripts) is read whole through ReadBytes/ReadText, which accept only regular
// files of at most kMaxReadBytes, so a folder, a pipe or /dev/zero in the place of a file is
// refused with a message naming it instead of hanging or eating memory.
//
// Writing: WriteAtomic writes a temporary file with a fresh name, created exclusively in the
// destination's folder (never through a link), flushes it and renames it over the destination,
// so that a crash mid-write never leaves a half-written file behind. The destination keeps its
// permission bits; a destination that is not a regular file (a link, a folder, a device) is
// refused rather than replaced.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr::Files {

/// The largest file a reader accepts: far above any level, save or table we write.
inline constexpr uint64_t kMaxReadBytes = uint64_t{64} << 20;  // bytes (64 MiB)

/// Why a read failed.
struct ReadError {
  bool missing = false;  // nothing exists at the path
  std::string reason;    // what is wrong ("is a folder, not a file")
  std::string message;   // "PATH: reason", for the log or the user
};

/// Whole file as bytes; nullopt (and `error` filled) if it cannot be read.
std::optional<std::vector<uint8_t>> ReadBytes(const std::string& path, ReadError* error = nullptr);
/// Whole file as text; nullopt (and `error` filled) if it cannot be read.
std::optional<std::string> ReadText(const std::string& path, ReadError* error = nullptr);

/// Writes `data` to `path` atomically. On failure returns false, fills `error` with a message
/// naming the file, and leaves the destination and its folder as they were.
bool WriteAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
inline bool WriteAtomic(const std::string& path, std::string_view text, std::string* error = nullptr) {
  return WriteAtomic(path, text.data(), text.size(), error);
}
/// The path a chain of symbolic links at `path` ends on (relative targets taken from each
/// link's folder); `path` itself when it is no link. The end need not exist (a dangling link).
std::string ResolveLinks(const std::string& path);
/// Renames `from` to `to`, replacing a file at `to`. False (and `error` naming both) on failure.
bool Rename(const std::string& from, const std::string& to, std::string* error = nullptr);
bool Exists(const std::string& path);
/// True for a regular file, or a link to one.
bool IsRegularFile(const std::string& path);
bool IsDirectory(const std::string& path);
/// Creates a folder and its parents; true if it exists afterwards.
bool CreateDirectories(const std::string& path);

}  // namespace rr::Files
