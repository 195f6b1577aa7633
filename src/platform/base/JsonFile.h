// JsonFile: the one way JSON text is read, for every data file and tool.
//
// It owns the rules every reader shares: the file is read through Files (a regular file within
// the size cap), a key written twice in one object is an error rather than the last one silently
// winning, and failures are plain sentences with the file, line and column ("FILE: line L,
// column C: message") that quote at most kQuoteChars characters of the input. Objects of an
// ordered_json keep their keys in file order; building one is linear in its size.
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// Where and why JSON text could not be read.
struct JsonError {
  std::string file;      // the file as named to the reader
  size_t line = 0;       // 1-based; 0 when the failure is not at a place in the text
  size_t column = 0;     // 1-based, in bytes
  std::string message;   // what is wrong, in plain words
  bool missing = false;  // the file does not exist

  /// "line L, column C: message" (or just the message when there is no place).
  std::string Detail() const;
  /// "FILE: line L, column C: message".
  std::string ToString() const;
};

/// Where each key of a document's root object starts in its text (1-based line and column), so
/// that a message about a value can point at it.
struct JsonPlace {
  size_t line = 0;
  size_t column = 0;
};
using KeyPlaces = std::map<std::string, JsonPlace>;

/// One step of a path into a document: a key of an object, or (index >= 0) an element of an array.
struct JsonPathStep {
  std::string key;
  long index = -1;
};

namespace JsonFile {

/// The most characters of input an error message quotes.
inline constexpr size_t kQuoteChars = 80;

/// `text` cut to kQuoteChars characters (whole UTF-8 sequences), with "…" when cut.
std::string Quote(std::string_view text);

/// Parses `text` (named `file` in messages).
std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, JsonError* error = nullptr);
/// Parses `text` and fills `places` with where each key of the root object starts.
std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file, JsonError* error,
                                    KeyPlaces* places);
std::optional<nlohmann::ordered_json> ParseOrdered(std::string_view text, const std::string& file,
                                                   JsonError* error = nullptr);
/// "FILE: line L, column C: key "K"", where `places` puts the key of the root object, or
/// "FILE: key "K"" for a key the text does not have: the start of a message about its value.
std::string KeyAt(const std::string& file, const KeyPlaces& places, const std::string& key);

/// Where the value at `path` is in `text`: the start of its key when the last step is a key,
/// else the start of the value. nullopt when the text has no such value (or is not JSON up to
/// it). For messages about a value found bad after parsing: it parses the text again.
std::optional<JsonPlace> Locate(std::string_view text, const std::vector<JsonPathStep>& path);

/// Reads and parses the file at `path`.
std::optional<nlohmann::json> Read(const std::string& path, JsonError* error = nullptr);
std::optional<nlohmann::ordered_json> ReadOrdered(const std::string& path, JsonError* error = nullptr);

}  // namespace JsonFile
}  // namespace rr
