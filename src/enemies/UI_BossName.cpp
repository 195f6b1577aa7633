/*
 * Binds the boss name to a localized entry; each string that arrives is stored, marked ready and
 * put on the object's Text, if it has one.
 */
#include "enemies/UI_BossName.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"

namespace rr {

void UI_BossName::OnCreate() {
  _bossText.onStringChanged = [this](const std::string& s) {
    _bossTextStr = s;
    _bossTextReady = true;
    if (auto* text = gameObject().GetComponent<Text>()) text->SetText(s);
  };
}

void UI_BossName::SetBossName(int levelId) {
  _bossText.Bind({TABLE, std::to_string(levelId)}, &world().Service<Localization>());
}

}  // namespace rr
