// The move registry: which class is bound, for each class a move spawns, and the template the
// loader copies for it.
//
// What a kind spawns, whether the class gets the boss, where it sits on the copy and how its
// settings are copied are the kind's row in the move table (MoveKinds.h). A subsystem that
// writes one of those classes registers its template and binds the class in one call:
//   MoveRegistry::Register<"Comet", Comet>({"Comet", [](GameObject& root) { ... }});
// (or binds a template registered elsewhere by name), which checks at compile time that "Comet" is a class a move spawns, that the row's settings
// copy fits the class's fields, and that a class receiving the boss has an `attachedEnemy` (a
// pointer or a `Ref` to the boss's component it wants). A move type whose class is not bound
// makes the level fail to load with an error naming the type.
//
// There is one binding per spawned class, at a fixed place for the program's life: the loader
// queues each instance with its binding, and the timeline hands the boss over through it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "fight/MoveKinds.h"
#include "fight/MoveRecords.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace rr {

namespace detail {
template <class F> struct RefTarget;
template <class T> struct RefTarget<T*> { using type = T; };
template <class T> struct RefTarget<Ref<T>> { using type = T; };
}  // namespace detail

/// One spawned class: what the move table says of it, and what is bound to it.
struct MoveBinding {
  std::string_view className;  // the class on the copy ("BombController")
  JsonObjects::MoveKind kind{};
  int index = -1;              // its place in MoveTable::kClasses
  bool onChild = false;        // found on the copy or its children (orbiters)
  bool getsBoss = false;       // the timeline sets its attachedEnemy before waking the move
  bool registered = false;     // a class and a template are bound
  std::string templateName;    // the template the loader copies
  /// Copies the record's settings into the class on `instance`; false when the class is missing.
  bool (*copy)(const JsonObjects::MoveObj& record, GameObject& instance) = nullptr;
  /// Sets attachedEnemy of the class on `instance` from the boss object (null when !getsBoss).
  void (*attachBoss)(GameObject& instance, GameObject* boss) = nullptr;
};

class MoveRegistry {
 public:
  using Binding = MoveBinding;

  /// True when class C may be bound as `Name`: a class a move spawns, a component, and with an
  /// `attachedEnemy` field if it receives the boss.
  template <MoveTable::ClassName Name, class C>
  static constexpr bool Accepts() {
    constexpr int index = MoveTable::ClassIndex(Name.view());
    if constexpr (index < 0) {
      return false;
    } else {
      return std::is_base_of_v<Component, C> &&
             (MoveTable::kClasses[index].boss == MoveTable::Boss::None || requires(C& c) { c.attachedEnemy; });
    }
  }

  /// Binds class C as the spawned class `Name` (one of the 37) with the template the loader
  /// copies. Registering again replaces.
  template <MoveTable::ClassName Name, class C>
  static void Register(std::string templateName) {
    constexpr int index = MoveTable::ClassIndex(Name.view());
    static_assert(index >= 0, "not a class a move spawns (see the move table, fight/MoveKinds.h)");
    RegisterAt<index, C>(std::move(templateName));
  }

  /// Registers the template and binds class C to it, in one call: what a family writes beside
  /// its class, e.g. Register<"Comet", Comet>({"Comet", [](GameObject& root) { ... }}).
  template <MoveTable::ClassName Name, class C>
  static void Register(Template t) {
    std::string templateName = t.name;
    Templates::Register(std::move(t));
    Register<Name, C>(std::move(templateName));
  }

  /// Register by the class's place in MoveTable::kClasses (stand-ins for every class at once).
  template <int Index, class C>
  static void RegisterAt(std::string templateName) {
    static_assert(Index >= 0 && Index < static_cast<int>(MoveTable::kClassCount));
    static_assert(std::is_base_of_v<Component, C>, "a spawned class is a component");
    constexpr MoveTable::ClassInfo info = MoveTable::kClasses[Index];
    constexpr bool getsBoss = info.boss == MoveTable::Boss::Attached;
    if constexpr (getsBoss)
      static_assert(requires(C& c) { c.attachedEnemy; }, "a class that receives the boss needs an attachedEnemy field");
    Binding& b = At(Index);
    b.templateName = std::move(templateName);
    b.copy = &CopyInto<Index, C>;
    b.attachBoss = nullptr;
    if constexpr (getsBoss) b.attachBoss = &AttachBoss<Index, C>;
    b.registered = true;
  }

  /// The binding of a class name, or null when no move spawns it or it is not registered.
  static const Binding* Find(std::string_view className);
  /// Every registered binding.
  static std::vector<const Binding*> All();
  /// The binding (registered or not) of the class a record spawns, chosen by the record's
  /// kind: the kind's class, "IdleCurvedBall" for an idle curved ball. Null for a record of no
  /// known kind (one the reader did not fill, or whose kind and record type disagree).
  static const Binding* For(const JsonObjects::MoveObj& record);
  /// The name of the class a record spawns; empty for a record of no known kind.
  static std::string_view ClassFor(const JsonObjects::MoveObj& record);
  /// True for the 37 class names.
  static bool IsKnownClass(std::string_view className);
  static void Unregister(std::string_view className);
  /// Forgets every binding (tests).
  static void Clear();

 private:
  static Binding& At(int index);

  template <class C, MoveTable::Where W>
  static C* On(GameObject& instance) {
    // The first such component, for the settings and the boss alike.
    if constexpr (W == MoveTable::Where::OnCopyOrChild) return instance.GetComponentInChildren<C>(true);
    else return instance.GetComponent<C>();
  }

  template <int Index, class C>
  static bool CopyInto(const JsonObjects::MoveObj& m, GameObject& instance) {
    constexpr MoveTable::ClassInfo info = MoveTable::kClasses[Index];
    constexpr auto kind = static_cast<std::size_t>(info.kind);
    constexpr std::size_t spawn = Index - MoveTable::kKinds[kind].firstClass;
    C* target = On<C, info.where>(instance);
    if (!target) return false;
    // For() has checked the record's type against its kind.
    const auto& record = static_cast<const MoveTable::RecordAt<kind>&>(m);
    std::get<spawn>(std::get<kind>(MoveTable::kRows).spawns).copy(record, *target);
    return true;
  }

  template <int Index, class C>
  static void AttachBoss(GameObject& instance, GameObject* boss) {
    using Enemy = typename detail::RefTarget<std::remove_cvref_t<decltype(std::declval<C&>().attachedEnemy)>>::type;
    Enemy* enemy = boss ? boss->GetComponent<Enemy>() : nullptr;
    if (C* c = On<C, MoveTable::kClasses[Index].where>(instance)) c->attachedEnemy = enemy;
  }
};

/// Binds the classes of every move family written so far (called once at start-up, next to
/// the scenes; tests bind their own stand-ins instead).
void RegisterGameMoves();

}  // namespace rr
