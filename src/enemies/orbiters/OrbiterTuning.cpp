#include "enemies/orbiters/OrbiterTuning.h"

#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"

namespace rr {

namespace {
// Every orbiter value is a size or an amount above zero.
constexpr float kLeast = 0.001f;  // hit points or world units
constexpr float kMost = 10000;    // hit points or world units: far beyond any design
}  // namespace

OrbiterTuning OrbiterTuning::Load(const std::string& path) {
  OrbiterTuning t;
  const TuningFile f = TuningFile::Load(path);
  f.Number("", "hpPerSegment", kLeast, kMost, t.hpPerSegment);
  f.Number("", "maxSegmentDistance", kLeast, kMost, t.maxSegmentDistance);
  f.Number("", "minSegmentDistance", kLeast, kMost, t.minSegmentDistance);
  f.Number("", "areaLength", kLeast, kMost, t.areaLength);
  f.Flag("", "scaleShield", t.scaleShield);
  return t;
}

const OrbiterTuning& OrbiterTuning::Authored() {
  static const OrbiterTuning t = Load(Paths::Asset("enemies/orbiters.json"));
  return t;
}

}  // namespace rr
