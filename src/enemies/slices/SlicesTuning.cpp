#include "enemies/slices/SlicesTuning.h"

#include <cmath>

#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/slices.json";
constexpr double kMaxSeconds = 60;  // seconds: far beyond any design
constexpr double kMaxUnits = 100;   // world units
}  // namespace

SlicesTuning SlicesTuning::Load(const std::string& path) {
  SlicesTuning t;
  JsonError error;
  std::optional<nlohmann::json> doc = JsonFile::Read(path, &error);
  if (!doc || !doc->is_object()) {
    Log::Warning(doc ? path + ": expected an object of slice values; the defaults are used"
                     : error.ToString() + "; the slice defaults are used");
    return t;
  }
  // `section`.`key` into `out` when present and a number within [lo, hi]; a warning otherwise.
  auto read = [&](const char* section, const char* key, double lo, double hi, float& out) {
    std::string name = std::string(section) + "." + key;
    auto s = doc->find(section);
    if (s == doc->end() || !s->is_object() || !s->contains(key)) {
      Log::Warning(path + ": \"" + name + "\" is missing; the default " + std::to_string(out) + " is kept");
      return;
    }
    const nlohmann::json& v = (*s)[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
      Log::Warning(path + ": \"" + name + "\" = " + v.dump() + " is not a number from " + std::to_string(lo) +
                   " to " + std::to_string(hi) + "; the default " + std::to_string(out) + " is kept");
      return;
    }
    out = v.get<float>();
  };
  read("triangleController", "delay", 0, kMaxSeconds, t.delay);
  read("triangleController", "rotationAmount", -360, 360, t.rotationAmount);
  read("triangle", "collisionActivationDelay", 0, kMaxSeconds, t.collisionActivationDelay);
  read("triangle", "flashTime", 0, kMaxSeconds, t.flashTime);
  read("triangle", "fadeTime", 0, kMaxSeconds, t.fadeTime);
  read("triangle", "activeTime", 0, kMaxSeconds, t.activeTime);
  read("triangle", "shakeStr", 0, kMaxUnits, t.shakeStr);
  read("triangle", "shakeRng", 0, 180, t.shakeRng);
  read("triangle", "sliceLength", 0.1, kMaxUnits, t.sliceLength);
  read("triangle", "sliceAngle", 1, 179, t.sliceAngle);
  read("squaredOff", "blockSize", 0.1, kMaxUnits, t.blockSize);
  return t;
}

const SlicesTuning& SlicesTuning::Get() {
  static const SlicesTuning tuning = Load(Paths::Asset(kFile));
  return tuning;
}

}  // namespace rr
