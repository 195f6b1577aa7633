// QuickLine: the "QuickLine" move. A ball near the arena's centre draws a path of `rebounds`
// rebounds off the arena's edge (the first cast aimed at the ship), segment by segment, then
// races along it, resting a moment at every rebound point, where alone it hurts (through the
// QuickLineDamager on the ball). Drawing and racing each take `timeToComplete` seconds plus the
// waits between segments. Then it fades and is gone.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/EnemyAttack.h"
#include "fight/EnemyBase.h"
#include "platform/base/Math.h"
#include "platform/core/Object.h"
#include "platform/draw/Color.h"

namespace rr {

class CircleCollider2D;
class LineRenderer;

class QuickLine : public EnemyAttack {
 public:
  /// Two ends of a line's colour.
  struct ColorPair {
    Color start, end;
  };

  float timeToComplete = 5.0f;                   // seconds to draw (and again to race) the whole path
  std::vector<Vector3> _linePoints;
  int _pointsCount = 0;
  Ref<GameObject> _spriteGO;                     // the ball, child 0
  std::vector<Ref<LineRenderer>> _lineRenderers;
  std::string lineRendererGO = "QuickLineSegment";  // template of one segment line
  int rebounds = 0;
  float minimumDistanceBetweenRebounds = 3.0f;  // world units (template)
  float maximumAngleBetweenRebounds = 150.0f;   // degrees (template)
  int allowedRecastAttempts = 6;                // over the whole path (template)
  uint32_t layerMask = 0;                       // 0: the "EnemyEdge" layer
  Ref<GameObject> target;
  Ref<EnemyBase> attachedEnemy;
  float _delayBetweenRebounds = 0.3f;           // seconds
  float _lineLength = 0;
  ColorPair _inactiveGradient, _activeGradient;
  ColorPair _inactiveColor, _activeColor;
  float inactiveAlpha = 0.25f;                  // template
  float activeAlpha = 0.9f;                     // template
  Ref<CircleCollider2D> _collider2D;

  QuickLine() { collisionActivationDelay = 0.06f; }

  /// Casts the path from the quick line's position: `_pointsCount` points, the first its own.
  void GenerateReboundPoints();
  void OnStart() override;
  void OnContactEnter(Collider2D&) override {}
  void KillAttack(KilledFrom from) override;
  bool ListensForGameFinished() const override { return true; }
  static void RegisterMove();

 private:
  Routine Draw();
  Routine Shoot();
  void Deactivate();
  float SegmentSeconds(int i) const;
};

}  // namespace rr
