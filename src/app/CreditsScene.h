// The scene "m_Credits": the end credits read from assets/credits/credits.json, one text per
// line in a column that UI_Credits rolls up the screen, over the palette's background, with
// the save's data manager and palette and the scene manager's fades. Credits that cannot be
// read are logged, and the roll shows only its end line ("Thanks for playing").
#pragma once

namespace rr {
class World;
struct CreditsData;
}

namespace rr::app {

/// Builds the credits scene into `w` from the credits asset.
void BuildCreditsScene(World& w);
/// Builds the credits scene from credits already read (tests).
void BuildCreditsScene(World& w, const CreditsData& credits);

}  // namespace rr::app
