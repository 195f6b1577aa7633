/*
 * Reads typed tuning values out of a parsed JSON document and leaves the caller's variable alone
 * unless the value passes its checks. Load and Parse both end in From, which keeps the document
 * only if it is an object. Each typed read then finds its value through Value, checks it, and
 * either assigns it or reports it through Refuse. The caller must therefore put the default in the
 * output variable before the read, as the warning also quotes it.
 */
#include "platform/base/TuningFile.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"

namespace rr {

using nlohmann::json;

namespace {

/// `v` as a finite number into `out`; false for anything else.
bool Finite(const json& v, double& out) {
  // Accepts whole and fractional numbers alike. On a non-finite number out has already been
  // written, so callers pass a local and copy it after all checks.
  if (!v.is_number()) return false;
  out = v.get<double>();
  return std::isfinite(out);
}

/// "entry.key", or the one that is not empty.
std::string Name(const std::string& entry, const std::string& key) {
  // "comet" and "radius" give "comet.radius"; Value passes an empty key to name an entry as a
  // whole.
  if (entry.empty()) return key;
  if (key.empty()) return entry;
  return entry + "." + key;
}

std::string Range(float lo, float hi) { return "from " + FloatToString(lo) + " to " + FloatToString(hi); }

}  // namespace

TuningFile TuningFile::From(std::optional<json> doc, const std::string& file, const std::string& failure) {
  TuningFile t;
  t._file = file;
  // The failure text is used just when there is no document. In both warning cases _doc stays
  // null, which makes Value return nullptr for each later read.
  if (!doc) Log::Warning(failure + "; keeping every default");
  else if (!doc->is_object()) Log::Warning(file + ": not an object of values; keeping every default");
  else t._doc = std::move(*doc);
  return t;
}

TuningFile TuningFile::Load(const std::string& path) {
  JsonError error;
  std::optional<json> doc = JsonFile::Read(path, &error);
  return From(std::move(doc), path, error.ToString());
}

TuningFile TuningFile::Parse(const std::string& text, const std::string& file) {
  JsonError error;
  std::optional<json> doc = JsonFile::Parse(text, file, &error);
  return From(std::move(doc), file, error.ToString());
}

// Returns nullptr for "keep the default", whether the value is missing or its entry was refused.
// The pointer leads into _doc, so it holds only while this TuningFile lives and is not reassigned.
const json* TuningFile::Value(const std::string& entry, const std::string& key) const {
  if (!_doc.is_object()) return nullptr;
  const json* scope = &_doc;
  if (!entry.empty()) {
    auto e = _doc.find(entry);
    if (e == _doc.end()) return nullptr;
    if (!e->is_object()) {
      // insert().second is true just the first time a name goes in. With {"comet": 5}, reading
      // three keys of "comet" warns once, not three times.
      if (_refusedEntries.insert(entry).second) Refuse(entry, "", *e, "an object of values", "its defaults");
      return nullptr;
    }
    scope = &*e;
  }
  auto k = scope->find(key);
  return k == scope->end() ? nullptr : &*k;
}

void TuningFile::Refuse(const std::string& entry, const std::string& key, const json& value, const std::string& what,
                        const std::string& kept) const {
  Log::Warning(_file + ": \"" + Name(entry, key) + "\" = " + JsonFile::Quote(value.dump()) + " is not " + what +
               "; keeping " + kept);
}

void TuningFile::Number(const std::string& entry, const std::string& key, float lo, float hi, float& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  double d = 0;
  // The range is checked on the double, before narrowing, so a huge value such as 1e300 is refused
  // rather than cast to a float that can't hold it. Both bounds are accepted.
  if (!Finite(*v, d) || d < lo || d > hi) {
    Refuse(entry, key, *v, "a number " + Range(lo, hi), FloatToString(out));
    return;
  }
  out = static_cast<float>(d);
}

float TuningFile::NumberOr(const std::string& entry, const std::string& key, float fallback, float lo,
                           float hi) const {
  // fallback is this function's own copy: it gives Number the default to quote and receives the
  // result, so the caller's value is untouched.
  Number(entry, key, lo, hi, fallback);
  return fallback;
}

void TuningFile::Whole(const std::string& entry, const std::string& key, int lo, int hi, int& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  // A number written as 3.0 is refused, because the JSON library stores it as floating point. The
  // unsigned test catches values too big for int64_t: 18446744073709551615 would read as -1 and
  // slip through a range of -1 to 10.
  if (!v->is_number_integer() || v->get<int64_t>() < lo || v->get<int64_t>() > hi ||
      (v->is_number_unsigned() && v->get<uint64_t>() > static_cast<uint64_t>(hi))) {
    Refuse(entry, key, *v, "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), std::to_string(out));
    return;
  }
  out = static_cast<int>(v->get<int64_t>());
}

void TuningFile::Pair(const std::string& entry, const std::string& key, float lo, float hi, Vector2& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  double x = 0, y = 0;
  // The order matters: the array and size tests come first, so the elements are indexed only when
  // there are exactly two. One bad number refuses the whole pair, so x and y don't mix file and
  // default values.
  if (!v->is_array() || v->size() != 2 || !Finite((*v)[0], x) || !Finite((*v)[1], y) || x < lo || x > hi || y < lo ||
      y > hi) {
    Refuse(entry, key, *v, "a pair [x, y] of numbers " + Range(lo, hi),
           "[" + FloatToString(out.x) + ", " + FloatToString(out.y) + "]");
    return;
  }
  out = {static_cast<float>(x), static_cast<float>(y)};
}

void TuningFile::Flag(const std::string& entry, const std::string& key, bool& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  if (!v->is_boolean()) {
    Refuse(entry, key, *v, "true or false", out ? "true" : "false");
    return;
  }
  out = v->get<bool>();
}

void TuningFile::Curve(const std::string& entry, const std::string& key, AnimationCurve& out) const {
  const json* v = Value(entry, key);
  if (!v) return;
  const std::string what = "a list of curve keys";
  const std::string kept = "the default curve";
  // An empty list is refused here because the code below looks at the first element.
  if (!v->is_array() || v->empty()) {
    Refuse(entry, key, *v, what, kept);
    return;
  }
  // The first key decides the form for the whole list; a later key of the other form fails its
  // check and refuses the curve.
  const bool points = (*v)[0].is_array();  // [time, value] pairs joined by straight lines
  std::vector<CurveKey> keys;
  std::vector<Vector2> line;
  for (size_t i = 0; i < v->size(); ++i) {
    const json& k = (*v)[i];
    CurveKey ck;
    bool ok = false;
    if (points) {
      double t = 0, value = 0;
      ok = k.is_array() && k.size() == 2 && Finite(k[0], t) && Finite(k[1], value);
      ck.time = static_cast<float>(t);
      ck.value = static_cast<float>(value);
    } else if (k.is_object()) {
      // Reads one number of a key object. A missing optional field succeeds and leaves the
      // CurveKey's initial value, but one that is present and not a finite number fails, even if
      // optional.
      auto field = [&](const char* name, bool required, float& into) {
        auto it = k.find(name);
        if (it == k.end()) return !required;
        double d = 0;
        if (!Finite(*it, d)) return false;
        into = static_cast<float>(d);
        return true;
      };
      ok = field("time", true, ck.time) && field("value", true, ck.value) && field("inTangent", false, ck.inTangent) &&
           field("outTangent", false, ck.outTangent);
    }
    // One bad key drops the whole curve rather than just that key. Positions in the message count
    // from 0.
    if (!ok) {
      Refuse(entry, key, *v,
             what + " (key " + std::to_string(i) + " is not " +
                 (points ? "[time, value]" : "{\"time\", \"value\"} numbers") + ")",
             kept);
      return;
    }
    // Compared after narrowing to float, so two times that differ only beyond float precision
    // count as equal and are refused. Times 0, 0.5, 0.5 fail at key 2.
    if (!keys.empty() && ck.time <= keys.back().time) {
      Refuse(entry, key, *v, what + " (key " + std::to_string(i) + " does not come after the one before)", kept);
      return;
    }
    keys.push_back(ck);
    line.push_back({ck.time, ck.value});
  }
  // Assigned only once every key has passed, so a refused curve leaves out whole. Both lists were
  // filled in step; the form decides which is used, and only key objects carry tangents.
  out = points ? AnimationCurve::Linear(line) : AnimationCurve(std::move(keys));
}

}  // namespace rr
