// The scenes of a launch, in the order a player meets them: the intro clip ("m_IntroVideo",
// IntroVideo), the logo roll ("m_Intro", IntroRoll) and the main menu ("m_Menu", UI_MainMenu),
// from which play leads to the tutorial fight or the map. Our logo, a ring with a ship riding
// its rim beside the "Rimrider" wordmark, is drawn here by our own shapes and texts.
#pragma once

namespace rr {
class World;
}

namespace rr::app {

void BuildIntroVideoScene(World& w);
void BuildIntroScene(World& w);
void BuildMenuScene(World& w);

}  // namespace rr::app
