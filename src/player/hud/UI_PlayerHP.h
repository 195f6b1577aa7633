// UI_PlayerHP: the player's hit-point row, one UI_PlayerHealthModule per hit point from left to
// right. A "playerHp" event changes one module at most (the last held point is lost, or the
// first lost one comes back); a hit of 2 shows as one, and the next event catches up. It also
// teases a heal on the first lost point (or, at full health, blinks the no-heal image on the
// last point), slides the row in and out, and tints the modules while dashing.
//
// At its first frame the row is shown at once, except in the player's very first fight, where
// it waits for "playerHpShow". Reached only through the UI event bus; the template TEMPLATE
// builds one (RegisterTemplate).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "ui/HudPieces.h"

namespace rr {

class UI_PlayerHealthModule;

class UI_PlayerHP : public Component, public PlayerHpPiece {
 public:
  static constexpr const char* TEMPLATE = "UI_PlayerHP";
  static constexpr float SLIDE = 300;  // interface units each slot slides on show and hide

  std::vector<Ref<UI_PlayerHealthModule>> healthModules;  // left to right
  Ref<UI_PlayerHealthModule> _lastActiveModule, _lastInactiveModule;

  // PlayerHpPiece.
  void Show() override;
  void Hide() override;
  void HideFast() override;
  void Disable() override {}
  void UpdateDisplayedHp(int hp) override;
  void TeaseHpRegen() override;
  void TeaseHpRegenStop() override;
  void Dash(bool dashing) override;

  /// The held points found by the last scan.
  int activeCount() const { return _activeCount; }

  void OnStart() override;

  /// Registers TEMPLATE with `hitPoints` modules, centred on the parent.
  static void RegisterTemplate(int hitPoints);
  /// The ship's authored hit points (assets/player/health.json).
  static int AuthoredHitPoints();

 private:
  /// Walks the modules: every active one counts and becomes the last active; the first inactive
  /// one ends the walk.
  void Scan();
  void Slide(float dy, bool hiding, bool fast);
  int _activeCount = 0;
  bool _hidden = false;
};

}  // namespace rr
