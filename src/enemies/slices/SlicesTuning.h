// SlicesTuning: the authored values of the triangle slices and the squared-off blocks, read
// once from assets/enemies/slices.json through TuningFile: a missing value keeps its default, a
// broken one is warned and keeps it too, so a broken file never stops a fight.
#pragma once

#include <string>

namespace rr {

struct SlicesTuning {
  // Triangle controller
  float delay = 1.0f;            // seconds between slices when the move asks for a delay
  float rotationAmount = 30.0f;  // degrees between neighbouring slices
  // Triangle slice
  float collisionActivationDelay = 0.12f;  // seconds from the start of the shake to the collider
  float flashTime = 1.0f;                  // seconds of warning blink before it is dangerous
  float fadeTime = 0.25f;                  // seconds of the final fade
  float activeTime = 1.0f;                 // seconds of the dangerous shake
  float shakeStr = 1.0f;                   // world units of shake
  float shakeRng = 5.0f;                   // degrees of shake randomness
  float sliceLength = 6.0f;                // local units from the centre to the far edge
  float sliceAngle = 30.0f;                // degrees: the opening of one slice
  // Squared-off
  float blockSize = 3.3f;  // world units: the side of one block

  /// The values of `path`, defaults where the file or a value is missing or broken.
  static SlicesTuning Load(const std::string& path);
  /// The values of assets/enemies/slices.json, read on first use.
  static const SlicesTuning& Get();
};

}  // namespace rr
