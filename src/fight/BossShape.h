// BossShape: the authored shape of a boss, as a level folder carries it next to its phase files
// (docs/levels.md, "The boss shape"): polygon radius, rotation and corner count, or a custom
// outline of pivot points (straight edges or a Bézier curve), the line width, the build time
// and the tutorial flag.
//
// Reading refuses the whole file on the first bad key, naming the file and the key, like the
// phase files; keys it does not know are reported as warnings and skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"

namespace rr {

/// How a custom outline joins its pivots.
enum class LineType { Straight = 0, Curve = 1 };

class BossPathGenerator;

class BossShape {
 public:
  static constexpr const char* FILE_NAME = "boss_shape.json";  // in a level folder

  int size = 5;                     // polygon radius, world units
  float rotation = 0;               // degrees: the first corner's angle and the ship's start
  int numVertex = 4;                // polygon corner count
  float lineWidth = 0.25f;          // outline width at camera zoom 1, world units
  float totalTime = 2;              // seconds to draw the whole outline
  bool isTutorial = false;          // the tutorial's boss
  bool customLine = false;          // use pivotPoints instead of the polygon
  LineType lineType = LineType::Straight;
  bool closeLoop = true;            // a custom outline closes on itself
  std::vector<Vector2> pivotPoints;  // world units

  /// Reads a shape from JSON text; `file` names it in messages, which give the line and column
  /// of the key at fault. nullopt (and `error`) on the first bad key. Keys it does not know go to
  /// `notices` when given, else to the log as warnings.
  static std::optional<BossShape> Parse(std::string_view text, const std::string& file, std::string* error,
                                        std::vector<std::string>* notices = nullptr);
  /// Reads the file at `path`, named `shownName` in messages (the path itself when empty).
  static std::optional<BossShape> Load(const std::string& path, std::string* error, const std::string& shownName = "",
                                       std::vector<std::string>* notices = nullptr);

  /// Copies the shape into a generator's authored fields.
  void ApplyTo(BossPathGenerator& generator) const;
};

}  // namespace rr
