// Templates: authored object trees that the game copies ("prefabs" of the scenes). A template
// is a named builder that fills a fresh root object with components and children;
// Instantiate() builds a new copy each time. Authored tunable values come from data files that
// the builders read.
//
// Inside Instantiate, OnCreate/OnEnable of the new components run only once the whole tree
// exists, so a component's OnCreate may look up its siblings and children.
#pragma once

#include <functional>
#include <string>

#include "platform/base/Math.h"
#include "platform/base/Quaternion.h"

namespace rr {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

/// A copy of `t` under `parent` (in the parent's World; nullptr: the current World's scene root)
/// at world `position` and `rotation`.
GameObject* Instantiate(const Template& t, GameObject* parent, Vector3 position, const Quaternion& rotation);
/// A copy of `t` under `parent`, placed at the parent's origin (local placement as built).
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);

namespace Templates {
/// Registers (or replaces) a template under its name.
void Register(Template t);
/// The template registered as `name`, or nullptr.
const Template* Find(const std::string& name);
}  // namespace Templates

}  // namespace rr
