#include "fight/WinOverlay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "fight/FightServices.h"
#include "fight/GameManager.h"
#include "fight/LevelLoadingSequence.h"
#include "fight/LevelLookup.h"
#include "fight/LevelRoad.h"
#include "fight/OnePress.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "presentation/TimeFormat.h"
#include "progress/DataManager.h"
#include "progress/RentalTrackerOverlay.h"

namespace rr {

namespace {
void SetTexts(GameObject* under, const std::string& s) {
  if (!under) return;
  for (Text* t : under->GetComponentsInChildren<Text>(true)) t->SetText(s);
}
void Show(const Ref<GameObject>& g, bool on = true) {
  if (g) g->SetActive(on);
}
int32_t WonLevel(World& w) {
  const GameManager* gm = w.Find<GameManager>();
  return gm ? gm->LevelId() : 0;
}
}  // namespace

void WinOverlay::OnStart() {
  _currentTime = startTime;
  ShowTime();
  Show(rentalTrackerWin, false);
}

void WinOverlay::OnUpdate() {
  if (!_active) return;
  // Each frame closes a share of the remaining gap, so the count slows towards its end. With a
  // share of 0.1 and a target of 60 it goes 0, 6, 11.4. The cap at 1 keeps a long frame from
  // overshooting.
  _currentTime += (_targetTime - _currentTime) * std::min(1.0f, COUNT_RATE * Time::deltaTime());
  ShowTime();
  // A share of the gap tends to leave a rest, so the count ends at a small difference instead of
  // waiting for equality.
  if (std::fabs(_targetTime - _currentTime) < COUNT_DONE) _active = false;
}

void WinOverlay::ShowTime() { SetTexts(timeLabelCarrier.get(), Utilities::FormatTime(_currentTime)); }

void WinOverlay::TriggerWinOverlay(bool tutorial) { StartRoutine(Activate(tutorial)); }

std::string WinOverlay::NextScene(World& w) {
  const std::optional<int32_t> level = LevelRoad::NextLevel(WonLevel(w), LevelLookup::Default());
  // A level goes through the loading scene, which plays the last attempted level.
  if (level && w.Find<DataManager>()) return LevelLoadingSequence::SCENE;
  const std::string next = LevelRoad::NextScene(WonLevel(w), LevelLookup::Default());
  // The credits are shown once; a later win of the campaign's last level goes to the map.
  const DataManager* data = w.Find<DataManager>();
  if (next == LevelRoad::CREDITS_SCENE && data && data->HasSeenCredits()) return LevelRoad::MAP_SCENE;
  return next;
}

bool WinOverlay::LeadsToCredits(World& w) {
  const DataManager* data = w.Find<DataManager>();
  return w.Find<GameManager>() && data && !data->HasSeenCredits() && Scenes::Exists(LevelRoad::CREDITS_SCENE) &&
         WonLevel(w) == LevelRoad::LastCampaignLevel(LevelLookup::Default());
}

void WinOverlay::GoToNextLevel(World& w) {
  // Leaving for the next level uses a rented fight as the map button does; the last one leads
  // to the map instead, which tells the player the rental is over.
  DataManager* data = w.Find<DataManager>();
  const bool rented = data && data->IsRenting() && WonLevel(w) > 0;
  if (rented && data->GetRentalCount() <= 1 && GameManager::MapExists())
    if (auto* gm = w.Find<GameManager>()) return gm->GoToMissionSelect();
  const std::string next = NextScene(w);
  if (!SwitchScene(w, next, NEXT_FADE_IN, NEXT_FADE_OUT)) return;
  Time::SetTimeScale(1);
  if (rented) data->ReduceRentCount();
  if (next == LevelLoadingSequence::SCENE)
    w.Find<DataManager>()->SetLastLevelAttemptedIndex(*LevelRoad::NextLevel(WonLevel(w), LevelLookup::Default()));
}

Routine WinOverlay::Activate(bool /*tutorial*/) {
  activated = true;
  Routine r = Appear(LeadsToCredits(world()));
  co_await r;
}

Routine WinOverlay::Wait() { co_await WaitSeconds(timeBetweenAppears); }

Routine WinOverlay::Appear(bool credits) {
  GameManager* gm = Find<GameManager>();
  const int32_t level = gm ? gm->LevelId() : 0;
  if (background) {
    background->gameObject().SetActive(true);
    Own(Tweens::FadeTo(background.get(), 1.0f, BACKGROUND_FADE));
  }
  Routine w1 = Wait();
  co_await w1;
  if (pauseBtn) Own(Tweens::ScaleTo(pauseBtn.get(), 0.0f, PAUSE_SHRINK));
  Show(victory);
  Routine w2 = Wait();
  co_await w2;
  Show(time);
  Routine w3 = Wait();
  co_await w3;
  Show(rank);
  Routine w4 = Wait();
  co_await w4;
  Show(attempts);
  if (attempts && !attempts->children().empty())
    if (DataManager* dm = Find<DataManager>()) SetTexts(attempts->children()[0], std::to_string(dm->GetLevelDeaths(level)));
  Routine w5 = Wait();
  co_await w5;

  Show(buttons);
  DataManager* dm = Find<DataManager>();
  if (buttons)
    for (GameObject* b : buttons->children()) {
      if (credits) {
        b->SetActive(b->name() == "Back To Map");
      } else if (b->name() == "+HP/Restart") {
        b->SetActive(!(dm && dm->GetLevelStatus(RESTART_UNLOCK_LEVEL) == LevelStatus::Locked));
      } else if (b->name() == "Back To Map") {
        b->SetActive(GameManager::MapExists());  // no way to a map that is not there
      } else if (b->name() == "Next") {
        b->SetActive(Scenes::Exists(NextScene(world())));
      } else {
        b->SetActive(true);
      }
    }
  // Never a screen without a way on (the last level of a run with level 2 still locked):
  // restarting always works.
  if (buttons && std::none_of(buttons->children().begin(), buttons->children().end(),
                              [](const GameObject* b) { return b->activeSelf(); }))
    for (GameObject* b : buttons->children())
      if (b->name() == "+HP/Restart") b->SetActive(true);
  if (credits && buttons)
    if (GameObject* back = buttons->FindChild("Back To Map")) {
      Ref<Text> label = back->GetComponentInChildren<Text>(true);
      _continueLabel.onStringChanged = [label](const std::string& s) {
        if (label) label->SetText(s);
      };
      _continueLabel.Bind({"UI Text", "Continue"});
      _continueLabel.RefreshString();
      if (auto* button = back->GetComponent<Button>()) {
        button->onClick.RemoveAllListeners();
        World* w = &world();
        std::function<void()> toCredits = [w] {
          if (!SwitchScene(*w, LevelRoad::CREDITS_SCENE, NEXT_FADE_IN, NEXT_FADE_OUT)) return;
          if (auto* data = w->Find<DataManager>()) data->SetLastLevelAttemptedIndex(CREDITS_LEVEL_INDEX);
        };
        OnePress* once = gameObject().GetComponent<OnePress>();
        button->onClick.AddListener(once ? once->Guard(std::move(toCredits)) : std::move(toCredits));
      }
    }
  StartCount();
  SetTexts(rankLabelCarrier.get(), dm ? dm->GetLevelRankString(level, _targetTime) : "");
  if (dm && dm->IsRenting()) {
    if (credits) {
      Routine w6 = Wait();
      co_await w6;
    }
    Show(rentalTrackerWin);
    // On the way to the credits the count is shown as it stands.
    if (auto* line = rentalTrackerWin ? rentalTrackerWin->GetComponent<RentalTrackerOverlay>() : nullptr) {
      if (credits) line->UpdateTracker(dm->GetRentalCount());
      else line->ShowFightsLeft(level);
    }
  } else {
    Show(rentalTrackerWin, false);
  }
}

void WinOverlay::StartCount() {
  GameManager* gm = Find<GameManager>();
  // Without a GameManager the target is 0, and the count runs from startTime towards that.
  _targetTime = gm ? gm->LastBossTimeSpent() : 0;
  _active = true;
}

}  // namespace rr
