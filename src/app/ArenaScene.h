// The "arena" scene: a boss whose outline changes every few seconds (a square, a hexagon, an
// open outline and a Bézier dome, in turn, through BossPathGenerator's regeneration) and the
// ship running on it, turning on the button (Space, the mouse, a tap or a gamepad button).
// Escape opens the modal dialog over the frozen game. The shapes and timings are authored in
// assets/arena/.
#pragma once

namespace rr {
class World;
}

namespace rr::app {

/// Builds the arena scene into `world`.
void BuildArenaScene(World& world);

}  // namespace rr::app
