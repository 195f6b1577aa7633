#include "enemies/orbiters/OrbiterTuning.h"

#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

namespace {

void ReadPositive(const nlohmann::json& j, const std::string& file, const char* key, float& out) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  if (!v.is_number() || v.get<float>() <= 0) {
    Log::Warning(Format("{0}: {1} must be a positive number, not {2}; keeping {3}", file, key, v.dump(), out));
    return;
  }
  out = v.get<float>();
}

}  // namespace

OrbiterTuning OrbiterTuning::Load(const std::string& path) {
  OrbiterTuning t;
  JsonError error;
  auto j = JsonFile::Read(path, &error);
  if (!j || !j->is_object()) {
    Log::Warning(j ? path + ": not an object; orbiters keep their defaults" : error.ToString());
    return t;
  }
  ReadPositive(*j, path, "hpPerSegment", t.hpPerSegment);
  ReadPositive(*j, path, "maxSegmentDistance", t.maxSegmentDistance);
  ReadPositive(*j, path, "minSegmentDistance", t.minSegmentDistance);
  ReadPositive(*j, path, "areaLength", t.areaLength);
  if (j->contains("scaleShield")) {
    if ((*j)["scaleShield"].is_boolean()) t.scaleShield = (*j)["scaleShield"].get<bool>();
    else Log::Warning(Format("{0}: scaleShield must be true or false, not {1}", path, (*j)["scaleShield"].dump()));
  }
  return t;
}

const OrbiterTuning& OrbiterTuning::Authored() {
  static const OrbiterTuning t = Load(Paths::Asset("enemies/orbiters.json"));
  return t;
}

}  // namespace rr
