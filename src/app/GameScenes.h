// The scenes of the game, registered once at start-up by the executable (and by tests that
// run whole scenes). Each subsystem adds its scenes here.
#pragma once

namespace rr::app {

/// The scene the game starts in when no --scene is given.
const char* FirstScene();
/// Registers every scene of the game (safe to call more than once).
void RegisterGameScenes();

}  // namespace rr::app
