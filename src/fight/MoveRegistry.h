// The move registry: for each class a move can spawn, the template the loader copies and how
// the move's record reaches the class on the copy.
//
// This is the one place a new move kind is wired in: the subsystem that writes a class adds one
// line to RegisterGameMoves() (MoveRegistry.cpp), e.g.
//   MoveRegistry::Register("Comet", "Comet", &MoveSettings::Comet<Comet>);
// The 37 class names are fixed (one per move type, two for "CurvedBall": moving and idle);
// for each, the registry also knows whether the timeline hands it the boss and whether the
// class may sit on a child of the copy (the two orbiters). A move type whose class is not
// registered makes the level fail to load with an error naming the type.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "fight/MoveRecords.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace rr {

namespace detail {
template <class F> struct RefTarget;
template <class T> struct RefTarget<T*> { using type = T; };
template <class T> struct RefTarget<Ref<T>> { using type = T; };
}  // namespace detail

class MoveRegistry {
 public:
  struct Binding {
    std::string className;     // the class on the copy ("BombController")
    std::string templateName;  // the template the loader copies
    JsonObjects::MoveKind kind{};
    bool onChild = false;      // found on the copy or its children (orbiters)
    bool getsBoss = false;     // the timeline sets its attachedEnemy before waking the move
    /// Copies the record's settings into the class on `instance`; false when the class is missing.
    std::function<bool(const JsonObjects::MoveObj&, GameObject& instance)> copy;
    /// Sets attachedEnemy of the class on `instance` from the boss object (null when !getsBoss).
    std::function<void(GameObject& instance, GameObject* boss)> attachBoss;
  };

  /// Wires class `className` (one of the 37) to a template and a settings copy. Throws
  /// std::logic_error for an unknown class name, a record of the wrong kind, or a class that
  /// should receive the boss but has no `attachedEnemy` field. Registering again replaces.
  template <class C, class R>
  static void Register(std::string className, std::string templateName, void (*copy)(const R&, C&)) {
    static_assert(std::is_base_of_v<JsonObjects::MoveObj, R>, "settings come from a move record");
    Binding b = Describe(className, templateName);
    b.copy = [copy, onChild = b.onChild](const JsonObjects::MoveObj& m, GameObject& instance) {
      const auto* record = dynamic_cast<const R*>(&m);
      if (!record) return false;
      C* target = onChild ? instance.GetComponentInChildren<C>(true) : instance.GetComponent<C>();
      if (!target) return false;
      copy(*record, *target);
      return true;
    };
    if constexpr (requires(C& c) { c.attachedEnemy; }) {
      if (b.getsBoss) {
        b.attachBoss = [onChild = b.onChild](GameObject& instance, GameObject* boss) {
          using Enemy = typename detail::RefTarget<std::remove_cvref_t<decltype(std::declval<C&>().attachedEnemy)>>::type;
          Enemy* enemy = boss ? boss->GetComponent<Enemy>() : nullptr;
          // The first such component, as for the settings copy.
          C* c = onChild ? instance.GetComponentInChildren<C>(true) : instance.GetComponent<C>();
          if (c) c->attachedEnemy = enemy;
        };
      }
    }
    if (b.getsBoss && !b.attachBoss) throw std::logic_error(className + " needs an attachedEnemy field (it receives the boss)");
    CheckRecordKind(b, R{});
    Add(std::move(b));
  }

  /// The binding of a class, or null when it is not registered.
  static const Binding* Find(std::string_view className);
  /// Every registered binding.
  static std::vector<const Binding*> All();
  /// The class a record spawns, by its "Type": the type's class, "IdleCurvedBall" for an idle
  /// curved ball; empty for a type that is not one of the 36.
  static std::string_view ClassFor(const JsonObjects::MoveObj& record);
  /// True for the 37 class names.
  static bool IsKnownClass(std::string_view className);
  static void Unregister(std::string_view className);
  /// Forgets every binding (tests).
  static void Clear();

 private:
  static Binding Describe(const std::string& className, const std::string& templateName);
  static void CheckRecordKind(const Binding& b, const JsonObjects::MoveObj& sample);
  static void Add(Binding b);
};

/// Registers the classes of every move family written so far (called once at start-up, next to
/// the scenes; tests register their own stand-ins instead).
void RegisterGameMoves();

}  // namespace rr
