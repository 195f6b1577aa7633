// Reading level scripts: JSON text to a `MoveListObj` of typed move records.
//
// The matching rules are the game's own, on top of nlohmann-json:
//  - the envelope member "Moves" is matched without regard to letter case; other members are
//    ignored;
//  - inside a move, keys and the value of "Type" are matched exactly; unknown keys are ignored;
//  - float = a JSON number that fits a 32-bit float; integer = a JSON number with a whole value
//    that fits a 32-bit signed integer; bool = true/false; text = a JSON string (null or absent
//    text reads as empty);
//  - an absent required number or bool, or a value of the wrong kind, fails the file.
// A file yields all its moves or none. Every failure names the file, the move's index in the
// file (counted from 0) and the key, so a designer can find it.
//
// The reader needs no scene objects: the loader, the `rimrider level check` tool and the fuzz
// target all use it. What each "Type" reads is its row's reader in the move table (MoveKinds.h).
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "fight/MoveKinds.h"
#include "fight/MoveRecords.h"

namespace rr {

/// Where and why a level script failed to read.
struct MoveReadError {
  std::string file;      // the file's name as given to the reader
  int moveIndex = -1;    // index of the move in "Moves", -1 for the file as a whole
  std::string moveType;  // the move's "Type" when known
  std::string key;       // the key at fault, empty when none applies
  std::string message;   // what is wrong
  size_t line = 0;       // where in the file: the key at fault, or the move when the key is
  size_t column = 0;     // missing (1-based; 0 when not known)

  /// One line for logs and the level tool:
  /// "phase0.json: line 12, column 5: move 3 (DoomLine), key "Speed": ...".
  std::string ToString() const;
};

/// Thrown by MoveConverter::ReadJson; carries the location.
class MoveReadException : public std::runtime_error {
 public:
  explicit MoveReadException(MoveReadError e) : std::runtime_error(e.ToString()), error(std::move(e)) {}
  MoveReadError error;
};

/// The converter applied to every element of "Moves".
class MoveConverter {
 public:
  /// True for MoveObj and every record type derived from it.
  template <class T>
  static constexpr bool CanConvert() {
    return std::is_base_of_v<JsonObjects::MoveObj, T>;
  }

  /// Reads one move object into its record. Throws MoveReadException when the move has no
  /// "Type", a type that is not one of the 36 (after logging "Missing reference in
  /// MoveConverter"), a missing required key or a value of the wrong kind.
  static std::unique_ptr<JsonObjects::MoveObj> ReadJson(const nlohmann::json& move, const std::string& file,
                                                        int moveIndex);

  /// Level files are never written by the game: always throws std::logic_error("not implemented").
  [[noreturn]] static void WriteJson(const JsonObjects::MoveObj& move);
};

/// Reads the whole text of one level script. On failure returns nullopt and fills `error`.
std::optional<JsonObjects::MoveListObj> ReadMoveList(std::string_view text, const std::string& file,
                                                     MoveReadError* error = nullptr);

/// Reads a level script from disk; messages name it `shownName`, or the path as given when empty.
std::optional<JsonObjects::MoveListObj> ReadMoveListFile(const std::string& path, MoveReadError* error = nullptr,
                                                         const std::string& shownName = "");

}  // namespace rr
