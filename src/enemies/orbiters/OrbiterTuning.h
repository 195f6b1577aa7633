// OrbiterTuning: the orbiters' template values that designers tune (assets/enemies/orbiters.json):
// the HP pips, the length of an orbiter's area and whether the shield bubble shrinks with the
// shield orbiter's health. Read once; a broken value logs a warning naming file and key and
// keeps its default.
#pragma once

#include <string>

namespace rr {

struct OrbiterTuning {
  float hpPerSegment = 10;          // hit points one pip stands for
  float maxSegmentDistance = 0.9f;  // world units from the orbiter to a full pip
  float minSegmentDistance = 0.35f; // ... and to a pip whose share of HP is empty
  float areaLength = 14;            // world units of the area's boundary lines
  bool scaleShield = true;          // the bubble follows the shield orbiter's health

  /// The values of `path`, defaults for what is missing or broken.
  static OrbiterTuning Load(const std::string& path);
  /// The authored file under assets/, read on first use.
  static const OrbiterTuning& Authored();
};

}  // namespace rr
