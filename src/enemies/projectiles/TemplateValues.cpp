/*
 * Reads typed, checked values out of a JSON document and leaves the caller's variable untouched
 * when a value is not acceptable. Load and Parse fill the document; Number, Flag and Curve each
 * find their entry through Value, check its kind and write it out last. Refuse words the warnings
 * about single values.
 */
#include "enemies/projectiles/TemplateValues.h"

#include <cmath>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

namespace rr {

using nlohmann::json;

TemplateValues TemplateValues::Load(const std::string& path) {
  TemplateValues v;
  v._file = path;
  JsonError error;
  if (std::optional<json> doc = JsonFile::Read(path, &error)) {
    // A valid document that is not an object, such as an array, is dropped too, so `_doc` is
    // either null or an object.
    if (doc->is_object()) v._doc = std::move(*doc);
    else Log::Warning(path + ": expected an object of entries; keeping the built-in values");
  } else {
    Log::Warning(error.ToString() + "; keeping the built-in values");
  }
  return v;
}

TemplateValues TemplateValues::Parse(const std::string& text, const std::string& file) {
  TemplateValues v;
  v._file = file;
  JsonError error;
  if (std::optional<json> doc = JsonFile::Parse(text, file, &error)) {
    if (doc->is_object()) v._doc = std::move(*doc);
    else Log::Warning(file + ": expected an object of entries; keeping the built-in values");
  } else {
    Log::Warning(error.ToString() + "; keeping the built-in values");
  }
  return v;
}

// The returned pointer leads into `_doc`, so it must not outlive this object. Null means the
// caller keeps its default.
const json* TemplateValues::Value(const char* entry, const char* key) const {
  // Silent, because loading has already warned: a broken file gives one warning, not one for each
  // value asked for.
  if (!_doc.is_object()) return nullptr;
  auto e = _doc.find(entry);
  if (e == _doc.end() || !e->is_object()) {
    Refuse(entry, key, "missing");
    return nullptr;
  }
  auto k = e->find(key);
  if (k == e->end()) {
    Refuse(entry, key, "missing");
    return nullptr;
  }
  return &*k;
}

void TemplateValues::Refuse(const char* entry, const char* key, const std::string& why) const {
  Log::Warning(_file + ": \"" + entry + "." + key + "\": " + why + "; keeping the built-in value");
}

void TemplateValues::Number(const char* entry, const char* key, float lo, float hi, float& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  // The kind must be tested first, since get<double>() throws on a string. Both ends of the range
  // are accepted.
  if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi) {
    Refuse(entry, key, "expected a number from " + FloatToString(lo) + " to " + FloatToString(hi) + ", got " +
                           JsonFile::Quote(v->dump()));
    return;
  }
  out = static_cast<float>(v->get<double>());
}

void TemplateValues::Flag(const char* entry, const char* key, bool& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  // Numbers do not stand in for flags: 0 and 1 are refused.
  if (!v->is_boolean()) {
    Refuse(entry, key, "expected true or false, got " + JsonFile::Quote(v->dump()));
    return;
  }
  out = v->get<bool>();
}

void TemplateValues::Curve(const char* entry, const char* key, AnimationCurve& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  if (!v->is_array() || v->empty()) {
    Refuse(entry, key, "expected an array of curve keys, got " + JsonFile::Quote(v->dump()));
    return;
  }
  // Keys gather in a local list and `out` is assigned after the last one passes, so a single bad
  // key keeps the whole default curve rather than half of a new one.
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < v->size(); ++i) {
    const json& k = (*v)[i];
    auto field = [&](const char* name, bool required, float& into) {
      if (!k.is_object()) return false;
      auto it = k.find(name);
      // A missing optional field counts as good and leaves `into` as CurveKey set it; a field that
      // is present must still be a finite number.
      if (it == k.end()) return !required;
      if (!it->is_number() || !std::isfinite(it->get<double>())) return false;
      into = static_cast<float>(it->get<double>());
      return true;
    };
    CurveKey ck;
    if (!field("time", true, ck.time) || !field("value", true, ck.value) || !field("inTangent", false, ck.inTangent) ||
        !field("outTangent", false, ck.outTangent)) {
      Refuse(entry, key, "key " + std::to_string(i) + ": expected {\"time\", \"value\"} numbers, got " +
                             JsonFile::Quote(k.dump()));
      return;
    }
    // Equal times are refused as well: with times 0, 0.5, 0.5 the key at index 2 fails.
    if (!keys.empty() && ck.time <= keys.back().time) {
      Refuse(entry, key, "key " + std::to_string(i) + ": times must rise, got " + JsonFile::Quote(k.dump()));
      return;
    }
    keys.push_back(ck);
  }
  out = AnimationCurve(std::move(keys));
}

}  // namespace rr
