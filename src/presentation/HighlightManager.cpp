#include "presentation/HighlightManager.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace rr {

void HighlightManager::OnCreate() { ClaimInstance(); }

bool HighlightManager::IsHighlighted(const GameObject* object) const {
  for (const Lifted& l : _lifted)
    if (l.renderer && &l.renderer->gameObject() == object) return true;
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
  // Everything the object draws (its number too) goes above the backdrop, keeping its order
  // among itself: the highest former order gets the highest new one.
  std::vector<Renderer*> lifted;
  for (Renderer* r : object->GetComponentsInChildren<Renderer>())
    if (r->sortingLayerName() != LAYER && r != backdrop.get()) lifted.push_back(r);
  std::stable_sort(lifted.begin(), lifted.end(),
                   [](const Renderer* a, const Renderer* b) { return a->sortingOrder > b->sortingOrder; });
  int order = _sortingID - 1 - static_cast<int>(_lifted.size());
  for (Renderer* r : lifted) {
    _lifted.push_back({r, r->sortingLayerName(), r->sortingOrder});
    r->SetSortingLayer(LAYER);
    r->sortingOrder = order--;
  }
}

void HighlightManager::ClearHighlight() {
  if (_lifted.empty()) {
    Log::Info(NOTHING_TO_CLEAR);
    return;
  }
  for (Lifted& l : _lifted) {
    if (!l.renderer) continue;
    l.renderer->SetSortingLayer(l.layer);
    l.renderer->sortingOrder = l.order;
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
