#include "presentation/HighlightManager.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace rr {

void HighlightManager::OnCreate() { ClaimInstance(); }

bool HighlightManager::IsHighlighted(const GameObject* object) const {
  for (const Lifted& l : _lifted)
    if (l.sprite && &l.sprite->gameObject() == object) return true;
  return false;
}

void HighlightManager::HighlightObject(GameObject* object) {
  if (!object) return;
  if (_lifted.empty() && backdrop) {
    backdrop->gameObject().SetActive(true);
    _fade.Kill();
    _fade = Own(Tweens::FloatTo(
        backdrop.get(), [b = backdrop] { return b ? b->color.a : 0.0f; },
        [b = backdrop](float a) {
          if (b) b->color.a = a;
        },
        BACKDROP_ALPHA, FADE_IN_SECONDS));
  }
  std::vector<SpriteRenderer*> sprites = object->GetComponentsInChildren<SpriteRenderer>();
  int order = _sortingID - 1 - static_cast<int>(_lifted.size());
  for (SpriteRenderer* s : sprites) {
    if (s->sortingLayerName() == LAYER) continue;
    _lifted.push_back({s, s->sortingLayerName(), s->sortingOrder});
    s->SetSortingLayer(LAYER);
    s->sortingOrder = order--;
  }
}

void HighlightManager::ClearHighlight() {
  if (_lifted.empty()) {
    Log::Info(NOTHING_TO_CLEAR);
    return;
  }
  for (Lifted& l : _lifted) {
    if (!l.sprite) continue;
    l.sprite->SetSortingLayer(l.layer);
    l.sprite->sortingOrder = l.order;
  }
  _lifted.clear();
  if (!backdrop) return;
  _fade.Kill();
  _fade = Own(Tweens::FloatTo(
      backdrop.get(), [b = backdrop] { return b ? b->color.a : 0.0f; },
      [b = backdrop](float a) {
        if (b) b->color.a = a;
      },
      0.0f, FADE_OUT_SECONDS));
  _fade.OnComplete([b = backdrop] {
    if (b) b->gameObject().SetActive(false);
  });
}

}  // namespace rr
