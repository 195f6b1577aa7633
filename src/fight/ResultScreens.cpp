#include "fight/ResultScreens.h"

#include <string>

#include "fight/GameManager.h"
#include "fight/OnePress.h"
#include "fight/UI_AttemptTracker.h"
#include "fight/UI_DeathOverlayActivation.h"
#include "fight/UI_ReviveScreen.h"
#include "fight/WinOverlay.h"
#include "progress/RentalTrackerOverlay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/LocalizedText.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "ui/ModalWindowPanel.h"
#include "ui/ScreenLayout.h"

namespace rr::ResultScreens {

namespace {
constexpr int kSortingOrder = 400;        // above the HUD, below the dialog
constexpr float kScreenAlpha = 0.92f;     // opacity of a result screen's backdrop
constexpr float kTitleSize = 72, kValueSize = 52, kCaptionSize = 26, kLabelSize = 28;
constexpr float kButtonWidth = 220, kButtonHeight = 64, kButtonSpacing = 28;
constexpr float kRowHeight = 80;
constexpr float kValueRowHeight = 60;     // a number's line, clear of its caption
constexpr float kBarWidth = 520, kBarHeight = 14;
constexpr float kAttemptY = -150;         // canvas units below the top: under the boss's name

using ScreenLayout::AddText;

GameObject* Node(GameObject* parent, const char* name, Vector2 at = {0, 0}, Vector2 size = {600, kRowHeight},
                 bool active = true) {
  GameObject* g = ScreenLayout::Node(parent, name, at, size);
  if (!active) g->SetActive(false);
  return g;
}

// A row for a labelled value (hidden); its caption is added after the value (Caption).
GameObject* Row(GameObject* parent, const char* name, float y) { return Node(parent, name, {0, y}, {600, kRowHeight}, false); }
// The caption is centred 40 units (80 / 2) above the row's middle and is 30 high, so it spans 25
// to 55 and straddles the row's upper edge.
void Caption(GameObject* row, const char* key) {
  AddText(Node(row, "Caption", {0, kRowHeight / 2}, {600, 30}), kCaptionSize, GameGreys::Outline, key);
}

Button* AddButton(GameObject* parent, const char* name, const char* labelKey) {
  return ScreenLayout::AddButton(parent, name, labelKey, {kButtonWidth, kButtonHeight}, kLabelSize);
}

// Three buttons with their gaps need 3 * 220 + 2 * 28 = 716 units, which fits the 900 of the row.
// Height control is off so that the buttons keep their own 64.
GameObject* ButtonRow(GameObject* parent, const char* name, float y, bool active) {
  GameObject* row = Node(parent, name, {0, y}, {900, kButtonHeight}, active);
  auto* layout = row->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = kButtonSpacing;
  layout->controlChildHeight = false;
  layout->childAlignment = ChildAlignment::MiddleCenter;
  return row;
}

void ScreenRoot(GameObject& root) { ScreenLayout::OverlayRoot(root, kSortingOrder); }

// Call this before adding other children to the root: later siblings draw on top, so a backdrop
// added last would cover the screen.
Image* Backdrop(GameObject& root, float alpha, bool active) {
  GameObject* bg = Node(&root, "Background");
  bg->GetComponent<RectTransform>()->Stretch();
  auto* image = bg->AddComponent<Image>();
  image->color = KeyColor(GameGreys::Background, alpha);
  if (!active) bg->SetActive(false);
  return image;
}

World* WorldOf(GameObject& g) { return &g.world(); }

// The rented fights left, under the buttons (hidden until a renting player's screen shows it).
GameObject* RentalLine(GameObject& root) {
  GameObject* line = Node(&root, "Rental", {0, -320}, {400, 40}, false);
  AddText(line, kCaptionSize, GameGreys::Extra);
  line->AddComponent<RentalTrackerOverlay>();
  return line;
}

void BuildWin(GameObject& root) {
  ScreenRoot(root);
  auto* win = root.AddComponent<WinOverlay>();
  win->background = Backdrop(root, 0.0f, false);
  win->background->color.a = 0;
  win->victory = Node(&root, "Victory", {0, 230}, {800, 100}, false);
  AddText(win->victory.get(), kTitleSize, GameGreys::Extra, "Victory");
  win->time = Row(&root, "Time", 110);
  win->timeLabelCarrier = Node(win->time.get(), "Value", {0, -10});
  AddText(win->timeLabelCarrier.get(), kValueSize, GameGreys::UI);
  Caption(win->time.get(), "Time");
  win->rank = Row(&root, "Rank", -10);
  win->rankLabelCarrier = Node(win->rank.get(), "Value", {0, -10});
  AddText(win->rankLabelCarrier.get(), kValueSize, GameGreys::Extra);
  Caption(win->rank.get(), "Rank");
  win->attempts = Row(&root, "Attempts", -130);
  AddText(Node(win->attempts.get(), "Value", {0, -10}), kValueSize, GameGreys::UI);  // the first child
  Caption(win->attempts.get(), "Attempts");
  win->buttons = ButtonRow(&root, "Buttons", -250, false);
  World* w = WorldOf(root);
  auto* once = root.AddComponent<OnePress>();
  AddButton(win->buttons.get(), "Back To Map", "Map")->onClick.AddListener(once->Guard([w] {
    if (auto* gm = w->Find<GameManager>()) gm->GoToMissionSelect();
  }));
  AddButton(win->buttons.get(), "+HP/Restart", "Restart")->onClick.AddListener(once->Guard([w] {
    if (auto* gm = w->Find<GameManager>()) gm->RestartGame();
  }));
  AddButton(win->buttons.get(), "Next", "Next Level")->onClick.AddListener(once->Guard([w] {
    WinOverlay::GoToNextLevel(*w);
  }));
  win->rentalTrackerWin = RentalLine(root);
}

void BuildLose(GameObject& root) {
  ScreenRoot(root);
  auto* lose = root.AddComponent<UI_DeathOverlayActivation>();
  lose->bg = &Backdrop(root, kScreenAlpha, false)->gameObject();
  GameObject* title = Node(&root, "Title", {0, 220}, {800, 100}, false);
  lose->vicotryText = Node(title, "Text");
  lose->vicotryText->GetComponent<RectTransform>()->Stretch();
  AddText(lose->vicotryText.get(), kTitleSize, GameGreys::Enemy, "Defeat");
  GameObject* progress = Row(&root, "Progress", 90);
  Caption(progress, "Fight Progress");
  // The number under its caption, the bar under the number (as on the revive screen).
  lose->bossPercentage = AddText(Node(progress, "Value", {0, -10}, {600, kValueRowHeight}), kValueSize, GameGreys::UI);
  lose->fightProgress = Node(progress, "Bar", {0, -50}, {kBarWidth, kBarHeight});
  lose->fightProgress->AddComponent<Image>()->color = KeyColor(GameGreys::Outline);
  GameObject* attempts = Row(&root, "Attempts", -40);
  Caption(attempts, "Attempts");
  lose->attemptCount = AddText(Node(attempts, "Value", {0, -10}), kValueSize, GameGreys::UI);
  GameObject* buttons = ButtonRow(&root, "Buttons", -190, false);
  World* w = WorldOf(root);
  auto* once = root.AddComponent<OnePress>();
  Button* restart = AddButton(buttons, "Restart", "Restart");
  restart->onClick.AddListener(once->Guard([w] {
    if (auto* gm = w->Find<GameManager>()) gm->RestartGame();
  }));
  lose->restartButton = &restart->gameObject();
  Button* exit = AddButton(buttons, "Exit", "Map");
  exit->onClick.AddListener(once->Guard([w] {
    if (auto* gm = w->Find<GameManager>()) gm->GoToMissionSelect();
  }));
  lose->exitButton = &exit->gameObject();
  // The exit button's second part: the revive still on offer (a marker beside the label).
  GameObject* marker = Node(lose->exitButton.get(), "Offer", {kButtonWidth / 2 - 16, 0}, {12, 12});
  marker->AddComponent<Image>()->color = KeyColor(GameGreys::Extra);
  lose->shareBtn = Node(&root, "Share", {0, -280}, {10, 10}, false);
  lose->rentalTrackerLoss = RentalLine(root);
}

void BuildRevive(GameObject& root) {
  ScreenRoot(root);
  auto* revive = root.AddComponent<UI_ReviveScreen>();
  revive->bg = &Backdrop(root, kScreenAlpha, false)->gameObject();
  AddText(Node(revive->bg.get(), "Caption", {0, 170}, {800, 40}), kCaptionSize, GameGreys::Outline, "Fight Progress");
  revive->fightProgress = Node(&root, "Progress", {0, 120}, {kBarWidth, kBarHeight}, false);
  revive->fightProgress->AddComponent<Image>()->color = KeyColor(GameGreys::Outline);
  revive->bossPercentage = AddText(Node(&root, "Percentage", {0, 60}, {600, kRowHeight}, false), kValueSize, GameGreys::UI);
  GameObject* row = ButtonRow(&root, "Revive", -60, true);
  Button* button = AddButton(row, "Revive", "Revive");
  button->gameObject().SetActive(false);
  revive->reviveBtn = button;
  Button* skip = AddButton(revive->bg.get(), "Skip", "Skip");
  skip->gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, -160};
  skip->onClick.AddListener([revive] { revive->Skip(); });
  revive->loadingBar = Node(revive->bg.get(), "Countdown", {-kBarWidth / 2, -110}, {kBarWidth, kBarHeight});
  revive->loadingBar->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  revive->loadingBar->AddComponent<Image>()->color = KeyColor(GameGreys::Extra);
}

void BuildAttempts(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  // Anchored to the top centre, so the negative y measures down from the top edge whatever the
  // canvas height.
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->anchoredPosition = {0, kAttemptY};
  rt->sizeDelta = {600, 40};
  AddText(&root, kLabelSize, GameGreys::UI);
  root.AddComponent<UI_AttemptTracker>();
}
}  // namespace

void RegisterTemplates() {
  Templates::Register({"WinOverlay", BuildWin});
  Templates::Register({"UI_DeathOverlayActivation", BuildLose});
  Templates::Register({"UI_ReviveScreen", BuildRevive});
  Templates::Register({"UI_AttemptTracker", BuildAttempts});
}

void AddToHud(GameObject& hud, ModalWindowPanel* dialog) {
  // Must come before the loop, which dereferences the result of Find directly; a name added to the
  // list needs a template registered under exactly that name.
  RegisterTemplates();
  for (const char* name : {"UI_AttemptTracker", "WinOverlay", "UI_DeathOverlayActivation", "UI_ReviveScreen"}) {
    GameObject* made = Instantiate(*Templates::Find(name), &hud);
    // Only the revive screen has this component, so the other three pass through untouched.
    if (auto* revive = made->GetComponent<UI_ReviveScreen>()) revive->modalPanel = dialog;
  }
}

}  // namespace rr::ResultScreens
