// GameObject: a node of the scene tree: name, tag, layer, active flag, parent and children, a
// Transform, and the components that give it behaviour.
//
// Objects are created and owned by their World (World::CreateObject, Instantiate) and freed at
// the end of the frame in which they are destroyed. "Active in hierarchy" means the object and
// all its parents are active; components of an inactive object receive no calls.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace rr {

class World;

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return _world; }
  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  /// Physics/drawing layer index, 0..31 (names in Layers.h).
  int layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  // Activity.
  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  /// Activates or deactivates the object (and so, its subtree); no effect when unchanged.
  void SetActive(bool active);

  // Hierarchy.
  GameObject* parent() const { return _parent; }
  const std::vector<GameObject*>& children() const { return _children; }
  /// Moves under `parent` (nullptr: the scene root). With keepWorldPlacement the world
  /// position, rotation and scale stay as they are; otherwise the local values stay.
  void SetParent(GameObject* parent, bool keepWorldPlacement = true);
  /// Direct child by name, or a descendant by a "/"-separated path; nullptr if none.
  GameObject* FindChild(std::string_view path) const;
  bool IsChildOf(const GameObject& ancestor) const;

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  // Components.
  /// Adds a component built from `args`. Its OnCreate runs at once if the object is active
  /// (after the template finishes, inside Instantiate).
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// First component of type T on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = As<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    return out;
  }
  /// `c` as a T, or nullptr: a test of its kind mark for the marked classes, else a cast.
  template <class T>
  static T* As(Component* c) {
    if constexpr (FoundByKind<T>) return c->isKind(T::kKind) ? static_cast<T*>(c) : nullptr;
    else return dynamic_cast<T*>(c);
  }
  /// Whether a component of a marked kind was ever attached (ComponentKind).
  bool hasKindedComponents() const { return _kinds != 0; }
  /// First T on this object or its descendants (depth first, this object first). Inactive
  /// objects are searched only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* ch : _children)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this object or its ancestors, nearest first.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->_parent)
      if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  /// Kept alive when the scene changes (roots only: a child follows its root).
  bool keptAcrossScenes() const { return _keepAcrossScenes; }

 private:
  friend class World;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void RefreshActivity();
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = As<T>(c.get())) out.push_back(t);
    for (GameObject* ch : _children) ch->CollectInChildren<T>(out, includeInactive);
  }

  World& _world;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _keepAcrossScenes = false;
  bool _tornDown = false;  // its components' OnDestroy ran in this flush: freed at its end
  uint8_t _kinds = 0;  // ComponentKind bits of every component ever attached
  GameObject* _parent = nullptr;
  std::vector<GameObject*> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Transform _transform{*this};
};

}  // namespace rr
