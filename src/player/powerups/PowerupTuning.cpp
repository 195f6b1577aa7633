/*
 * Fills the power-ups' shared settings from a JSON file, starting from the struct's defaults. Each
 * read gets the matching field as its output, so a key that yields no value leaves the default
 * standing.
 */
#include "player/powerups/PowerupTuning.h"

#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"

namespace rr::Powerups {

namespace {
constexpr float kMost = 10000;  // seconds, degrees per second (squared): far beyond any design
}  // namespace

PowerupTuning PowerupTuning::Load(const std::string& path) {
  PowerupTuning t;
  const TuningFile f = TuningFile::Load(path);
  f.Number("", "inactiveTimeToDespawn", 0, kMost, t.inactiveTimeToDespawn);
  f.Number("", "outlineRotationSpeedInactive", 0, kMost, t.outlineRotationSpeedInactive);
  f.Number("", "outlineRotationSpeedActive", 0, kMost, t.outlineRotationSpeedActive);
  f.Number("", "outlineRotationAcceleration", 0, kMost, t.outlineRotationAcceleration);
  f.Number("", "iconRotationSpeed", 0, kMost, t.iconRotationSpeed);
  f.Number("", "healOutlineRotationSpeed", 0, kMost, t.healOutlineRotationSpeed);
  f.Flag("", "shouldTeleport", t.shouldTeleport);
  return t;
}

// The function-local static loads on the first call; later edits to the file have no effect until
// the program restarts.
const PowerupTuning& PowerupTuning::Authored() {
  static const PowerupTuning t = Load(Paths::Asset("player/powerups.json"));
  return t;
}

}  // namespace rr::Powerups
