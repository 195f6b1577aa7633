/*
 * Registers drawables with the Graphics service and answers what it asks of them: layer, matrix
 * and mask. The layer index and world matrix are cached in mutable fields, each with a stamp that
 * tells when it is out of date.
 */
#include "platform/draw/Renderer.h"

#include "platform/draw/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/SortingLayers.h"
#include "platform/draw/SpriteMask.h"
#include "platform/core/World.h"

namespace rr {

void Renderer::SetSortingLayer(const std::string& name) {
  if (name == _sortingLayerName) return;
  _sortingLayerName = name;
  // Marks the cached index stale, so the next sortingLayerIndex looks the new name up.
  _layerGeneration = -1;
}

int Renderer::sortingLayerIndex() const {
  if (_layerGeneration != SortingLayers::Generation()) {
    _layerIndex = SortingLayers::IndexOf(_sortingLayerName);
    _layerGeneration = SortingLayers::Generation();
  }
  return _layerIndex;
}

const Affine& Renderer::worldMatrix() const {
  uint64_t frame = Graphics::drawingFrame();
  if (frame == 0 || frame != _worldMatrixFrame) {
    _worldMatrix = transform().localToWorld();
    _worldMatrixFrame = frame;
  }
  return _worldMatrix;
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  Graphics* g = Find<Graphics>();
  Camera* cam = g ? g->mainCamera() : nullptr;
  return cam && cam->IsVisible(bounds());
}

const SpriteMask* Renderer::mask() const {
  const SpriteMask* m = gameObject().GetComponentInParent<SpriteMask>();
  // When the mask found is off, no farther ancestor is tried.
  return m && m->isActiveAndEnabled() ? m : nullptr;
}

void Renderer::OnCreate() {
  world().Service<Graphics>().AddRenderer(this);
  OnRendererCreate();
}

void Renderer::OnDestroy() {
  // Reverse of OnCreate: the derived hook runs while the drawable is still registered.
  OnRendererDestroy();
  if (auto* g = Find<Graphics>()) g->RemoveRenderer(this);
}

}  // namespace rr
