/*
 * Builds object trees from templates and keeps a process-wide table of them by name. Both
 * Instantiate overloads go through Build and differ only in whether a world placement is applied.
 */
#include "platform/core/Template.h"

#include <map>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace rr {

namespace {
std::map<std::string, Template>& Registry() {
  static std::map<std::string, Template> r;
  return r;
}

GameObject* Build(const Template& t, GameObject* parent, const Vector3* pos, const Quaternion* rot) {
  // Under a parent: the parent's World. At the root: the current one.
  World& w = parent ? parent->world() : World::Current();
  // Holds are counted, so when a builder instantiates another template, the components of both
  // wait for the outermost release.
  w.HoldCreation();
  GameObject* root = w.CreateObject(t.name, parent);
  // Placed before the builder runs, which may therefore read or change the root's placement.
  if (pos) root->transform().SetPosition(*pos);
  if (rot) root->transform().SetRotation(*rot);
  if (t.build) t.build(*root);
  w.ReleaseCreation();
  return root;
}
}  // namespace

GameObject* Instantiate(const Template& t, GameObject* parent, Vector3 position, const Quaternion& rotation) {
  return Build(t, parent, &position, &rotation);
}
GameObject* Instantiate(const Template& t, GameObject* parent) { return Build(t, parent, nullptr, nullptr); }

namespace Templates {
void Register(Template t) {
  std::string name = t.name;
  Registry()[name] = std::move(t);
}
const Template* Find(const std::string& name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}
}  // namespace Templates

}  // namespace rr
