// ResultScreens: the layouts of the fight's result screens and the attempt caption, as
// templates ("WinOverlay", "UI_DeathOverlayActivation", "UI_ReviveScreen",
// "UI_AttemptTracker"), and their place in a fight's HUD. Every piece starts hidden; the
// screens show them through their events. The buttons act on the fight flow: restart
// (GameManager::RestartGame), back to the map (GoToMissionSelect), revive, skip.
#pragma once

namespace rr {

class GameObject;
class ModalWindowPanel;

namespace ResultScreens {

/// Registers the four templates.
void RegisterTemplates();
/// Creates the four under the HUD root `hud` (before its UIController is created); the revive
/// screen's countdown holds while `dialog` is shown.
void AddToHud(GameObject& hud, ModalWindowPanel* dialog);

}  // namespace ResultScreens
}  // namespace rr
