// TuningFile: one file of values that designers tune (sizes, timings, flags, curves), read
// through JsonFile. The file is an object of entries, each an object of values
// ({"comet": {"radius": 1.1}}), or a flat object of values; a read with an empty entry ("")
// looks at the top level. Each read names the entry and key it wants and the range it accepts,
// and writes only a good value, so the caller's default stands for anything else.
//
// One rule for every read:
// - a missing entry or key keeps the default quietly: a file holds only what it changes;
// - a value that is there but of the wrong kind or out of range logs one warning and keeps the
//   default, always in the form
//     FILE: "entry.key" = VALUE is not WHAT; keeping DEFAULT
//   ("key" alone at the top level; VALUE as JsonFile::Quote cuts it);
// - an entry that is not an object is warned the same way once, and its keys keep their defaults;
// - a file that cannot be read, or is not an object, logs one warning when loaded; every read
//   then keeps its default quietly.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

#include "platform/base/Math.h"
#include "platform/tween/AnimationCurve.h"

namespace rr {

class TuningFile {
 public:
  /// Reads the file at `path` (one warning, and nothing held, when it cannot be used).
  static TuningFile Load(const std::string& path);
  /// Values from JSON text named `file` in messages (tests).
  static TuningFile Parse(const std::string& text, const std::string& file);

  /// A finite number in [lo, hi].
  void Number(const std::string& entry, const std::string& key, float lo, float hi, float& out) const;
  /// The same, returned: `fallback` when missing or refused.
  float NumberOr(const std::string& entry, const std::string& key, float fallback, float lo, float hi) const;
  /// A whole number in [lo, hi].
  void Whole(const std::string& entry, const std::string& key, int lo, int hi, int& out) const;
  /// [x, y], both finite numbers in [lo, hi].
  void Pair(const std::string& entry, const std::string& key, float lo, float hi, Vector2& out) const;
  /// true or false.
  void Flag(const std::string& entry, const std::string& key, bool& out) const;
  /// A list of at least one key with times strictly rising, either all key objects
  /// {"time", "value", "inTangent", "outTangent"} (tangents 0 when left out), or all
  /// [time, value] points joined by straight lines.
  void Curve(const std::string& entry, const std::string& key, AnimationCurve& out) const;

  const std::string& file() const { return _file; }

 private:
  /// Holds `doc` when it is an object; warns with `failure` (or that it is not one) otherwise.
  static TuningFile From(std::optional<nlohmann::json> doc, const std::string& file, const std::string& failure);
  const nlohmann::json* Value(const std::string& entry, const std::string& key) const;
  void Refuse(const std::string& entry, const std::string& key, const nlohmann::json& value,
              const std::string& what, const std::string& kept) const;

  std::string _file;
  nlohmann::json _doc;                            // null when the file could not be used
  mutable std::set<std::string> _refusedEntries;  // entries already warned as not objects
};

}  // namespace rr
