// MovementRecords: reads the authored movement records of the ship (assets/player/movement.json):
// the shared base record, one record per ability (Classic, Dash, Ghost, Reverse, Triple), and the waypoints of the intro
// flight. A broken file is refused with the file and key named; the caller keeps its defaults.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/MovementDataBase.h"
#include "player/MovementDataClassic.h"
#include "player/MovementDataDash.h"
#include "player/MovementDataGhost.h"
#include "player/MovementDataReverse.h"
#include "player/MovementDataTriple.h"

namespace rr {

class MovementRecords {
 public:
  static constexpr const char* ASSET = "player/movement.json";

  MovementDataBase base;
  MovementDataClassic classic;
  MovementDataDash dash;
  MovementDataGhost ghost;
  MovementDataReverse reverse;
  MovementDataTriple triple;
  std::vector<Vector3> introPath;  // world units; the last waypoint is replaced by the start point

  static std::optional<MovementRecords> Parse(std::string_view text, const std::string& file, std::string* error);
  static std::optional<MovementRecords> Load(const std::string& path, std::string* error);
  /// The game's records (read once from the assets; defaults, and an error, if they are broken).
  static const MovementRecords& Default();
};

}  // namespace rr
