#include "fight/EnemyBase.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Layers.h"
#include "ui/UIController.h"

namespace rr {

namespace {
constexpr float kHiddenSpriteScale = 0.0001f;  // the tutorial boss's sprite, until "BossInitializer"
}

Vector3 EnemyBase::GetPositionUnits(float positionInUnits) const {
  return GetPositionAngle(GetAngleFromPositionInUnits(positionInUnits), 1.0f);
}

bool EnemyBase::InBounds(const GameObject& object) const { return InBounds(object.transform().position()); }

float EnemyBase::GetAngleFromPositionInUnits(float positionInUnits) const {
  float perimeter = GetPerimeter();
  // An outline of no length has every point at angle 0 (instead of dividing by zero).
  if (!(perimeter > 0)) return 0;
  return positionInUnits / perimeter * 360.0f;
}

float EnemyBase::GetPositionUnitsFromAngle(float angle) const { return angle / 360.0f * GetPerimeter(); }

int EnemyBase::EdgeLayer() {
  // No scene has named it: take the usual index, or the highest unnamed one if that is taken.
  const int layer = Layers::Claim(EDGE_LAYER, DEFAULT_EDGE_LAYER_INDEX);
  if (layer >= 0) return layer;
  Log::Warning("Every physics layer is named: the boss edge stays on layer 0");
  return 0;
}

void EnemyBase::MakeEdgeCollider(const std::vector<Vector3>& points) {
  GameObject* edge = gameObject().FindChild("Edge");
  if (!edge) {
    Log::Warning("Boss '" + gameObject().name() + "' has no child \"Edge\": no edge collider");
    return;
  }
  auto* collider = edge->GetComponent<EdgeCollider2D>();
  if (!collider) collider = edge->AddComponent<EdgeCollider2D>();
  edge->SetLayer(EdgeLayer());
  // The outline is in world units, and the edge object is held where the world's own axes are
  // (whatever the boss's position, turn or grow-in scale), so its points are the outline's.
  PinEdge(*edge);
  std::vector<Vector2> chain;
  chain.reserve(points.size() + 1);
  for (const Vector3& p : points) chain.emplace_back(p.x, p.y);
  // A closed outline already repeats its first corner; add it only when it does not.
  if (!isOpen && !chain.empty() && !(chain.back() == chain.front())) chain.push_back(chain.front());
  if (chain.size() < 2) return;  // no outline yet (nothing to collide with)
  collider->SetPoints(std::move(chain));
}

void EnemyBase::PinEdge(GameObject& edge) const {
  Transform& t = edge.transform();
  if (t.position() != Vector3{0, 0, 0}) t.SetPosition({0, 0, 0});
  if (t.eulerAngles() != Vector3{0, 0, 0}) t.SetEulerAngles({0, 0, 0});
  if (t.lossyScale() != Vector3::one()) {
    const Vector3 parent = gameObject().transform().lossyScale();
    t.SetLocalScale({parent.x != 0 ? 1 / parent.x : 1, parent.y != 0 ? 1 / parent.y : 1, 1});
  }
}

void EnemyBase::OnLateUpdate() {
  if (GameObject* edge = gameObject().FindChild("Edge")) PinEdge(*edge);
}

void EnemyBase::OnStart() {
  bossSpriteObject = gameObject().FindChild("Sprite");
  if (!bossSpriteObject) {
    Log::Warning("Boss '" + gameObject().name() + "' has no child \"Sprite\"");
  } else {
    bossSprite = bossSpriteObject->GetComponent<SpriteRenderer>();
    if (!bossSprite) Log::Warning("Boss '" + gameObject().name() + "': child \"Sprite\" has no sprite");
  }
  if (!isTutorial) return;
  // The tutorial boss stays invisible until the "BossInitializer" move scales it up.
  if (bossSpriteObject)
    bossSpriteObject->transform().SetLocalScale({kHiddenSpriteScale, kHiddenSpriteScale, kHiddenSpriteScale});
  if (UIController* ui = Find<UIController>()) {
    ui->TriggerUIEvent("playerHpHide");
    ui->TriggerUIEvent("bossHpHide");
  }
  Log::Info("Initiated as tutorial!");
}

}  // namespace rr
