#include "presentation/Col_Effects.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

void Col_Effects::Add(GameObject* child) {
  if (child) child->SetParent(&gameObject(), true);
}

void Col_Effects::AddTo(World& world, GameObject* child) {
  if (Col_Effects* c = world.Find<Col_Effects>()) c->Add(child);
  else Log::Error(NO_INSTANCE);
}

void Col_Add::OnStart() {
  if (kind == Kind::effects) Col_Effects::AddTo(world(), &gameObject());
}

}  // namespace rr
