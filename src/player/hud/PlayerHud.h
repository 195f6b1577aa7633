// PlayerHud: puts the player's HUD pieces into a scene's HUD: the hit-point row (one module per
// authored hit point) on its place, the dash energy read-out, the reverse charge bar (hidden
// until "enableReverseChargeBar") and the Triple placeholder. Called before the UIController
// is added, so the bus finds the pieces at its creation.
#pragma once

namespace rr {

class GameObject;

namespace PlayerHud {

/// Builds the pieces under `playerUI`; the row goes under `hpPlace` (or `playerUI` when null).
void Build(GameObject& playerUI, GameObject* hpPlace = nullptr);

}  // namespace PlayerHud
}  // namespace rr
