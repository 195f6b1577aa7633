// LevelStatus: what the map shows of a level. Derived from the per-level time map of the player
// data: no entry or a negative one is Locked, 0.0 is Uncompleted, a positive best time Completed.
#pragma once

namespace rr {

enum class LevelStatus { Locked = 0, Uncompleted = 1, Completed = 2 };

}  // namespace rr
