// UI_BossName: the boss's name over the health bar: the level's entry of the table
// "Level Name" (key: the level id in decimal), shown on the Text of its object and refreshed on
// every change of language. Reached through the UI event "bossSetName".
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/text/LocalizedText.h"
#include "ui/HudPieces.h"

namespace rr {

class Text;

class UI_BossName : public Component, public BossNamePiece {
 public:
  static constexpr const char* TABLE = "Level Name";

  LocalizedText _bossText;
  std::string _bossTextStr;
  bool _bossTextReady = false;

  void SetBossName(int levelId) override;
  void OnCreate() override;
};

}  // namespace rr
