// GameManager: runs one fight from the scene's creation to its end.
//
// It owns the game state (the World's GameStateSource and FightStateSource), switches the
// fight's sibling managers on in order ("DataManager", "LevelLoader", "TickManager",
// "PaletteManager": whichever exist), plays the start of the fight for its game type, ends the
// fight once when the boss or the player dies (SetGameStateOver), records the result, plays the
// won or lost sequence, and restarts, revives or leaves to the map on request. Health
// components, the result screens, the pause screen and the timeline meet through it.
//
// Pieces that land later (camera, scene manager, leaderboard, sign-in, telemetry, palettes)
// are reached through the World's look-up of small interfaces (FightServices.h), the ship's and
// the boss's health and attack through FightActors; each call does nothing when its piece is
// absent.
#pragma once

#include <cstdint>
#include <string>

#include "fight/FightInterfaces.h"
#include "fight/FightServices.h"
#include "fight/GameState.h"
#include "platform/core/ActionList.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/SingleInstance.h"
#include "ui/HudPieces.h"
#include "ui/UIController.h"

namespace rr {

class DataManager;
class TickManager;
class LevelLoader;
class PlayerData;
class ModalWindowPanel;

enum class GameType { Campaign = 0, Tutorial = 1, DailyChallenge = 2 };

class GameManager : public SingleInstance<GameManager>,
                    public GameStateSource,
                    public FightStateSource,
                    public ReviveTarget {
 public:
  /// Fights in a fresh module rental.
  static constexpr int32_t MAX_RENT_COUNT = 5;
  static constexpr const char* MISSION_SELECT_SCENE = "m_MissionSelect";  // the map

  // Authored.
  GameType gameType = GameType::Campaign;

  /// Current state; Active on creation.
  GameState gameState = GameState::Active;

  /// Raised when the fight is won, or lost after the revive was already used. Attacks and HUD
  /// parts join it (AddListener) to clean themselves up and leave it (RemoveListener) when they
  /// go; the won and lost sequences clear it.
  ActionList<> onGameFinished;

  /// The level being fought, read at start from the saved data.
  int32_t LevelId() const { return _levelId; }
  void SetLevelId(int32_t id) { _levelId = id; }

  // GameStateSource / FightStateSource.
  GameState GetGameState() const override { return gameState; }
  bool IsFightInactive() const override { return gameState == GameState::Inactive; }

  /// Switches on "DataManager", "LevelLoader", "TickManager", "PaletteManager" in this order.
  void LoadOrder();
  /// Ends the fight (once until a revive): records the time, then the won or lost sequence.
  void SetGameStateOver(bool playerWon);
  /// Paused state; pauses the sounds and the music where those services exist.
  void PauseGame();
  /// Active state; resumes the sounds and the music (a warning for each missing service).
  void ResumeGame();
  /// The R key and the result screens: counts a death (and a rented fight) and reloads.
  void RestartGame();
  /// Back to the map: counts a death (and a rented fight) and loads "m_MissionSelect"; without
  /// that scene nothing happens (logged) and nothing is counted.
  void GoToMissionSelect();
  /// The map scene exists (until it does, the result screens offer no way to it).
  static bool MapExists();
  /// After a watched revive video: the fight goes on.
  void ReviveGame() override;
  /// The revive video could not be shown: the loss screen, as when the offer is skipped.
  void LoseAfterFailedRevive() override;
  /// Reloads the current scene (through the scene manager when it exists).
  void ResetScene();
  /// Starts the rental again with a full count, then reloads.
  void RefreshRent();
  /// Boss health crossed a threshold: the timeline swaps in the next phase.
  void SetNextPhaseFromBoss();
  /// The timeline's fight clock, seconds (0 without a timeline).
  float LastBossTimeSpent() const;
  /// The player's current hit points (0 without a player health).
  int32_t HpLeft() const;
  /// Fills the level part of the telemetry record and hands it to the telemetry when it exists.
  void SendTelemetry(bool restarted);
  /// The record SendTelemetry last filled.
  const LevelTelemetry& lastTelemetry() const { return _lastTelemetry; }
  /// Full screen ↔ a 1280 × 720 window.
  void TriggerFullScreen();
  /// The tutorial's ship does not shoot until its script starts the attack.
  void InitiateTutorial();

  // Scene objects found at creation / start (null when absent).
  GameObject* player() const { return _player.get(); }
  GameObject* boss() const { return _boss.get(); }
  DataManager* dataManager() const;
  TickManager* tickManager() const;
  LevelLoader* levelLoader() const;
  GameObject* paletteManagerObject() const { return _paletteManager.get(); }

  /// True once the start routine has run to its end (the ship can move, the clock runs).
  bool started() const { return _started; }
  /// True from the end of the fight until a revive.
  bool finished() const { return _finished; }
  /// How the fight ended (meaningful once finished()) and the level time it stored (0 on a loss).
  bool playerWon() const { return _playerWon; }
  float levelTime() const { return _levelTime; }
  /// True once the won or lost sequence has reached its screen ("winOverlayActivate",
  /// "reviveOverlayActivate" or "loseOverlayActivate").
  bool sequenceEnded() const { return _sequenceEnded; }
  /// The score record last handed to the leaderboard (userId 0 when none was sent).
  const ScoreRecord& lastScore() const { return _lastScore; }
  /// Scene reloads asked for by this fight (restart, rental dialog).
  int resetCount() const { return _resets; }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Routine StartRoutineBody();
  Routine WonSequence();
  Routine LostSequence();
  void FindSiblings();
  void OpenRentalExpiredDialog();
  void SendScore(float time);
  void Raise(std::string_view event, const UIValue& value = {});
  void PlayCue(const char* cue);
  ModalWindowPanel* Dialog() const;
  void RestartAfterDialog(bool resetLoadout, bool refresh);
  PlayerData* Data() const;

  int32_t _levelId = 0;
  Ref<GameObject> _player;
  Ref<GameObject> _boss;
  Ref<GameObject> _dataManager;
  Ref<GameObject> _tickManager;
  Ref<GameObject> _levelLoader;
  Ref<GameObject> _paletteManager;
  LevelTelemetry _lastTelemetry;
  bool _started = false;
  bool _finished = false;
  bool _playerWon = false;
  bool _sequenceEnded = false;
  float _levelTime = 0;
  int _resets = 0;
  ScoreRecord _lastScore;
  Ref<GameObject> _endSprite;      // the boss's "EndOfGameSprite", found by the lost sequence
  Ref<GameObject> _endBackground;  // its "EndOfGameSprite_BG"
};

}  // namespace rr
