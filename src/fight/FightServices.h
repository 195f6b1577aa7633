// What the fight flow and the control moves ask of managers that arrive later: the camera
// controller, the scene manager, the palette manager, the leaderboard client, the sign-in
// service and the telemetry.
//
// Each of those implements its interface here on its component and registers it when created
// (RegisterAs<CameraControl>() and so on); the fight asks its World (Find<T>()), so neither side
// includes the other. When a piece is absent, every call to it is skipped: the fight plays the
// same without a camera controller, a leaderboard or a telemetry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/draw/Color.h"

namespace rr {

class GameObject;
class World;

/// The camera controller on the parent of the main camera.
class CameraControl {
 public:
  virtual ~CameraControl() = default;
  /// Holds the picture still for `seconds`.
  virtual void Freeze(float seconds) = 0;
  virtual void SetTargetScale(float scale, float seconds) = 0;
  virtual void SetRotation(float degrees, float seconds) = 0;
  /// Follows `target` instead of framing the arena.
  virtual void SetTargetMode(GameObject* target) = 0;
  /// Back to framing the arena.
  virtual void SetCombatMode() = 0;
  /// The zoom the "ZoomCamera" move animates.
  virtual float GetZoom() const = 0;
  virtual void SetZoom(float zoom) = 0;
  /// What a zoom tween dies with (the controller's component).
  virtual Object* ZoomTarget() = 0;
};

/// The scene manager that survives scene switches (fades between scenes).
class SceneSwitcher {
 public:
  virtual ~SceneSwitcher() = default;
  /// Fades to the overlay over `fadeIn` seconds, switches to `scene`, fades back over `fadeOut`.
  virtual void LoadScene(const std::string& scene, float fadeIn, float fadeOut) = 0;
};

/// Switches `world` to `scene`, through its SceneSwitcher's fades when there is one. A scene
/// that does not exist is logged ("Scene not found: ") and nothing happens: false, so that the
/// caller leaves the save as it was.
bool SwitchScene(World& world, const std::string& scene, float fadeIn, float fadeOut);

/// The palette manager of the fight scene.
class PaletteControl {
 public:
  virtual ~PaletteControl() = default;
  /// A blend to palette `paletteId` (instantly when `instant`); `force` even when it is current.
  virtual void TransitionPaletteCheap(int32_t paletteId, bool instant, bool force) = 0;
  /// The current palette's colour of the enemy key grey and of the background key grey.
  virtual Color EnemyColor() const = 0;
  virtual Color BackgroundColor() const = 0;
};

/// One winning time for the leaderboard.
struct ScoreRecord {
  int32_t userId = 0;
  std::string userName;
  int32_t inGameTime = 0;  // milliseconds
  int32_t partitionKey = 0;  // the level id
};

/// The leaderboard client: where a winning time goes.
class ScoreSink {
 public:
  virtual ~ScoreSink() = default;
  /// The design-time identity switch and its values.
  virtual bool UseMockUser() const = 0;
  virtual int32_t MockUserId() const = 0;
  virtual std::string MockUserName() const = 0;
  virtual void SendScoreToServer(const ScoreRecord& record) = 0;
};

/// The recording of the run in play (the game's input recorder): sent with a win so that the
/// leaderboard service can prove its time by replaying it.
class ReplaySource {
 public:
  virtual ~ReplaySource() = default;
  /// The recording of the win on `levelId` just decided, as text; empty when this fight cannot
  /// prove it (another level's fight, or a win after the fight's first: a replay proves the
  /// first win it meets).
  virtual std::string WinRecording(int32_t levelId) = 0;
  /// A fight of `levelId` begins (its scene is built; its first frame is the next): the
  /// recording starts afresh with it, whether the fight was entered from the map, restarted or
  /// reached by "Next".
  virtual void FightStarted(int32_t /*levelId*/, bool /*god*/) {}
  /// The fight's save has been read: `restart` when the ship starts in place (a restart, no
  /// fly-in), which a replay of the fight must do too.
  virtual void NoteRestart(bool /*restart*/) {}
};

/// The player's account (AuthManager): the one identity the fight and the leaderboard client
/// ask for.
class SignInService {
 public:
  virtual ~SignInService() = default;
  virtual bool IsSignedIn() const = 0;
  /// The signed-in user's id, as the store gives it (decimal text).
  virtual std::string UserId() const = 0;
  virtual std::string UserName() const = 0;
  /// The secret a leaderboard submission carries; empty when the account has none.
  virtual std::string Secret() const { return {}; }
};

/// The record of a win, made once for whoever sends it: the mock identity when the sink uses
/// one, else the signed-in player (whose id must read as a 32-bit number); the time truncated
/// to milliseconds. Nothing when there is no identity to send it under.
std::optional<ScoreRecord> MakeWinRecord(const ScoreSink& sink, const SignInService* signIn, int32_t levelId,
                                         double fightSeconds);

/// The level part of a telemetry record, as the fight fills it.
struct LevelTelemetry {
  int32_t levelID = 0;
  int32_t roundNumber = 0;
  int32_t damageDone = 0;
  int32_t roundTimeLength = 0;  // milliseconds
  bool bossKilled = false;
  int32_t remainingUserHp = 0;
  bool restarted = false;
};

/// The telemetry of the installation: the fights counter and the submission of a record.
class TelemetrySink {
 public:
  virtual ~TelemetrySink() = default;
  virtual int32_t RoundNumber() const = 0;
  /// Takes the filled level record (and the new round number) and sends it.
  virtual void SubmitLevelData(const LevelTelemetry& record) = 0;
};

}  // namespace rr
