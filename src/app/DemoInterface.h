// The interface part of the "demo" scene: a panel in the top-right corner with English and
// Chinese text (shadow, outline, underline, a colour tag, a link, a typed-out line), a button
// that counts its presses, and a map label drawn in the world.
#pragma once

namespace rr {
class World;
}

namespace rr::app {

/// Adds the demo's canvas and world label to `world`.
void AddDemoInterface(World& world);

}  // namespace rr::app
