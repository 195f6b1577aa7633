// ShapeContact: passes the contacts of a shape child's collider on to the attack above it (the
// geometric drop-off keeps its collider on the shape it shows, which turns on its own).
#pragma once

#include "platform/core/Component.h"

namespace rr {

class ShapeContactReceiver {
 public:
  virtual ~ShapeContactReceiver() = default;
  virtual void ShapeTouched(Collider2D& other) = 0;
};

class ShapeContact : public Component {
 public:
  void OnContactStart(Collider2D& other) override { Pass(other); }
  void OnContactStay(Collider2D& other) override { Pass(other); }

 private:
  void Pass(Collider2D& other);
};

}  // namespace rr
