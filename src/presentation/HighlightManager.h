// HighlightManager: the first-play guidance's spotlight on the map. It owns a backdrop sprite
// that darkens everything else and the list of drawables it has lifted above it (the object's
// sprites, texts and lines, to the drawing layer "Highlighter", with their former layer and
// order remembered), and puts them back when the highlight is cleared. One per scene.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "platform/tween/Tween.h"

namespace rr {

class GameObject;
class Renderer;
class SpriteRenderer;

class HighlightManager : public SingleInstance<HighlightManager> {
 public:
  static constexpr const char* LAYER = "Highlighter";
  static constexpr float BACKDROP_ALPHA = 0.55f;
  static constexpr float FADE_IN_SECONDS = 0.2f;
  static constexpr float FADE_OUT_SECONDS = 1;
  static constexpr const char* NOTHING_TO_CLEAR =
      "Highlighter is not highlighting anything and you are calling ClearHighlight()!";

  // Authored.
  Ref<SpriteRenderer> backdrop;  // on the "Highlighter" layer, below every lifted sprite
  int _sortingID = 1000;         // lifted sprites take orders just below this

  /// Lifts what `object` and everything under it draws above the backdrop.
  void HighlightObject(GameObject* object);
  /// Puts every lifted sprite back and fades the backdrop out.
  void ClearHighlight();
  bool highlighting() const { return !_lifted.empty(); }
  /// Whether `object`'s own sprite is lifted now.
  bool IsHighlighted(const GameObject* object) const;

  void OnCreate() override;

 private:
  struct Lifted {
    Ref<Renderer> renderer;
    std::string layer;
    int order = 0;
  };
  std::vector<Lifted> _lifted;
  Tween _fade;
};

}  // namespace rr
