#include "player/powerups/PowerupTuning.h"

#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr::Powerups {

namespace {

void ReadNumber(const nlohmann::json& j, const std::string& file, const char* key, float& out) {
  if (!j.contains(key)) return;
  const auto& v = j[key];
  if (!v.is_number() || v.get<float>() < 0) {
    Log::Warning(Format("{0}: {1} must be a number of at least 0, not {2}; keeping {3}", file, key, v.dump(), out));
    return;
  }
  out = v.get<float>();
}

}  // namespace

PowerupTuning PowerupTuning::Load(const std::string& path) {
  PowerupTuning t;
  JsonError error;
  auto j = JsonFile::Read(path, &error);
  if (!j || !j->is_object()) {
    Log::Warning(j ? path + ": not an object; power-ups keep their defaults" : error.ToString());
    return t;
  }
  ReadNumber(*j, path, "inactiveTimeToDespawn", t.inactiveTimeToDespawn);
  ReadNumber(*j, path, "outlineRotationSpeedInactive", t.outlineRotationSpeedInactive);
  ReadNumber(*j, path, "outlineRotationSpeedActive", t.outlineRotationSpeedActive);
  ReadNumber(*j, path, "outlineRotationAcceleration", t.outlineRotationAcceleration);
  ReadNumber(*j, path, "iconRotationSpeed", t.iconRotationSpeed);
  ReadNumber(*j, path, "healOutlineRotationSpeed", t.healOutlineRotationSpeed);
  if (j->contains("shouldTeleport")) {
    if ((*j)["shouldTeleport"].is_boolean()) t.shouldTeleport = (*j)["shouldTeleport"].get<bool>();
    else Log::Warning(Format("{0}: shouldTeleport must be true or false, not {1}", path, (*j)["shouldTeleport"].dump()));
  }
  return t;
}

const PowerupTuning& PowerupTuning::Authored() {
  static const PowerupTuning t = Load(Paths::Asset("player/powerups.json"));
  return t;
}

}  // namespace rr::Powerups
