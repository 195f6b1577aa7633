// CircleCollider2D: a disc of a given radius centred on the collider's offset. A non-uniformly
// scaled object gives a disc scaled by the larger of its x and y scales.
#pragma once

#include "platform/physics/Collider2D.h"

namespace rr {

class CircleCollider2D : public Collider2D {
 public:
  /// Radius in the object's space (default 0.5). A radius below 0 is refused with a warning.
  float radius() const { return _radius; }
  void SetRadius(float radius);

  void BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace rr
