/*
 * Runs scene switches as tween sequences that outlive the scene they start in. LoadScene chains
 * fade in, switch and fade back in _fade, and fading() reads that same handle. LoadLevel plays a
 * zoom on the map canvas and ends in LoadTutorial, which it also calls at once when a piece is
 * missing. AddTo builds the object from the template, registering the template first if needed.
 */
#include "fight/SceneMng.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "presentation/GameGreys.h"

namespace rr {

namespace {

Tween FadeImage(Image* img, float alpha, float seconds) {
  // The tween reads and writes through a Ref, so an image destroyed in mid-fade makes its steps do
  // nothing.
  Ref<Image> ref = img;
  return Tweens::FloatTo(
      img, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (ref) ref->SetAlpha(a);
      },
      alpha, seconds);
}

}  // namespace

void SceneMng::OnCreate() {
  // The claim comes first: a second copy must neither register as the SceneSwitcher nor be kept
  // across scenes.
  if (!ClaimInstance()) return;
  RegisterAs<SceneSwitcher>();
  world().KeepAcrossScenes(&gameObject());
  if (!fadeImg) fadeImg = gameObject().GetComponentInChildren<Image>(true);
}

void SceneMng::LoadScene(const std::string& sceneName, float fadeIn, float fadeOut) {
  // A new request replaces a running fade, so two sequences don't pull the overlay's alpha in
  // different directions.
  if (_fade.active()) _fade.Kill();
  Image* img = fadeImg.get();
  if (img) img->raycastTarget = true;  // nothing is clicked under a fade
  _fade = Own(Tweens::NewSequence());
  if (img) _fade.Append(FadeImage(img, 1, fadeIn));
  else _fade.AppendInterval(fadeIn);
  // sceneName is captured by value because the callback runs after fadeIn seconds, when the
  // caller's string may be gone.
  _fade.AppendCallback([this, sceneName] {
    world().LoadScene(sceneName);
    Log::Warning(SWITCH_WARNING);
  });
  if (img) _fade.Append(FadeImage(img, 0, fadeOut));
  else _fade.AppendInterval(fadeOut);
  // Clicks are let through again only after the fade back. fadeImg is looked at afresh, as the
  // image may have gone since the start.
  _fade.AppendCallback([this] {
    if (fadeImg) fadeImg->raycastTarget = false;
  });
  _fade.SetRealtime();
}

void SceneMng::LoadLevel(GameObject* node, const std::string& /*sceneName*/) {
  World& w = world();
  const Template* nodeTemplate = levelNodeUi.empty() ? nullptr : Templates::Find(levelNodeUi);
  GameObject* mapUi = w.FindWithTag(MAP_UI_TAG);
  if (!node || !nodeTemplate || !mapUi) {
    // Only the first missing piece is named, in the order node, template, map object.
    Log::Warning("SceneMng.LoadLevel: no " + std::string(!node ? "map node" : !nodeTemplate ? "node template \"" + levelNodeUi + "\"" : "\"UI/Map\" object") +
                 "; straight to the level-loading scene");
    LoadTutorial();
    return;
  }
  GameObject* copy = Instantiate(*nodeTemplate, mapUi);
  // At the node's place on screen (canvas units from the map's lower-left corner, y up).
  if (auto* rect = copy->GetComponent<RectTransform>()) {
    const Camera* cam = nullptr;
    if (auto* g = Find<Graphics>()) cam = g->mainCamera();
    if (cam) {
      const Vector3 screen = cam->WorldToScreenPoint(node->transform().position());
      const Canvas* canvas = mapUi->GetComponentInParent<Canvas>();
      const float k = canvas ? canvas->scaleFactor() : 1.0f;
      rect->SetAnchors({0, 0}, {0, 0});
      // Screen y runs down from the top, so it is flipped, and both axes are divided by the canvas
      // scale. On a screen 1080 high with scale 2, the point (600, 200) becomes (300, 440).
      rect->anchoredPosition = {screen.x / k, (cam->screenSize().y - screen.y) / k};
    }
  }
  copy->transform().SetLocalEulerAngles({0, 0, node->transform().eulerAngles().z});
  GameObject* checkmark = copy->FindChild("Checkmark");
  // The checkmark's turn and scale are copied only when both objects have one, so the copy starts
  // out looking like the node.
  if (const GameObject* nodeCheck = node->FindChild("Checkmark"); checkmark && nodeCheck) {
    checkmark->transform().SetLocalEulerAngles(nodeCheck->transform().localEulerAngles());
    checkmark->transform().SetLocalScale(nodeCheck->transform().localScale());
  }
  // The first step is the checkmark's shrink or an empty interval, and the turn and growth are
  // joined to it. With timeToLoadLevel at 1 the shrink takes 0.2 s, the turn 0.5 s and the growth
  // 1 s, so the growth decides when the loading scene opens.
  Sequence s = Own(Tweens::NewSequence());
  if (checkmark) s.Append(Tweens::ScaleTo(checkmark, 0.0f, timeToLoadLevel * NODE_CHECKMARK_SHARE));
  else s.AppendInterval(0);
  const float turn = static_cast<float>(Random::Range(-90, 90));
  s.Join(Tweens::RotateLocalTo(copy, {0, 0, turn}, timeToLoadLevel * NODE_ROTATION_SHARE));
  s.Join(Tweens::ScaleTo(copy, finalNodeSize, timeToLoadLevel).SetEase(levelTransitionNodeEase));
  s.OnComplete([this] { LoadTutorial(); });
}

void SceneMng::LoadTutorial() { world().LoadScene(LOADING_SCENE); }

void SceneMng::RegisterTemplate() {
  Templates::Register({TEMPLATE, [](GameObject& root) {
                         auto* canvas = root.AddComponent<Canvas>();
                         canvas->sortingOrder = FADE_SORTING_ORDER;
                         root.AddComponent<RectTransform>()->Stretch();
                         GameObject* fade = root.world().CreateObject("Fade", &root);
                         fade->AddComponent<RectTransform>()->Stretch();
                         auto* img = fade->AddComponent<Image>();
                         img->color = KeyColor(GameGreys::Background);
                         img->color.a = 0;
                         img->raycastTarget = false;
                         auto* mng = root.AddComponent<SceneMng>();
                         mng->fadeImg = img;
                       }});
}

void SceneMng::AddTo(World& world) {
  // An existing SceneMng ends the call before a copy is made, so repeated calls are harmless.
  if (world.Find<SceneMng>()) return;
  if (!Templates::Find(TEMPLATE)) RegisterTemplate();
  GameObject* obj = Instantiate(*Templates::Find(TEMPLATE), nullptr);
  obj->SetName(TEMPLATE);
}

}  // namespace rr
