// SaveFile: the player data on disk. "/gamedata.save" in the persistent data folder holds one
// PlayerData record in the .NET runtime's binary serialization format (MS-NRBF), laid out as the
// runtime itself writes it, so save files move freely between this game and the runtime.
//
// Writing is crash-safe: the new file is written next to the old one, flushed, and renamed over
// it; the previous good save is kept as "gamedata.save.bak" and read when the main file cannot
// be. A save that is a symbolic link is written through it: its target is replaced, in the
// target's folder. A save that cannot be read is kept aside as "gamedata.save.broken" rather
// than overwritten. Reading treats the file as untrusted input: any malformed byte sequence is
// an error with a message, never a crash.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "progress/PlayerData.h"

namespace rr::SaveFile {

/// Joined to the persistent data folder.
inline constexpr std::string_view FILE_NAME = "/gamedata.save";
/// Appended to the save's path for the copy of the previous good save.
inline constexpr std::string_view BACKUP_SUFFIX = ".bak";
/// Appended to the save's path (its link's target, for a link) for an unreadable save kept aside.
inline constexpr std::string_view BROKEN_SUFFIX = ".broken";
/// The game's code library as named in the file.
inline constexpr std::string_view LIBRARY_NAME = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// A save that cannot be read: what is wrong with it.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The save file's path: the persistent data folder joined with FILE_NAME.
std::string Path();
/// The backup copy of `path`.
std::string BackupPath(const std::string& path);

/// The file's bytes for a record (the record as given: callers apply the save rules).
std::vector<uint8_t> Encode(const PlayerData& data);
/// The record in `bytes`. Members are found by name; missing ones keep a new player's value,
/// unknown ones are ignored. Throws SaveFile::Error on anything malformed.
PlayerData Decode(std::span<const uint8_t> bytes);

/// Reads and decodes a file; throws SaveFile::Error ("PATH: what is wrong") when it cannot be
/// read (not a regular file, larger than Files::kMaxReadBytes) or decoded.
PlayerData ReadFile(const std::string& path);
/// Writes `data` to `path` (through a link, to its target) crash-safely, first keeping the
/// current file as the backup when it is a good save (a backup that cannot be written is logged
/// as a warning, and the save goes ahead). False (and `error` filled) on failure; the old file
/// is then untouched.
bool WriteFile(const std::string& path, const PlayerData& data, std::string* error = nullptr);
/// Moves the unreadable save at `path` (the file a link points to) aside to its name with
/// BROKEN_SUFFIX, replacing an older one, and returns that name. Only a regular file is moved:
/// for anything else (a folder, a pipe) or a failed rename (`error` filled) it returns "".
std::string KeepBroken(const std::string& path, std::string* error = nullptr);

}  // namespace rr::SaveFile
