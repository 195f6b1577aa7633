// MoveKeys: the keys of one move object, as a record reader of the move table sees them.
//
// Each reader (a row of MoveKinds.h) fills its record with `k.F/I/B/T(key)` for required keys
// and `k.F/I/B(key, default)` for optional ones; every failure is thrown as a
// MoveReadException carrying the file, the move's index, its type and the key. The matching
// rules are those of MoveConverter.h. Only the converter makes these.
//
// The members are defined in MoveConverter.cpp, the one place the readers are called from, so
// that they inline into every reader there (one call per key read otherwise).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Math.h"

namespace rr {

class MoveKeys {
 public:
  MoveKeys(const nlohmann::json& move, const std::string& file, int index);

  /// Required number (float), whole number (int), bool; absent or of the wrong kind fails.
  float F(const char* key) const;
  int I(const char* key) const;
  bool B(const char* key) const;
  /// Optional: `fallback` when absent; a value of the wrong kind still fails.
  float F(const char* key, float fallback) const;
  int I(const char* key, int fallback) const;
  bool B(const char* key, bool fallback) const;
  /// Required text: absent (or null) reads as empty, not as an error.
  std::string T(const char* key) const;
  /// Optional list of points {"X": .., "Y": ..}; absent or null leaves `out` empty.
  void Points(const char* key, std::vector<Vector2>& out) const;
  /// True when the move has the key at all (whatever its value).
  bool Has(const char* key) const;

  /// Throws the located failure for `key` (empty: the move as a whole).
  [[noreturn]] void Fail(std::string_view key, std::string message) const;
  /// The move's "Type", named in every failure once known.
  void SetType(std::string_view type) { _type = type; }
  /// The value of `key`, or null when absent.
  const nlohmann::json* Find(const char* key) const;

 private:
  template <class V, class Conv>
  V Required(const char* key, const char* kind, Conv conv) const;
  template <class V, class Conv>
  V Optional(const char* key, V fallback, Conv conv) const;

  const nlohmann::json& _obj;
  const std::string& _file;
  int _index;
  std::string_view _type;
};

}  // namespace rr
