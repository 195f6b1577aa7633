#include "platform/core/GameObject.h"

#include "platform/base/Log.h"
#include "platform/core/World.h"

namespace rr {

GameObject::GameObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref._gameObject = this;
  _kinds |= ref._kinds;
  _components.push_back(std::move(c));
  _world.Register(ref);
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  RefreshActivity();
}

// Recomputes "active in hierarchy" for this subtree and runs the enable/disable hooks of every
// component whose object changed: parents before children.
void GameObject::RefreshActivity() {
  bool now = _activeSelf && (!_parent || _parent->_activeInHierarchy);
  if (now != _activeInHierarchy) {
    // Stored before the hooks run, so a hook that asks sees the new value.
    _activeInHierarchy = now;
    // Index loop: a hook may add components to this very object.
    for (size_t i = 0; i < _components.size(); ++i) {
      Component& c = *_components[i];
      if (c._destroyed) continue;
      if (now) _world.Activate(c);
      else _world.Deactivate(c);
    }
  }
  // Copy: a hook may re-parent children.
  std::vector<GameObject*> kids = _children;
  // Skips a child that a hook moved elsewhere, as SetParent has already refreshed it there.
  for (GameObject* ch : kids)
    if (ch->_parent == this) ch->RefreshActivity();
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
  if (parent == _parent) return;
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log::Error("Cannot parent " + _name + " under its own descendant " + parent->_name);
    return;
  }
  Vector3 pos = _transform.position();
  Quaternion rot = _transform.rotation();
  Vector3 worldEuler = _transform.eulerAngles();
  Vector3 scale = _transform.lossyScale();

  if (_parent) {
    auto& sib = _parent->_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else {
    _world.RemoveRoot(this);
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  else _world.AddRoot(this);
  if (_kinds) _world.NoteKindChange();  // an interface element moved to another tree

  if (keepWorld) {
    _transform.SetPosition(pos);
    if (worldEuler.x == 0.0f && worldEuler.y == 0.0f) _transform.SetEulerAngles(worldEuler);
    else _transform.SetRotation(rot);
    Vector3 ps = _parent ? _parent->_transform.lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    _transform.SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
  }
  RefreshActivity();
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    // For "A/B" this finds A among the children, then searches A for B. The first live namesake is
    // taken with no backtracking, so a B under a second A is not found.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* ch : cur->_children)
      if (!ch->destroyPending() && ch->_name == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  // An empty path never leaves this object and yields nullptr.
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* g = _parent; g; g = g->_parent)
    if (g == &ancestor) return true;
  return false;
}

}  // namespace rr
