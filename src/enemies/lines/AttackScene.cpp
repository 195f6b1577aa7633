#include "enemies/lines/AttackScene.h"

#include <map>

#include "platform/audio/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/TuningFile.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/Renderer.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/physics/Layers.h"
#include "platform/tween/Tweens.h"

namespace rr::AttackScene {

int ShotLayer() {
  const int layer = Layers::Claim(kShotLayerName, kShotLayerIndex);
  if (layer < 0) {
    Log::Warning("Every physics layer is named: the enemy shots stay on layer 0");
    return 0;
  }
  // Hundreds of shots overlap in rings and rows: they need not test one another.
  if (!Layers::GetIgnoreLayerCollision(layer, layer)) Layers::IgnoreLayerCollision(layer, layer);
  return layer;
}

GameObject* Holder(World& world) { return world.FindWithTag("AttacksHolder"); }

Bounds2 View(World& world) {
  if (Graphics* g = world.Find<Graphics>())
    if (Camera* cam = g->mainCamera()) return cam->viewBounds();
  Bounds2 b;
  b.Encapsulate({-kFallbackHalfWidth, -kFallbackHalfHeight});
  b.Encapsulate({kFallbackHalfWidth, kFallbackHalfHeight});
  return b;
}

bool OffScreen(const GameObject& object) {
  Bounds2 view = View(object.world());
  // The position test comes first and can spare the walk over the renderers; below, a renderer
  // with no valid bounds cannot keep the object on screen.
  if (view.Contains(Vector2(object.transform().position()))) return false;
  for (Renderer* r : object.GetComponentsInChildren<Renderer>()) {
    Bounds2 b = r->bounds();
    if (b.valid && view.Intersects(b)) return false;
  }
  return true;
}

Tween FadeSprite(Component& owner, SpriteRenderer* sprite, float alpha, float seconds) {
  if (!sprite) return {};
  return owner.Own(Tweens::FadeTo(sprite, alpha, seconds));
}

void Play(World& world, const std::string& cue, bool allowOverlap) {
  world.Service<AudioManager>().Play(cue, allowOverlap, false);
}

float Tunable(const std::string& file, const std::string& entry, const std::string& key, float fallback, float lo,
              float hi) {
  static std::map<std::string, TuningFile> cache;
  auto it = cache.find(file);
  // Whatever Load returns is stored, so later changes to the file are not picked up while the
  // program runs.
  if (it == cache.end()) it = cache.emplace(file, TuningFile::Load(Paths::Asset(file))).first;
  return it->second.NumberOr(entry, key, fallback, lo, hi);
}

}  // namespace rr::AttackScene
