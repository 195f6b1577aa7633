/*
 * Reads the slice and block values from a JSON file into a struct that starts out with its
 * defaults, giving each value its own allowed range, and shares one loaded copy through Get.
 */
#include "enemies/slices/SlicesTuning.h"

#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"

namespace rr {

namespace {
constexpr const char* kFile = "enemies/slices.json";
constexpr float kMaxSeconds = 60;  // seconds: far beyond any design
constexpr float kMaxUnits = 100;   // world units
}  // namespace

SlicesTuning SlicesTuning::Load(const std::string& path) {
  SlicesTuning t;
  const TuningFile f = TuningFile::Load(path);
  f.Number("triangleController", "delay", 0, kMaxSeconds, t.delay);
  f.Number("triangleController", "rotationAmount", -360, 360, t.rotationAmount);
  f.Number("triangle", "collisionActivationDelay", 0, kMaxSeconds, t.collisionActivationDelay);
  f.Number("triangle", "flashTime", 0, kMaxSeconds, t.flashTime);
  f.Number("triangle", "fadeTime", 0, kMaxSeconds, t.fadeTime);
  f.Number("triangle", "activeTime", 0, kMaxSeconds, t.activeTime);
  f.Number("triangle", "shakeStr", 0, kMaxUnits, t.shakeStr);
  f.Number("triangle", "shakeRng", 0, 180, t.shakeRng);
  // The lower bound keeps a slice from shrinking to nothing.
  f.Number("triangle", "sliceLength", 0.1f, kMaxUnits, t.sliceLength);
  // An opening of 0 or 180 degrees would flatten the triangle, so both ends are kept out.
  f.Number("triangle", "sliceAngle", 1, 179, t.sliceAngle);
  f.Number("squaredOff", "blockSize", 0.1f, kMaxUnits, t.blockSize);
  return t;
}

const SlicesTuning& SlicesTuning::Get() {
  // Initialised on the first call only; later changes to the file are not picked up while the
  // program runs.
  static const SlicesTuning tuning = Load(Paths::Asset(kFile));
  return tuning;
}

}  // namespace rr
