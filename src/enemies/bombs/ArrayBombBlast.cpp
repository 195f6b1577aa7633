/*
 * Latches the first contact HurtPlayer accepts; later ones are ignored.
 */
#include "enemies/bombs/ArrayBombBlast.h"

namespace rr {

void ArrayBombBlast::OnContactEnter(Collider2D& other) {
  if (!_landed && HurtPlayer(other)) _landed = true;
}

}  // namespace rr
