// BoxCollider2D: a rectangle of a given size centred on the collider's offset, turning and
// scaling with its object.
#pragma once

#include "platform/physics/Collider2D.h"

namespace rr {

class BoxCollider2D : public Collider2D {
 public:
  /// Width and height in the object's space (default 1 x 1). Sizes below 0 are refused with a
  /// warning.
  Vector2 size() const { return _size; }
  void SetSize(Vector2 size);

  void BuildPieces(Vector2 scale, std::vector<ShapePiece>& out) const override;

 private:
  Vector2 _size{1, 1};
};

}  // namespace rr
