#include "fight/GameManager.h"

#include <vector>

#include "fight/BossPathGenerator.h"
#include "fight/FightActors.h"
#include "fight/LevelLoader.h"
#include "fight/TickManager.h"
#include "presentation/GameGreys.h"
#include "platform/audio/AudioManager.h"
#include "platform/audio/MusicPlayer.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/draw/Graphics.h"
#include "platform/physics/Collider2D.h"
#include "platform/draw/Palette.h"
#include "presentation/GameGreys.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerMovement.h"
#include "player/PlayerMovements.h"
#include "progress/DataManager.h"
#include "ui/ModalWindowPanel.h"
#include "ui/UIController.h"

namespace rr {

namespace {
constexpr float kSceneFadeIn = 0.3f;   // seconds
constexpr float kSceneFadeOut = 0.1f;  // seconds
constexpr const char* kUiTable = "UI Text";
constexpr const char* kLostCue = "SFX_KAV_Death_02";
constexpr const char* kWonCue = "SFX_KAV_Win_02";

// Won sequence, seconds from its start.
constexpr float kWonFlyOutEnd = 0.30f;
// Start and End values are positions on the sequence's time line, not lengths. A tween's duration
// is their difference, here 0.85 - 0.25 = 0.60 seconds.
constexpr float kWonStarsStart = 0.25f, kWonStarsEnd = 0.85f;
constexpr float kWonStarsScale = 5.0f;
constexpr float kWonFreezeAt = 0.70f, kWonFreezeTime = 0.1f;
constexpr float kWonToCentreStart = 0.85f, kWonToCentreEnd = 1.15f;
constexpr float kWonCameraScale = 1.8f, kWonCameraScaleTime = 0.1f;
constexpr float kWonCameraRotation = 20.0f, kWonCameraRotationTime = 0.15f;  // degrees, seconds
constexpr float kWonBossStart = 0.925f, kWonBossEnd = 1.20f;
constexpr float kWonBossScale = 1.6f;
constexpr float kWonFlyAwayEnd = 1.75f;
constexpr float kWonFirstFactor = 1.25f;     // the first point: the ship's position × this
// Negative, so the last leg carries the ship to the side of the centre opposite to where it stood
// when the fight ended.
constexpr float kWonSecondDistance = -35.0f;  // world units along the ship's direction
constexpr float kWonRetreatTime = 0.5f;       // seconds of the outline's retreat

// Lost sequence, seconds from its start (real time).
constexpr float kLostBlinkTime = 1.0f;
constexpr int kLostFlashes = 10;
constexpr float kLostGrowEnd = 2.5f;
constexpr float kLostGrowScale = 40.0f;
constexpr float kLostFadeEnd = 2.0f;
constexpr float kReviveShrinkTime = 0.75f;  // seconds (real time)
}  // namespace

// ---- creation and start ---------------------------------------------------------------

void GameManager::OnCreate() {
  // An object that fails to claim the instance stops here: it registers no interface and activates
  // no sibling.
  if (!ClaimInstance()) return;
  RegisterAs<GameStateSource>();
  RegisterAs<FightStateSource>();
  RegisterAs<ReviveTarget>();
  // Logging is switched on for development builds by the log itself (platform/base/Log.h).
  gameState = GameState::Active;
  // Must come before LoadOrder, which walks the handles filled in here.
  FindSiblings();
  LoadOrder();
}

void GameManager::FindSiblings() {
  GameObject* parent = gameObject().parent();
  // Searches the children of this object's parent, or the scene roots when it has none. The object
  // itself and those waiting to be destroyed are skipped, the first name match wins, and a missing
  // sibling leaves a null handle.
  auto sibling = [&](std::string_view name) -> GameObject* {
    const std::vector<GameObject*> list = parent ? parent->children() : world().roots();
    for (GameObject* g : list)
      if (g != &gameObject() && g->name() == name && !g->destroyPending()) return g;
    return nullptr;
  };
  _dataManager = sibling("DataManager");
  _tickManager = sibling("TickManager");
  _levelLoader = sibling("LevelLoader");
  _paletteManager = sibling("PaletteManager");
}

void GameManager::LoadOrder() {
  // The position in this list is the activation order; the order of the look-ups in FindSiblings
  // has no effect on it.
  for (GameObject* g : {_dataManager.get(), _levelLoader.get(), _tickManager.get(), _paletteManager.get()})
    if (g) g->SetActive(true);
}

void GameManager::OnStart() { StartRoutine(StartRoutineBody()); }

void GameManager::OnUpdate() {
  if (Input::GetKeyDown(Key::R)) RestartGame();
}

void GameManager::OnDestroy() { onGameFinished.RemoveAllListeners(); }

void GameManager::Raise(std::string_view event, const UIValue& value) {
  // The controller is looked up for each event and an event raised without one is dropped, so
  // callers need no check of their own.
  if (UIController* ui = Find<UIController>()) ui->TriggerUIEvent(event, value);
}

void GameManager::PlayCue(const char* cue) { world().Service<AudioManager>().Play(cue); }

Routine GameManager::StartRoutineBody() {
  DataManager* dm = dataManager();
  // Read once and kept, because the tutorial branch calls RemoveFirstTime further down and the
  // routine may be suspended in between.
  const bool firstTime = dm && dm->GetFirstTime();
  const bool renting = dm && dm->IsRenting();
  if (!firstTime) {
    Raise("bossHpShowInstant");
    if (renting) {
      int32_t count = dm->GetRentalCount();
      // A count equal to MAX_RENT_COUNT has lost no fight yet, so 5 is simply shown, while 4
      // raises the reducing event with the new value.
      Raise(count == MAX_RENT_COUNT ? "showRentalCounter" : "reduceRentalCounter", count);
    }
  } else if (renting) {
    Raise("showRentalCounter", dm->GetRentalCount());
  }
  // Without a data manager _levelId keeps the value it had, 0 or whatever SetLevelId gave it.
  if (dm) _levelId = dm->GetLastLevelAttemptedIndex(true);

  _player = world().FindWithTag("Player");
  _boss = world().FindWithTag("Boss");
  Raise("bossSetName", _levelId);

  // The ship's movement is attached on its own first frame.
  Ref<PlayerMovements> movements = _player ? _player->GetComponent<PlayerMovements>() : nullptr;
  if (movements && !movements->Started()) {
    // A named wait: GCC 12 destroys a temporary in a co_await expression twice.
    PlayerMovements* watched = movements.get();
    // The handle lives in the coroutine's frame, so its address stays valid while the routine is
    // suspended. The wait also ends when the handle goes null, and that test comes first so that a
    // destroyed component is not read through the raw pointer.
    Ref<PlayerMovements>* handle = &movements;
    WaitUntil started([handle, watched] { return !*handle || watched->Started(); });
    co_await started;
  }
  // Prefers the movement that PlayerMovements hands out, and falls back to one placed directly on
  // the player. It can still be null, hence the checks below.
  Ref<PlayerMovement> movement = movements ? movements->movement() : nullptr;
  if (!movement && _player) movement = _player->GetComponent<PlayerMovement>();

  switch (gameType) {
    case GameType::Campaign:
      if (firstTime) {
        Raise("hidePauseButton");
        Raise("playerHpHide");
        // Awaited before the clock is started and canMove is set, so the entrance costs no fight
        // time and the player cannot steer during it.
        if (movement) co_await movement->AnimationStart();
        if (TickManager* t = tickManager()) t->StartTickManager();
        if (movement) movement->canMove = true;
        Raise("playerHpShow");
        Raise("showPauseButton");
        Raise("bossHpShow");
        FightActors::InitializeAttack(_player.get());
        // Fetched again rather than reusing dm, since the entrance may have suspended the routine
        // for a while.
        if (DataManager* d = dataManager()) Raise("showAttemptCounter", d->GetLevelDeaths(_levelId));
      } else {
        // Not the first time, so there is no entrance to await and the HUD events around it are
        // not needed.
        if (movement) movement->DefaultStart();
        FightActors::InitializeAttack(_player.get());
        if (DataManager* d = dataManager()) Raise("showAttemptCounter", d->GetLevelDeaths(_levelId));
      }
      break;
    case GameType::Tutorial:
      if (DataManager* d = dataManager()) d->RemoveFirstTime();
      // Comes before the awaited entrance, so the ship's attack is already off while it flies in.
      InitiateTutorial();
      if (movement) co_await movement->AnimationStart();
      if (TickManager* t = tickManager()) t->StartTickManager();
      if (movement) movement->canMove = true;
      break;
    case GameType::DailyChallenge:
      break;
  }

  if (DataManager* d = dataManager()) {
    // Runs after the switch, once the attack has been initialised in the campaign branches, so
    // that the equipped attack can be asked for.
    d->UsedAttack(FightActors::EquippedAttack(_player.get()));
    d->UsedMovement(movements ? movements->movementType : d->GetAbilityType());
  }
  // Set only here, after the awaited entrance and the loadout records.
  _started = true;
}

void GameManager::InitiateTutorial() {
  // This method is public and may be called before the start routine has found the player, so it
  // looks the ship up itself.
  if (!_player) _player = world().FindWithTag("Player");
  FightActors::DisableAttackComponents(_player.get());
}

// ---- the end of the fight ---------------------------------------------------------------

void GameManager::SetGameStateOver(bool playerWon) {
  // The first result stands: if boss and player die together, the second call returns here.
  // ReviveGame reopens the gate by setting the state back to Active.
  if (gameState == GameState::Inactive) return;
  const float time = LastBossTimeSpent();
  PlayerData* data = Data();
  if (data) data->UpdateTimePlayed(time);
  Log::Info(Format("Time: {0}", time));
  gameState = GameState::Inactive;
  _finished = true;
  _playerWon = playerWon;
  // A loss stores 0 while the time played above still counts in full: losing after 40 seconds adds
  // 40 to the time played and leaves a level time of 0.
  _levelTime = playerWon ? time : 0.0f;
  if (!_player) _player = world().FindWithTag("Player");
  if (!_boss) _boss = world().FindWithTag("Boss");

  if (!playerWon) {
    if (data) data->SetLevelTime(_levelId, 0);
    StartRoutine(LostSequence());
    PlayCue(kLostCue);
    return;
  }
  // Must be raised before WonSequence, which clears the listeners. On a loss the raising is left
  // to LostSequence, because it depends on whether the revive has been used.
  onGameFinished.Invoke();
  SendScore(time);
  if (data) data->SetLevelTime(_levelId, time);
  StartRoutine(WonSequence());
  PlayCue(kWonCue);
}

void GameManager::SendScore(float time) {
  ScoreSink* leaderboard = Find<ScoreSink>();
  if (!leaderboard) return;
  const SignInService* signIn = Find<SignInService>();
  const bool signedIn = signIn && signIn->IsSignedIn();
  const bool mock = leaderboard->UseMockUser();
  // Either a signed-in user or the mock user is enough. When both exist the mock user is the one
  // sent, as the next branch tests it first.
  if (!signedIn && !mock) return;
  ScoreRecord record;
  if (mock) {
    record.userId = leaderboard->MockUserId();
    record.userName = leaderboard->MockUserName();
  } else {
    // The store's id is decimal text; one that does not read as a 32-bit number is not sent.
    const std::string id = signIn->UserId();
    int64_t parsed = 0;
    size_t used = 0;
    try {
      // stoll throws on text without a leading number, such as an empty id, and on values beyond
      // 64 bits. It accepts trailing text, so `used` is compared with the length: "12ab" gives 2
      // against 4 and is refused.
      parsed = std::stoll(id, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != id.size() || parsed < INT32_MIN || parsed > INT32_MAX) {
      Log::Warning("GameManager: the signed-in user id \"" + id + "\" is not a 32-bit number; the time is not sent");
      return;
    }
    // The range test above guarantees that the value fits, so the cast loses nothing.
    record.userId = static_cast<int32_t>(parsed);
    record.userName = signIn->UserName();
  }
  // Seconds become whole milliseconds with the fraction cut off, not rounded: 12.3456 becomes
  // 12345.
  record.inGameTime = static_cast<int32_t>(time * 1000.0f);
  record.partitionKey = _levelId;
  // Kept only once the record is complete and about to be sent, so a refused id leaves the
  // previous record in place.
  _lastScore = record;
  leaderboard->SendScoreToServer(record);
}

Routine GameManager::WonSequence() {
  GameObject* player = _player.get();
  PlayerMovement* movement = player ? player->GetComponent<PlayerMovement>() : nullptr;
  if (movement) {
    // From here on the tweens move the ship's transform, so its own movement is stopped and
    // disabled first.
    movement->PauseMovement();
    movement->SetEnabled(false);
  }
  FightActors::PermanentImmunity(player, true);
  FightActors::SetAttacksEnabled(player, false);
  FightActors::PauseShooting(player);

  const Vector3 p = player ? player->transform().position() : Vector3{};
  const Vector3 first = p * kWonFirstFactor;
  // The direction is taken in the x-y plane and the depth is put back afterwards. A ship at (4, 0,
  // z) first drifts out to x = 5, then passes through the centre and ends at (-35, 0, z).
  Vector3 second = Vector3(p.x, p.y, 0).normalized() * kWonSecondDistance;
  second.z = p.z;
  GameObject* stackVfx = world().FindWithTag("Stack_VFX");
  Ref<GameObject> stars = stackVfx && !stackVfx->children().empty() ? stackVfx->children().front() : nullptr;
  Ref<GameObject> bossSprite = _boss ? _boss->FindChild("Sprite") : nullptr;
  Ref<GameObject> ship = player;

  if (gameState == GameState::Paused) {
    WaitUntil unpaused([this] { return gameState != GameState::Paused; });
    co_await unpaused;
  }

  // The win was already announced by SetGameStateOver, so the list can be emptied before the
  // overlay appears.
  onGameFinished.RemoveAllListeners();
  Raise("playerHpHide");
  Raise("bossHpHide");
  // Removes an earlier sequence with the same id, so that two of them do not pull at the ship at
  // once.
  Tweens::Kill("PlayerWonAnimation");

  if (_boss)
    if (auto* generator = _boss->GetComponent<BossPathGenerator>())
      generator->StartRoutine(generator->RetreatShape(kWonRetreatTime));

  Sequence s = Tweens::NewSequence();
  s.SetId("PlayerWonAnimation");
  if (ship) {
    // The ship reaches the first point at 0.30 and hangs there until 0.85. The camera freeze at
    // 0.70 falls into that gap; the last two legs meet at 1.15 without a pause.
    s.Insert(0.0f, Tweens::MoveTo(ship.get(), first, kWonFlyOutEnd).SetEase(Ease::OutCubic));
    s.Insert(kWonToCentreStart,
             Tweens::MoveTo(ship.get(), Vector3{}, kWonToCentreEnd - kWonToCentreStart).SetEase(Ease::InCubic));
    s.Insert(kWonToCentreEnd, Tweens::MoveTo(ship.get(), second, kWonFlyAwayEnd - kWonToCentreEnd).SetEase(Ease::OutCubic));
  }
  if (stars)
    s.Insert(kWonStarsStart, Tweens::ScaleTo(stars.get(), kWonStarsScale, kWonStarsEnd - kWonStarsStart).SetEase(Ease::InBack));
  if (bossSprite)
    s.Insert(kWonBossStart, Tweens::ScaleTo(bossSprite.get(), Vector3(kWonBossScale, kWonBossScale, 0),
                                            kWonBossEnd - kWonBossStart)
                                .SetEase(Ease::InBack));
  s.InsertCallback(kWonFreezeAt, [this] {
    if (CameraControl* cam = Find<CameraControl>()) cam->Freeze(kWonFreezeTime);
  });
  // Fires as the ship reaches the centre, so the camera's zoom and turn accompany the final leg.
  s.InsertCallback(kWonToCentreEnd, [this] {
    if (CameraControl* cam = Find<CameraControl>()) {
      cam->SetTargetScale(kWonCameraScale, kWonCameraScaleTime);
      cam->SetRotation(kWonCameraRotation, kWonCameraRotationTime);
    }
  });
  // Bound to the end of the boss's scale tween at 1.20, so the sprite disappears at its full size.
  s.InsertCallback(kWonBossEnd, [bossSprite] {
    if (bossSprite) bossSprite->SetActive(false);
  });
  // Timed to the end of the ship's last leg. The event's value tells the overlay whether this was
  // the tutorial.
  s.InsertCallback(kWonFlyAwayEnd, [this] {
    Raise("winOverlayActivate", gameType == GameType::Tutorial);
    _sequenceEnded = true;
  });
  co_await s;
}

Routine GameManager::LostSequence() {
  GameObject* player = _player.get();
  if (PlayerMovement* movement = player ? player->GetComponent<PlayerMovement>() : nullptr) movement->PauseMovement();
  FightActors::PauseShooting(player);
  FightActors::PermanentImmunity(player, true);
  FightActors::SetAttacksEnabled(player, false);

  Ref<SpriteRenderer> playerSprite = nullptr;
  if (player)
    for (GameObject* child : player->children())
      if (auto* sr = child->GetComponent<SpriteRenderer>()) {
        // The first child with a sprite renderer is taken; the player's own renderer is used only
        // if no child has one.
        playerSprite = sr;
        break;
      }
  if (!playerSprite && player) playerSprite = player->GetComponent<SpriteRenderer>();
  // Kept in members because ReviveGame has to shrink the same two objects later.
  _endSprite = _boss ? _boss->FindChild("EndOfGameSprite") : nullptr;
  _endBackground = _boss ? _boss->FindChild("EndOfGameSprite_BG") : nullptr;
  if (CameraControl* cam = Find<CameraControl>()) cam->SetTargetMode(player);

  if (gameState == GameState::Paused) {
    WaitUntil unpaused([this] { return gameState != GameState::Paused; });
    co_await unpaused;
  }

  Raise("playerHpHide");
  Raise("bossHpHide");
  const bool revived = FightActors::HasRevived(player);
  // Listeners hear of the loss only when the revive is used up. Otherwise time is stopped while
  // the revive is offered, and ReviveGame or a restart sets it going again.
  if (revived) onGameFinished.Invoke();
  else Time::SetTimeScale(0);
  onGameFinished.RemoveAllListeners();

  Ref<GameObject> endSprite = _endSprite;
  Ref<GameObject> endBackground = _endBackground;
  Sequence s = Tweens::NewSequence();
  s.SetId("DeathAnimation");
  // Needed because the time scale may be 0 by now; on scaled time the sequence would not advance.
  s.SetRealtime(true);
  if (playerSprite)
    s.Insert(0.0f, Tweens::FadeTo(playerSprite.get(), 0.0f, kLostBlinkTime).SetEase(Easing(Ease::Flash, kLostFlashes)));
  // Colours are set when the blink ends, just as the sprites start to grow. Without a palette
  // service the grey key colours stand in.
  s.InsertCallback(kLostBlinkTime, [this, endSprite, endBackground] {
    const PaletteControl* palette = Find<PaletteControl>();
    if (endSprite)
      if (auto* sr = endSprite->GetComponent<SpriteRenderer>()) {
        sr->color = palette ? palette->EnemyColor() : KeyColor(GameGreys::Enemy);
        sr->SetSortingLayer("UI");
      }
    if (endBackground)
      if (auto* sr = endBackground->GetComponent<SpriteRenderer>())
        sr->color = palette ? palette->BackgroundColor() : KeyColor(GameGreys::Background);
    // Moves the camera from the player, set as its target at the start of this routine, to the
    // growing end sprite.
    if (CameraControl* cam = Find<CameraControl>()) cam->SetTargetMode(endSprite.get());
  });
  for (const Ref<GameObject>& end : {endSprite, endBackground})
    if (end) s.Insert(kLostBlinkTime, Tweens::ScaleTo(end.get(), kLostGrowScale, kLostGrowEnd - kLostBlinkTime));
  // Only the end sprite fades, gone at 2.0 while both objects grow until 2.5, so the background is
  // what remains under the overlay.
  if (endSprite)
    if (auto* sr = endSprite->GetComponent<SpriteRenderer>())
      s.Insert(kLostBlinkTime, Tweens::FadeTo(sr, 0.0f, kLostFadeEnd - kLostBlinkTime));
  s.InsertCallback(kLostGrowEnd, [this, revived] {
    // `revived` was captured before the animation, so the overlay matches the choice made above:
    // the offer after a first loss, the final screen after a second.
    if (!revived) Raise("reviveOverlayActivate");
    else Raise("loseOverlayActivate", gameType == GameType::Tutorial);
    _sequenceEnded = true;
  });
  co_await s;
}

// ---- restart, map, revive ---------------------------------------------------------------

void GameManager::RestartGame() {
  PlayerData* data = Data();
  if (data && data->IsRenting() && _levelId > 0) {
    data->ReduceRentCount();
    // The count is reduced first and then tested: with 1 left it drops to 0 and the dialog opens
    // instead of a reload. The steps below are then left to RestartAfterDialog.
    if (data->GetRentalCount() <= 0) {
      OpenRentalExpiredDialog();
      return;
    }
  }
  // A lost fight may have left time stopped, and the reloaded scene would start frozen.
  Time::SetTimeScale(1);
  // Sequence callbacks capture this manager, so they are dropped before its scene is replaced.
  Tweens::Service().KillAll();
  if (data) {
    data->RemoveFirstTimeFlag();
    data->AddLevelDeath(_levelId);
  }
  ResetScene();
}

void GameManager::OpenRentalExpiredDialog() {
  ModalWindowPanel* dialog = Dialog();
  if (!dialog) {
    Log::Warning("GameManager: the rental has run out and there is no dialog to say so; the loadout is reset");
    RestartAfterDialog(true, false);
    return;
  }
  // The dialog's answers arrive later, perhaps after this manager is gone, so the handlers hold a
  // checked handle instead of `this`.
  Ref<GameManager> self = this;
  dialog->ShowAsDialog(
      {kUiTable, "Rental Expired Dialog Title"}, {kUiTable, "Rental Expired Dialog Message Choice"},
      {kUiTable, "Rental Confirm"}, {kUiTable, "Rental Decline"}, {},
      [self] {
        // Confirming renews the rental and keeps the loadout. Declining opens a second message and
        // resets the loadout after it, or at once if the panel can no longer be found.
        if (self) self->RestartAfterDialog(false, true);
      },
      [self] {
        if (!self) return;
        ModalWindowPanel* second = self->Dialog();
        if (!second) {
          self->RestartAfterDialog(true, false);
          return;
        }
        second->ShowAsDialog({kUiTable, "Rental Expired Dialog Title"}, {kUiTable, "Rental Loadout Reset Message"},
                             [self] {
                               if (self) self->RestartAfterDialog(true, false);
                             });
      },
      {});
}

// Catches up on what RestartGame skipped when it returned early. The two endings exclude each
// other because RefreshRent already ends in ResetScene; calling both would reload twice.
void GameManager::RestartAfterDialog(bool resetLoadout, bool refresh) {
  PlayerData* data = Data();
  if (resetLoadout && data) data->ResetLoadout();
  Time::SetTimeScale(1);
  Tweens::Service().KillAll();
  if (data) data->RemoveFirstTimeFlag();
  if (refresh) RefreshRent();
  else ResetScene();
}

ModalWindowPanel* GameManager::Dialog() const {
  if (UIController* ui = Find<UIController>())
    if (ui->modalWindowPanel) return ui->modalWindowPanel.get();
  return world().FindObjectOfType<ModalWindowPanel>(true);
}

bool GameManager::MapExists() { return Scenes::Exists(MISSION_SELECT_SCENE); }

void GameManager::GoToMissionSelect() {
  // The trip is counted only when there is a map to go to.
  if (!SwitchScene(world(), MISSION_SELECT_SCENE, kSceneFadeIn, kSceneFadeOut)) return;
  Time::SetTimeScale(1);
  PlayerData* data = Data();
  if (data) {
    if (data->IsRenting() && _levelId > 0) data->ReduceRentCount();
    data->AddLevelDeath(_levelId);
  }
}

void GameManager::ResetScene() {
  ++_resets;
  SwitchScene(world(), world().activeScene(), kSceneFadeIn, kSceneFadeOut);
}

void GameManager::RefreshRent() {
  if (PlayerData* data = Data()) data->RefreshRental();
  ResetScene();
}

void GameManager::ReviveGame() {
  GameObject* player = _player.get();
  if (FightActors::HasRevived(player)) Log::Warning("TODO: Cant revive twice");
  if (CameraControl* cam = Find<CameraControl>()) cam->SetCombatMode();
  Raise("playerHpShow");
  Raise("bossHpShow");
  Raise("loseOverlayDeactivate");
  Time::SetTimeScale(1);

  Ref<GameManager> self = this;
  // Runs only after the shrink animation. Until then gameState stays Inactive, so SetGameStateOver
  // ignores further deaths during those 0.75 seconds.
  auto resume = [self] {
    if (!self) return;
    GameManager& g = *self;
    g.gameState = GameState::Active;
    g._finished = false;
    // Cleared with _finished, so that the next end of the fight reports its own sequence from the
    // start.
    g._sequenceEnded = false;
    GameObject* ship = g._player.get();
    // Undoes what the lost sequence switched off: movement, attacks and shooting.
    if (PlayerMovement* m = ship ? ship->GetComponent<PlayerMovement>() : nullptr) {
      m->SetEnabled(true);
      m->ResumeMovement();
    }
    if (ship)
      for (Collider2D* c : ship->GetComponents<Collider2D>()) c->SetEnabled(true);
    FightActors::SetAttacksEnabled(ship, true);
    FightActors::ResumeShooting(ship);
    FightActors::Revive(ship);
    if (TickManager* t = g.tickManager()) t->ResumeTimeTick();
  };
  Sequence s = Tweens::NewSequence();
  s.SetId("ReviveAnimation");
  s.SetRealtime(true);
  // A missing sprite is skipped, but the resume callback sits at a fixed time and so comes even
  // when neither exists.
  for (const Ref<GameObject>& end : {_endSprite, _endBackground})
    if (end) s.Insert(0.0f, Tweens::ScaleTo(end.get(), 0.0f, kReviveShrinkTime));
  // The end sprite's scaling completes: the fight goes on.
  s.InsertCallback(kReviveShrinkTime, resume);
}

void GameManager::LoseAfterFailedRevive() {
  Log::Warning("GameManager: the revive video could not be shown; the loss screen instead");
  Raise("loseOverlayActivate", gameType == GameType::Tutorial);
}

// ---- pause, phases, queries -------------------------------------------------------------

void GameManager::PauseGame() {
  // Changes only the state and the sound; the time scale is left as it is. The end routines test
  // this state before they begin their animation.
  gameState = GameState::Paused;
  if (AudioManager* audio = Find<AudioManager>()) audio->PauseAll();
  if (MusicPlayer* music = Find<MusicPlayer>()) music->Pause();
}

void GameManager::ResumeGame() {
  gameState = GameState::Active;
  if (AudioManager* audio = Find<AudioManager>()) audio->ResumeAll();
  else Log::Warning("AudioManager.instance is null");
  if (MusicPlayer* music = Find<MusicPlayer>()) music->Resume();
  else Log::Warning("MusicPlayer.instance is null");
}

void GameManager::SetNextPhaseFromBoss() {
  if (TickManager* t = tickManager()) t->GotoNextPhase();
}

float GameManager::LastBossTimeSpent() const {
  const TickManager* t = tickManager();
  // Without a timeline the result is 0, and that is also what SetGameStateOver would record.
  return t ? t->TotalTime() : 0.0f;
}

int32_t GameManager::HpLeft() const {
  // The look-up by tag serves calls made before the start routine has found the player; being
  // const, the method does not keep the result.
  GameObject* player = _player ? _player.get() : world().FindWithTag("Player");
  return FightActors::Hp(player);
}

void GameManager::SendTelemetry(bool restarted) {
  GameObject* boss = _boss ? _boss.get() : world().FindWithTag("Boss");
  GameObject* player = _player ? _player.get() : world().FindWithTag("Player");
  TelemetrySink* telemetry = Find<TelemetrySink>();
  // Fills the member in place, so lastTelemetry() is up to date even when there is no telemetry
  // service to submit to.
  LevelTelemetry& r = _lastTelemetry;
  r.levelID = _levelId;
  // One more than the service's number, so 3 there gives 4. Without a service the record counts on
  // from its own last value.
  r.roundNumber = (telemetry ? telemetry->RoundNumber() : r.roundNumber) + 1;
  // Health lost, not hits landed: a boss with 100 at full health and 35 left gives 65.
  r.damageDone = FightActors::BossMaxHp(boss) - FightActors::BossHp(boss);
  r.roundTimeLength = static_cast<int32_t>(LastBossTimeSpent() * 1000.0f);
  r.bossKilled = FightActors::BossDead(boss);
  r.remainingUserHp = FightActors::Hp(player);
  r.restarted = restarted;
  if (telemetry) telemetry->SubmitLevelData(r);
}

void GameManager::TriggerFullScreen() {
  Graphics* graphics = Find<Graphics>();
  RenderTarget* target = graphics ? graphics->target() : nullptr;
  if (!target) return;
  // The window leaves full screen for a 1280 × 720 window and enters it at the display's
  // largest mode (platform/draw/Window.h).
  target->SetFullScreen(!target->fullScreen());
}

// ---- siblings -----------------------------------------------------------------------------

DataManager* GameManager::dataManager() const {
  // Prefers the sibling found at creation and falls back to a world-wide look-up. The tick manager
  // and level loader have no such fallback and are null without their sibling.
  if (_dataManager)
    if (auto* dm = _dataManager->GetComponent<DataManager>()) return dm;
  return Find<DataManager>();
}
TickManager* GameManager::tickManager() const {
  return _tickManager ? _tickManager->GetComponent<TickManager>() : nullptr;
}
LevelLoader* GameManager::levelLoader() const {
  return _levelLoader ? _levelLoader->GetComponent<LevelLoader>() : nullptr;
}
PlayerData* GameManager::Data() const {
  DataManager* dm = dataManager();
  // Null when there is no data manager, so callers test the result before recording anything.
  return dm ? dm->playerData() : nullptr;
}

}  // namespace rr
