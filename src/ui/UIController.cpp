#include "ui/UIController.h"

#include <cassert>
#include <functional>
#include <type_traits>
#include <unordered_map>

#include "online/AdManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "ui/ModalWindowPanel.h"

namespace rr {

namespace {

// Returns an empty piece when there is no root or no match. By default inactive objects are passed
// over, which is why Need searches again later.
template <class I>
UIController::Piece<I> FindUnder(const GameObject* root, bool includeInactive = false) {
  UIController::Piece<I> p;
  if (!root) return p;
  if (I* piece = root->GetComponentInChildren<I>(includeInactive)) {
    p.piece = piece;
    // The piece interfaces do not derive from Component, so this casts across to the component
    // that implements the interface; it gives null if the implementer is not a component.
    p.owner = dynamic_cast<Component*>(piece);
  }
  return p;
}

/// The argument of an event, of the kind the event takes. A caller passing another kind is our
/// own mistake: it asserts in development and is reported and dropped otherwise.
template <class T>
const T* Arg(std::string_view event, const UIValue& value) {
  // The match is by exact type, with no conversion: "bossHp" takes a float, so raising it with
  // int32_t 1 is refused while 1.0f goes through.
  const T* v = std::get_if<T>(&value);
  assert(v && "UI event raised with the wrong kind of argument");
  if (!v) Log::Error("UI event \"" + std::string(event) + "\": wrong kind of argument; ignored");
  return v;
}

using Handler = std::function<void(UIController&, std::string_view, const UIValue&)>;

}  // namespace

// Tries the cached slot, then the piece's group, then the registered interfaces. A hit in either
// search is stored in the slot, so later events stop at the first test. Callers must handle null,
// which means that the event is dropped.
template <class I>
I* UIController::Need(Piece<I>& slot, const char* name) {
  if (I* p = slot.get()) return p;
  // A piece that was not active at creation, under its group.
  if (Piece<I> found = FindUnder<I>(HomeOf<I>()); found.get()) {
    slot = found;
    return slot.get();
  }
  // A piece made after the controller, registered as its interface (RegisterAs).
  if (I* p = Find<I>()) {
    // Find gives only the bare interface, so both halves of the slot are filled here, as FindUnder
    // does for its own results.
    slot.piece = p;
    slot.owner = dynamic_cast<Component*>(p);
    return p;
  }
  // insert() reports true only for a name not yet in the set, so three dropped events for the same
  // absent piece give one warning, not three.
  if (_reportedMissing.insert(name).second)
    Log::Warning("UIController '" + gameObject().name() + "': no " + name + " in the HUD; its events are dropped");
  return nullptr;
}

// Picks at compile time where the search for an interface starts: the player group, the boss
// group, or the controller itself for the rest. An unset group gives null, which FindUnder turns
// into an empty piece, leaving Need to try the registered interfaces.
template <class I>
GameObject* UIController::HomeOf() {
  if constexpr (std::is_same_v<I, PlayerHpPiece> || std::is_same_v<I, PlayerDashPiece> ||
                std::is_same_v<I, PlayerReversePiece>)
    return playerUI.get();
  else if constexpr (std::is_same_v<I, BossHpPiece>)
    return bossUI.get();
  else
    return &gameObject();
}

void UIController::OnCreate() {
  // A controller that fails to claim the instance leaves its slots unfilled here.
  if (!ClaimInstance()) return;
  FindPieces();
}

// A first pass that reports nothing: a piece not found here is searched for again, and warned
// about if still absent, when an event needs it.
void UIController::FindPieces() {
  _playerHP = FindUnder<PlayerHpPiece>(HomeOf<PlayerHpPiece>());
  _playerDash = FindUnder<PlayerDashPiece>(HomeOf<PlayerDashPiece>());
  _playerReverse = FindUnder<PlayerReversePiece>(HomeOf<PlayerReversePiece>());
  _bossHpUI = FindUnder<BossHpPiece>(HomeOf<BossHpPiece>());
  _winOverlay = FindUnder<WinOverlayPiece>(HomeOf<WinOverlayPiece>());
  _loseOverlay = FindUnder<LoseOverlayPiece>(HomeOf<LoseOverlayPiece>());
  _pauseButton = FindUnder<PauseButtonPiece>(HomeOf<PauseButtonPiece>());
  _bossName = FindUnder<BossNamePiece>(HomeOf<BossNamePiece>());
  _rentalCounter = FindUnder<RentalCounterPiece>(HomeOf<RentalCounterPiece>());
  _reviveOverlay = FindUnder<ReviveScreenPiece>(HomeOf<ReviveScreenPiece>());
  _attemptTracker = FindUnder<AttemptTrackerPiece>(HomeOf<AttemptTrackerPiece>());
  // Inactive objects are included because the panel's template leaves its root inactive until a
  // dialog is shown. Unlike the pieces, the panel is not searched for again by ShowReviveAdPopUp.
  modalWindowPanel = gameObject().GetComponentInChildren<ModalWindowPanel>(true);
}

// The table is built on the first call and shared from then on: its handlers capture nothing and
// receive the controller as a parameter. Its keys are views of string literals, which last as long
// as the program; a key made from a temporary string would dangle.
void UIController::TriggerUIEvent(std::string_view uiElement, const UIValue& value, const UIValue& /*value2*/) {
  using C = UIController;
  // Each name to the one operation it stands for.
  static const std::unordered_map<std::string_view, Handler> kEvents = {
      {"playerHpShow", [](C& c, auto, auto&) { if (auto* p = c.Need(c._playerHP, "UI_PlayerHP")) p->Show(); }},
      {"playerHpHide", [](C& c, auto, auto&) { if (auto* p = c.Need(c._playerHP, "UI_PlayerHP")) p->Hide(); }},
      {"playerHpHideFast", [](C& c, auto, auto&) { if (auto* p = c.Need(c._playerHP, "UI_PlayerHP")) p->HideFast(); }},
      {"disablePlayerHP", [](C& c, auto, auto&) { if (auto* p = c.Need(c._playerHP, "UI_PlayerHP")) p->Disable(); }},
      {"playerHp",
       [](C& c, auto e, auto& v) {
         // The argument is checked before the piece, so a wrong kind changes nothing, not even the
         // running tease.
         const int32_t* hp = Arg<int32_t>(e, v);
         auto* p = hp ? c.Need(c._playerHP, "UI_PlayerHP") : nullptr;
         if (!p) return;
         // A health update ends the regeneration tease by itself, so the caller need not raise
         // "playerHpTeaseStop" first.
         p->TeaseHpRegenStop();
         p->UpdateDisplayedHp(*hp);
       }},
      {"playerHpTeaseStart", [](C& c, auto, auto&) { if (auto* p = c.Need(c._playerHP, "UI_PlayerHP")) p->TeaseHpRegen(); }},
      {"playerHpTeaseStop", [](C& c, auto, auto&) { if (auto* p = c.Need(c._playerHP, "UI_PlayerHP")) p->TeaseHpRegenStop(); }},
      {"playerDashHealth",
       [](C& c, auto e, auto& v) {
         // Goes to the health bar rather than the dash gauge, in spite of the event's name.
         if (const bool* f = Arg<bool>(e, v))
           if (auto* p = c.Need(c._playerHP, "UI_PlayerHP")) p->Dash(*f);
       }},
      {"playerDashEnergy",
       [](C& c, auto e, auto& v) {
         if (const float* f = Arg<float>(e, v))
           if (auto* p = c.Need(c._playerDash, "UI_Player_Dash")) p->UpdateValue(*f);
       }},
      {"playerDashEnergyAlpha",
       [](C& c, auto e, auto& v) {
         if (const float* f = Arg<float>(e, v))
           if (auto* p = c.Need(c._playerDash, "UI_Player_Dash")) p->UpdateAlpha(*f);
       }},
      {"playerDashEnergyPosition",
       [](C& c, auto e, auto& v) {
         if (const Vector2* at = Arg<Vector2>(e, v))
           if (auto* p = c.Need(c._playerDash, "UI_Player_Dash")) p->UpdatePosition(at->x, at->y);
       }},
      {"enableReverseChargeBar",
       [](C& c, auto, auto&) { if (auto* p = c.Need(c._playerReverse, "UI_Player_Reverse")) p->EnableBar(); }},
      {"setReverseChargeValue",
       [](C& c, auto e, auto& v) {
         if (const float* f = Arg<float>(e, v))
           if (auto* p = c.Need(c._playerReverse, "UI_Player_Reverse")) p->SetFill(*f);
       }},
      {"bossHp",
       [](C& c, auto e, auto& v) {
         // The event carries a fraction; the full health reaches the bar separately, through
         // SetMaxBossHP.
         if (const float* f = Arg<float>(e, v))
           if (auto* p = c.Need(c._bossHpUI, "UI_BossHP")) p->UpdateBossDisplayHP(*f);
       }},
      {"bossHpBurst", [](C& c, auto, auto&) { if (auto* p = c.Need(c._bossHpUI, "UI_BossHP")) p->BurstHP(); }},
      {"bossHpShow", [](C& c, auto, auto&) { if (auto* p = c.Need(c._bossHpUI, "UI_BossHP")) p->Show(); }},
      {"bossHpHide", [](C& c, auto, auto&) { if (auto* p = c.Need(c._bossHpUI, "UI_BossHP")) p->Hide(); }},
      {"bossHpShowInstant", [](C& c, auto, auto&) { if (auto* p = c.Need(c._bossHpUI, "UI_BossHP")) p->ShowInstant(); }},
      {"bossHpHideInstant", [](C& c, auto, auto&) { if (auto* p = c.Need(c._bossHpUI, "UI_BossHP")) p->HideInstant(); }},
      {"bossSetName",
       [](C& c, auto e, auto& v) {
         if (const int32_t* id = Arg<int32_t>(e, v))
           if (auto* p = c.Need(c._bossName, "UI_BossName")) p->SetBossName(*id);
       }},
      {"showPauseButton", [](C& c, auto, auto&) { if (auto* p = c.Need(c._pauseButton, "UI_PauseButton")) p->Show(); }},
      {"hidePauseButton", [](C& c, auto, auto&) { if (auto* p = c.Need(c._pauseButton, "UI_PauseButton")) p->Hide(); }},
      {"showAttemptCounter",
       [](C& c, auto e, auto& v) {
         if (const int32_t* n = Arg<int32_t>(e, v))
           if (auto* p = c.Need(c._attemptTracker, "UI_AttemptTracker")) p->DisplayAttempts(*n);
       }},
      {"showRentalCounter",
       [](C& c, auto e, auto& v) {
         if (const int32_t* n = Arg<int32_t>(e, v))
           if (auto* p = c.Need(c._rentalCounter, "RentalCounter")) p->Reminder(*n);
       }},
      {"reduceRentalCounter",
       [](C& c, auto e, auto& v) {
         // The value is the number of fights left, as for "showRentalCounter", not the amount to
         // take off.
         if (const int32_t* n = Arg<int32_t>(e, v))
           if (auto* p = c.Need(c._rentalCounter, "RentalCounter")) p->TriggerAnimation(*n);
       }},
      {"winOverlayActivate",
       [](C& c, auto e, auto& v) {
         if (const bool* f = Arg<bool>(e, v))
           if (auto* p = c.Need(c._winOverlay, "WinOverlay")) p->TriggerWinOverlay(*f);
       }},
      {"loseOverlayActivate",
       [](C& c, auto e, auto& v) {
         // Activate hands back a timed routine, which has to be given to StartRoutine to play; the
         // other overlay calls are plain calls.
         if (const bool* f = Arg<bool>(e, v))
           if (auto* p = c.Need(c._loseOverlay, "UI_DeathOverlayActivation")) c.StartRoutine(p->Activate(*f));
       }},
      {"loseOverlayDeactivate",
       [](C& c, auto, auto&) { if (auto* p = c.Need(c._loseOverlay, "UI_DeathOverlayActivation")) p->Deactivate(); }},
      {"reviveOverlayActivate",
       [](C& c, auto, auto&) { if (auto* p = c.Need(c._reviveOverlay, "UI_ReviveScreen")) p->TriggerReviveScreen(); }},
      {"reviveOverlayDeactivate",
       [](C& c, auto, auto&) { if (auto* p = c.Need(c._reviveOverlay, "UI_ReviveScreen")) p->Deactivate(); }},
  };
  auto it = kEvents.find(uiElement);
  // An unknown name is logged every time it is raised, unlike an absent piece, which is reported
  // once.
  if (it == kEvents.end()) {
    Log::Error("UNKNOWN UI_EVENT: " + std::string(uiElement));
    return;
  }
  it->second(*this, uiElement, value);
}

void UIController::ShowReviveAdPopUp() {
  ModalWindowPanel* panel = modalWindowPanel.get();
  if (!panel) {
    Log::Warning("UIController '" + gameObject().name() + "': no ModalWindowPanel for the revive offer");
    return;
  }
  Ref<UIController> self = this;
  panel->ShowAsDialog({}, {"UI Text", "Revive Ad Pop Up"}, {"UI Text", "Yes"}, {"UI Text", "No"}, {},
                      [self] {
                        UIController* c = self.get();
                        if (!c) return;
                        c->TriggerUIEvent("reviveOverlayDeactivate");
                        auto* ads = c->Find<AdManager>();
                        if (!ads) {
                          Log::Warning("UIController: no advertisement service; the loss screen instead of the revive video");
                          if (auto* fight = c->Find<ReviveTarget>()) fight->LoseAfterFailedRevive();
                          return;
                        }
                        auto withFight = [self](void (ReviveTarget::*step)()) {
                          return [self, step] {
                            UIController* c2 = self.get();
                            if (!c2) return;
                            if (auto* fight = c2->Find<ReviveTarget>()) (fight->*step)();
                            else Log::Warning("UIController: no fight flow to revive");
                          };
                        };
                        c->StartRoutine(ads->LoadAndShowRewardVideo(AdManager::REVIVE_PLACEMENT,
                                                                    withFight(&ReviveTarget::ReviveGame),
                                                                    withFight(&ReviveTarget::LoseAfterFailedRevive)));
                      },
                      [] {}, {});
}

// Null is ignored. Any other object becomes a child of the controller, within reach of the
// searches that start there.
void UIController::AddToStack(GameObject* lostChild) {
  if (!lostChild) return;
  lostChild->SetParent(&gameObject(), true);
}

void UIController::SetMaxBossHP(float hp) {
  // Uses Need as the events do, so a bar created late is still found; a value set before the bar
  // exists is dropped, not kept for it.
  if (auto* p = Need(_bossHpUI, "UI_BossHP")) p->SetMaxHp(hp);
}

void UIController::OpenStore() {
  // The store page is looked up on each call and not cached, and its absence is logged each time.
  if (auto* store = Find<StorePage>()) store->OpenStore();
  else Log::Warning("UIController '" + gameObject().name() + "': no sign-in service to open the store");
}

}  // namespace rr
