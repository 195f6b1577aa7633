// TemplateValues: one attack family's tunable template values file under assets/enemies/, read
// through JsonFile. The file is an object of entries (one per class, "comet", "missile", ...),
// each an object of values. Each read names the entry and key it wants, with the range it
// accepts, and writes only a good value: an unreadable file, a missing entry or key, or a value
// of the wrong kind or out of range logs a warning naming the file and the value and keeps the
// built-in default.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/tween/AnimationCurve.h"

namespace rr {

class TemplateValues {
 public:
  /// Reads `path` (warns and holds nothing when it cannot be read).
  static TemplateValues Load(const std::string& path);
  /// Values from JSON text named `file` in messages (tests).
  static TemplateValues Parse(const std::string& text, const std::string& file);

  void Number(const char* entry, const char* key, float lo, float hi, float& out) const;
  void Flag(const char* entry, const char* key, bool& out) const;
  /// An array of keys {"time", "value", "inTangent", "outTangent"} (tangents 0 when left out),
  /// at least one key, times strictly rising.
  void Curve(const char* entry, const char* key, AnimationCurve& out) const;

  const std::string& file() const { return _file; }

 private:
  const nlohmann::json* Value(const char* entry, const char* key) const;
  void Refuse(const char* entry, const char* key, const std::string& why) const;
  std::string _file;
  nlohmann::json _doc;  // null when the file could not be read
};

}  // namespace rr
