// The "demo" scene: one of every drawable on screen at once (shapes in all six key greys,
// sorting layers, lines, a trail, a particle burst, a mask), under a palette that shows each
// grey in a colour, so a headless screenshot shows at a glance that drawing works.
#pragma once

namespace rr {
class World;
}

namespace rr::app {

/// Builds the demonstration scene into `world`.
void BuildDemoScene(World& world);

}  // namespace rr::app
