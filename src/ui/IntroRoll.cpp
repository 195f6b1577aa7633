#include "ui/IntroRoll.h"

#include "online/AdManager.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/tween/Tweens.h"
#include "platform/core/Template.h"
#include "platform/text/Text.h"
#include "presentation/Analytics.h"
#include "presentation/GameGreys.h"
#include "ui/ModalWindowPanel.h"
#include "ui/ScreenLayout.h"

namespace rr {

namespace {
// The layout, in canvas units of the 1280 × 720 reference screen.
constexpr int kSortingOrder = 100;
constexpr float kWordmarkY = -70, kWordmarkSize = 96;
constexpr float kTextY = -150, kTextSize = 32;

void BuildRoll(GameObject& root) {
  ScreenLayout::OverlayRoot(root, kSortingOrder);
  auto* roll = root.AddComponent<IntroRoll>();
  GameObject* wordmark = ScreenLayout::Node(&root, "PublisherLogo", {0, kWordmarkY}, {900, 130});
  ScreenLayout::AddText(wordmark, kWordmarkSize, GameGreys::Extra)->SetText("Rimrider");
  roll->logoPublisher = wordmark;
  GameObject* team = ScreenLayout::Node(&root, "Text", {0, kTextY}, {900, 50});
  ScreenLayout::AddText(team, kTextSize, GameGreys::UI, "Credits Team");
  roll->text = team;
}
}  // namespace

void IntroRoll::RegisterTemplate() { Templates::Register({TEMPLATE, BuildRoll}); }

void IntroRoll::OnCreate() { Utilities::DisableAnalytics(); }

void IntroRoll::OnStart() {
  if (!adManager) adManager = Find<AdManager>();
  for (GameObject* g : {text.get(), developerLogo.get(), logoPublisher.get()})
    if (g) g->SetActive(false);
  if (developerLogo)
    Own(Tweens::RotateLocalTo(developerLogo.get(), {0, 0, -360}, SPIN_TIME))
        .SetRelative()
        .SetLoops(-1, LoopType::Incremental)
        .SetEase(Ease::Linear)
        .SetRealtime();
  _startTime = Time::realtimeSinceStartup();
  Ref<IntroRoll> self = this;
  auto show = [self](Ref<GameObject> IntroRoll::*node) {
    return [self, node] {
      if (self && (self.get()->*node)) (self.get()->*node)->SetActive(true);
    };
  };
  _tween = Own(Tweens::NewSequence());
  _tween.SetRealtime();
  _tween.InsertCallback(DEVELOPER_AT, show(&IntroRoll::developerLogo))
      .InsertCallback(PUBLISHER_AT, show(&IntroRoll::logoPublisher))
      .InsertCallback(TEXT_AT, show(&IntroRoll::text))
      .OnComplete([self] {
        if (!self || self->_waiting) return;
        self->_waiting = true;
        self->StartRoutine(self->AuthenticateAndLoadMainMenu());
      });
}

void IntroRoll::OnUpdate() {
  // A press hurries the roll to its end; the wait after it cannot be hurried.
  if (!_waiting && _tween.active() && (Input::GetButtonDown() || Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Enter)))
    _tween.Complete();
}

bool IntroRoll::DialogShown() const { return modalWindowPanel && modalWindowPanel->gameObject().activeSelf(); }

Routine IntroRoll::AuthenticateAndLoadMainMenu() {
  const Localization* texts = Find<Localization>();
  while (!texts || !texts->hasFinishedInitialising()) {
    co_await WaitRealtime(CHECK_INTERVAL);
    texts = Find<Localization>();
  }
  std::shared_ptr<SceneLoad> load = world().LoadSceneAsync(NEXT_SCENE);
  if (!load) co_return;  // the error names the scene
  load->allowSceneActivation = false;
  _menuRequested = true;
  if (!adManager) Log::Warning("IntroRoll on " + gameObject().name() + ": no advertisement manager; not waiting for it");
  while (adManager && !adManager->Initialized()) {
    const bool timedOut = Time::realtimeSinceStartup() - _startTime > disconnectTimer;
    if (timedOut || adManager->HasFailed()) {
      if (DialogShown()) co_return;  // the dialog's "Quit Game" is the way on now
      ShowNetworkIssue();
    }
    co_await WaitRealtime(CHECK_INTERVAL);
  }
  while (load->progress < ACTIVATION_PROGRESS) co_await WaitRealtime(CHECK_INTERVAL);
  if (paletteManager) world().Destroy(paletteManager.get());
  load->allowSceneActivation = true;
}

void IntroRoll::ShowNetworkIssue() {
  if (!modalWindowPanel) {
    Log::Warning("IntroRoll on " + gameObject().name() + ": no dialog for the network issue; quitting");
    world().Service<Application>().Quit(NETWORK_QUIT_CODE);
    return;
  }
  World* w = &world();
  modalWindowPanel->ShowAsDialog({}, {ModalWindowPanel::TEXT_TABLE, "Network Issue Message"},
                                 {ModalWindowPanel::TEXT_TABLE, "Quit Game"}, {}, {},
                                 [w] { w->Service<Application>().Quit(NETWORK_QUIT_CODE); }, nullptr, nullptr);
}

}  // namespace rr
