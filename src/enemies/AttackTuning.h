// AttackTuning: the tunable template values of one attack family, read from its data file
// (assets/enemies/<family>.json): an object of entries, each an object of numbers. A value
// that is missing keeps its default silently; one that is not a number within its range logs
// a warning naming the file, the entry and the value, and keeps the default. A file that
// cannot be read logs one warning and every value keeps its default.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace rr {

class AttackTuning {
 public:
  /// Reads `relative` under the assets folder ("enemies/bombs.json").
  static AttackTuning Load(const std::string& relative);
  /// Reads the file at `path` as it is named.
  static AttackTuning LoadPath(const std::string& path);

  /// entry.key when it is a number in [lo, hi]; `fallback` otherwise.
  float Number(const std::string& entry, const std::string& key, float fallback, float lo, float hi) const;

 private:
  std::string _file;
  nlohmann::json _doc = nlohmann::json::object();
};

}  // namespace rr
