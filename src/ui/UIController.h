// UIController: the fight's UI event bus. Gameplay never touches a HUD piece; it raises a named
// event (TriggerUIEvent("bossHp", 0.5f)) and the controller, on the HUD root, hands it to the
// one operation of the one piece that shows it. Thirty names, compared exactly; anything else
// is logged as "UNKNOWN UI_EVENT: " with the name and touches nothing.
//
// The pieces are found once at creation (the player pieces under `playerUI`, the boss bar under
// `bossUI`, the rest under the controller's own object, the dialog among all its children) and
// looked up in the World (Find<T>()) when an event needs one that was not there; a piece that is
// still missing is reported once by a warning and the event is dropped.
//
// Also: the revive offer dialog, re-parenting objects under the HUD root, the boss bar's full
// health, and the store page. One controller per scene (the first created wins).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "fight/FightInterfaces.h"
#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "ui/HudPieces.h"

namespace rr {

class ModalWindowPanel;

/// The boxed argument of a UI event: nothing, a flag, a whole number, a number or a 2D point.
using UIValue = std::variant<std::monostate, bool, int32_t, float, Vector2>;

class UIController : public SingleInstance<UIController>, public HudRootMarker {
 public:
  // Authored.
  Ref<GameObject> playerUI;  // the player HUD group
  Ref<GameObject> bossUI;    // the boss HUD group
  // Found at creation.
  Ref<ModalWindowPanel> modalWindowPanel;

  /// A piece kept across frames: the component (checked) and its interface.
  template <class I>
  struct Piece {
    Ref<Component> owner;
    I* piece = nullptr;
    I* get() const { return owner ? piece : nullptr; }
  };
  Piece<WinOverlayPiece> _winOverlay;
  Piece<LoseOverlayPiece> _loseOverlay;
  Piece<ReviveScreenPiece> _reviveOverlay;
  Piece<PlayerHpPiece> _playerHP;
  Piece<PlayerDashPiece> _playerDash;
  Piece<PlayerReversePiece> _playerReverse;
  Piece<BossHpPiece> _bossHpUI;
  Piece<BossNamePiece> _bossName;
  Piece<AttemptTrackerPiece> _attemptTracker;
  Piece<RentalCounterPiece> _rentalCounter;
  Piece<PauseButtonPiece> _pauseButton;

  /// Raises the event `uiElement` with its argument; `value2` is accepted and not used.
  void TriggerUIEvent(std::string_view uiElement, const UIValue& value = {}, const UIValue& value2 = {});
  /// Opens the revive-video offer in the dialog.
  void ShowReviveAdPopUp();
  /// Moves `lostChild` under the HUD root, keeping where it is on screen.
  void AddToStack(GameObject* lostChild);
  /// The boss bar's full health.
  void SetMaxBossHP(float hp);
  /// Asks the sign-in service for the store page.
  void OpenStore();

  void OnCreate() override;

 private:
  /// The piece of `slot`, looked for again when it is missing (under its group, then in the
  /// World); nullptr, reported once, when there is none.
  template <class I>
  I* Need(Piece<I>& slot, const char* name);
  /// The group a piece of kind I lives under.
  template <class I>
  GameObject* HomeOf();
  void FindPieces();
  std::set<std::string> _reportedMissing;  // pieces already reported missing
};

}  // namespace rr
