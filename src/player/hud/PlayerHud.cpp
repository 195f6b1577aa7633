/*
 * Assembles the HUD from three registered templates and one object built in place.
 */
#include "player/hud/PlayerHud.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "player/hud/UI_PlayerHP.h"
#include "player/hud/UI_Player_Dash.h"
#include "player/hud/UI_Player_Reverse.h"
#include "player/hud/UI_Player_Triple.h"

namespace rr::PlayerHud {

void Build(GameObject& playerUI, GameObject* hpPlace) {
  // The registrations come first because the results of Templates::Find are dereferenced below.
  UI_PlayerHP::RegisterTemplate(UI_PlayerHP::AuthoredHitPoints());
  UI_Player_Dash::RegisterTemplate();
  UI_Player_Reverse::RegisterTemplate();
  Instantiate(*Templates::Find(UI_PlayerHP::TEMPLATE), hpPlace ? hpPlace : &playerUI);
  Instantiate(*Templates::Find(UI_Player_Dash::TEMPLATE), &playerUI);
  Instantiate(*Templates::Find(UI_Player_Reverse::TEMPLATE), &playerUI);
  // Built by hand rather than from a template; its rectangle is stretched over the parent.
  GameObject* triple = playerUI.world().CreateObject("UI_Player_Triple", &playerUI);
  triple->AddComponent<RectTransform>()->Stretch();
  triple->AddComponent<UI_Player_Triple>();
}

}  // namespace rr::PlayerHud
