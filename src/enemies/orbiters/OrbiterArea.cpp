#include "enemies/orbiters/OrbiterArea.h"

#include <cmath>
#include <string>

#include "enemies/orbiters/OrbitTargeter.h"
#include "enemies/orbiters/OrbiterBase.h"
#include "enemies/orbiters/OrbiterTuning.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/LineRenderer.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerAttack.h"
#include "player/PlayerHooks.h"
#include "player/PlayerMovement.h"

namespace rr {

namespace {

// Measured from +x, so 90 degrees is +y, the middle of the wedge.
Vector2 Dir(float degrees) {
  float r = degrees * Mathf::kDeg2Rad;
  return {std::cos(r), std::sin(r)};
}

void SetAlpha(LineRenderer* l, float a) {
  if (!l) return;
  l->startColor.a = a;
  l->endColor.a = a;
}

}  // namespace

void OrbiterArea::FadeIn(LineRenderer* line, float alpha, float seconds) {
  if (!line) return;
  Ref<LineRenderer> l = line;
  Tween fade = Own(Tweens::FloatTo(
                       line, [l] { return l ? l->startColor.a : 0.0f; },
                       [l](float a) {
                         if (l) SetAlpha(l.get(), a);
                       },
                       alpha, seconds))
                   .SetEase(Ease::Linear);
  _fadesIn.emplace_back(l, fade);
}

void OrbiterArea::Blend(LineRenderer* line, float alpha, float t) const {
  if (!line) return;
  for (const auto& [l, fade] : _fadesIn)
    if (l.get() == line && fade.active()) return;
  SetAlpha(line, Mathf::Lerp(line->startColor.a, alpha, t));
}

LineRenderer* OrbiterArea::LineOf(GameObject* o) { return o ? o->GetComponent<LineRenderer>() : nullptr; }

void OrbiterArea::OnCreate() {
  areaLength = OrbiterTuning::Authored().areaLength;
  _collider = gameObject().GetComponent<PolygonCollider2D>();
  // Off until BuildArea has given it points, so no contact starts on an unbuilt wedge.
  if (PolygonCollider2D* c = _collider.get()) c->SetEnabled(false);
  const auto& kids = gameObject().children();
  // The order of the children decides their roles; rungs are created later and so do not disturb
  // these four.
  if (kids.size() >= 4) {
    _leftLine = LineOf(kids[0]);
    _rightLine = LineOf(kids[1]);
    _leftLineDash = LineOf(kids[2]);
    _rightLineDash = LineOf(kids[3]);
  }
  if (GameObject* root = gameObject().parent()) {
    for (GameObject* sibling : root->children()) {
      if (auto* o = sibling->GetComponent<OrbiterBase>()) _attachedOrbiter = o;
      if (auto* t = sibling->GetComponent<OrbitTargeter>()) targeter = t;
    }
  }
}

void OrbiterArea::OnStart() {
  if (GameObject* player = world().FindWithTag("Player")) _playerMovement = player->GetComponent<PlayerMovement>();
  for (LineRenderer* l : {_leftLine.get(), _rightLine.get(), _leftLineDash.get(), _rightLineDash.get()}) SetAlpha(l, 0);
}

void OrbiterArea::OnUpdate() {
  if (OrbiterBase* o = _attachedOrbiter.get()) {
    transform().SetPosition(o->BossPosition());
    // The wedge's middle is local +y, already at 90 degrees, so an `Angle` of 0 needs a turn of
    // -90 to point along +x.
    transform().SetEulerAngles({0, 0, o->Angle - 90});
  }
}

std::vector<Vector2> OrbiterArea::ColliderPoints() const {
  float h = areaSize / 2;
  Vector2 left{-1, BOUND_Y}, right{1, BOUND_Y};
  // The corners run around the outline so that its edges do not cross. For a size of 60 the drawn
  // edges lie at 120 and 60 degrees, the collider's at 130 and 50.
  return {left, left + Dir(90 + h + COLLIDER_WIDENING) * areaLength, right + Dir(90 - h - COLLIDER_WIDENING) * areaLength,
          right};
}

void OrbiterArea::BuildArea(float size) {
  areaSize = size;
  float h = areaSize / 2;
  Vector2 left{-1, BOUND_Y}, right{1, BOUND_Y};
  Vector2 leftEnd = left + Dir(90 + h) * areaLength, rightEnd = right + Dir(90 - h) * areaLength;
  auto place = [](LineRenderer* l, Vector2 a, Vector2 b) {
    if (!l) return;
    l->useWorldSpace = false;
    l->SetPositions({{a.x, a.y, 1}, {b.x, b.y, 1}});
  };
  place(_leftLine.get(), left, leftEnd);
  place(_leftLineDash.get(), left, leftEnd);
  place(_rightLine.get(), right, rightEnd);
  place(_rightLineDash.get(), right, rightEnd);
  if (PolygonCollider2D* c = _collider.get()) {
    c->SetPoints(ColliderPoints());
    c->SetEnabled(true);
  }
  FadeIn(_leftLine.get(), 1, LINE_SHOW_TIME);
  FadeIn(_rightLine.get(), 1, LINE_SHOW_TIME);
  StartRoutine(Rungs());
}

Routine OrbiterArea::Rungs() {
  LineRenderer* left = _leftLine.get();
  LineRenderer* right = _rightLine.get();
  if (!left || !right || left->positionCount() < 2) co_return;
  int n = static_cast<int>((left->GetPosition(1).y - left->GetPosition(0).y) / _decorLineEvery);
  for (int i = 0; i < n && !_destroying; ++i) {
    float t = Mathf::Clamp01((_decorLineOffset + static_cast<float>(i)) / static_cast<float>(n));
    Vector3 a = Vector3::Lerp(_leftLine->GetPosition(0), _leftLine->GetPosition(1), t);
    Vector3 b = Vector3::Lerp(_rightLine->GetPosition(0), _rightLine->GetPosition(1), t);
    Vector3 inward = (b - a).normalized() * RUNG_PULL;
    for (int dash = 0; dash < 2; ++dash) {
      LineRenderer* from = dash ? _leftLineDash.get() : _leftLine.get();
      GameObject* rung = world().CreateObject((dash ? "DecorDash " : "Decor ") + std::to_string(i), &gameObject());
      rung->transform().SetLocalPosition({0, 0, 0});
      rung->transform().SetLocalEulerAngles({0, 0, 0});
      auto* l = rung->AddComponent<LineRenderer>();
      if (from) {
        l->startColor = from->startColor;
        l->endColor = from->endColor;
        l->SetSortingLayer(from->sortingLayerName());
        l->sortingOrder = from->sortingOrder;
      }
      l->useWorldSpace = false;
      l->SetWidth(from ? from->startWidth : 0.1f);
      SetAlpha(l, 0);
      l->SetPositions({a + inward, b - inward});
      rung->transform().SetLocalScale({0, 0, 0});
      Own(Tweens::ScaleTo(rung, 1.0f, 0.15f));
      if (!dash) FadeIn(l, _decorAlpha, RUNG_SHOW_TIME);
      (dash ? _decorDashLines : _decorLines).emplace_back(l);
    }
    co_await WaitSeconds(0.03f);
  }
}

bool OrbiterArea::ShipDashing() const {
  // Casting a null pointer gives null, so without a player movement the ship counts as not
  // dashing.
  auto* dash = dynamic_cast<const DashState*>(_playerMovement.get());
  return dash && dash->IsDashing();
}

void OrbiterArea::OnLateUpdate() {
  if (_destroying || !_collider || !_collider->enabled()) return;
  float t = Time::deltaTime() * DASH_BLEND_RATE;
  bool dashing = ShipDashing();
  Blend(_leftLine.get(), dashing ? 0 : 1, t);
  Blend(_rightLine.get(), dashing ? 0 : 1, t);
  Blend(_leftLineDash.get(), dashing ? 1 : 0, t);
  Blend(_rightLineDash.get(), dashing ? 1 : 0, t);
  for (const auto& l : _decorLines) Blend(l.get(), dashing ? 0 : _decorAlpha, t);
  for (const auto& l : _decorDashLines) Blend(l.get(), dashing ? _decorAlpha : 0, t);
}

void OrbiterArea::OnContactStart(Collider2D& other) {
  OrbiterBase* orbiter = _attachedOrbiter.get();
  // An inactive orbiter is not offered as a target. OnContactEnd leaves this test out, so one that
  // went inactive while the ship was inside is still removed.
  if (!other.gameObject().CompareTag("Player") || !orbiter || !orbiter->gameObject().activeInHierarchy()) return;
  if (OrbitTargeter* t = targeter.get()) t->AcquireTarget();
  for (PlayerAttack* a : other.gameObject().GetComponents<PlayerAttack>()) a->AddOrbiter(&orbiter->gameObject());
}

void OrbiterArea::OnContactEnd(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  if (OrbitTargeter* t = targeter.get()) t->CancelTarget();
  if (OrbiterBase* orbiter = _attachedOrbiter.get())
    for (PlayerAttack* a : other.gameObject().GetComponents<PlayerAttack>()) a->RemoveOrbiter(&orbiter->gameObject());
}

Sequence OrbiterArea::DestroyAllLines() {
  _destroying = true;
  for (auto& [line, fade] : _fadesIn)
    if (fade.active()) fade.Kill();
  _fadesIn.clear();
  if (!gameObject().FindChild("Decor 1")) {
    for (GameObject* child : gameObject().children()) Tweens::KillTarget(child);
    return Sequence();
  }
  Log::Info("Destroying all lines");
  Sequence s = Own(Tweens::NewSequence());
  s.Pause();
  bool first = true;
  for (GameObject* child : gameObject().children()) {
    LineRenderer* l = LineOf(child);
    if (!l) continue;
    Color from = l->startColor;
    from.a = first ? 1 : _decorAlpha;  // the left line, then the rungs
    first = false;
    Color to = from;
    to.a = 0;
    SetAlpha(l, from.a);
    s.Join(Tweens::ColorTo(
        l, [l] { return l->startColor; }, [l](Color c) { l->SetColor(c); }, to, LINE_FADE_TIME));
  }
  return s;
}

}  // namespace rr
