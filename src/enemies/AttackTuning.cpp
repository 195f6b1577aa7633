/*
 * Loads a tuning file once and answers lookups from the parsed document. Load resolves an asset
 * path and LoadPath does the reading; Number then checks the requested value at each call, so a
 * bad value is logged again whenever it is asked for.
 */
#include "enemies/AttackTuning.h"

#include <cmath>

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

AttackTuning AttackTuning::Load(const std::string& relative) { return LoadPath(Paths::Asset(relative)); }

AttackTuning AttackTuning::LoadPath(const std::string& path) {
  AttackTuning t;
  t._file = path;
  JsonError error;
  auto doc = JsonFile::Read(path, &error);
  if (!doc) {
    Log::Warning(error.ToString() + ": the attack templates keep their defaults");
  } else if (!doc->is_object()) {
    Log::Warning(path + ": expected an object of entries; the attack templates keep their defaults");
  } else {
    // Only an object is stored. After a failure _doc stays the empty object it started as, so
    // lookups in Number find nothing and return their fallback.
    t._doc = std::move(*doc);
  }
  return t;
}

float AttackTuning::Number(const std::string& entry, const std::string& key, float fallback, float lo,
                           float hi) const {
  auto e = _doc.find(entry);
  if (e == _doc.end()) return fallback;
  if (!e->is_object()) {
    Log::Warning(_file + ": entry \"" + entry + "\" is not an object: " + JsonFile::Quote(e->dump()));
    return fallback;
  }
  auto v = e->find(key);
  if (v == e->end()) return fallback;
  // The type test has to come first, because get<double> throws on a value such as a string. Both
  // bounds are allowed values.
  if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi) {
    Log::Warning(_file + ": " + entry + "." + key + " = " + JsonFile::Quote(v->dump()) + " is not a number from " +
                 std::to_string(lo) + " to " + std::to_string(hi) + "; keeping " + std::to_string(fallback));
    return fallback;
  }
  return static_cast<float>(v->get<double>());
}

}  // namespace rr
