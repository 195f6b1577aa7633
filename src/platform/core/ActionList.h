// ActionList: the actions a control runs when something happens to it (a button's click, a
// slider's new value, a text link's id), in the order they were added.
//
// Every added action gets an id by which it can be removed; RemoveAllListeners clears the list
// so a screen can replace what a button does ("remove all, add one"). Invoke walks a copy of
// the list, so an action may add or remove actions (its own included) while it runs; the
// change applies from the next Invoke.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rr {

template <class... Args>
class ActionList {
 public:
  using Action = std::function<void(Args...)>;

  /// Adds an action at the end; returns its id (never 0). An empty function is ignored (0).
  int AddListener(Action action) {
    if (!action) return 0;
    int id = ++_nextId;
    _actions.push_back({id, std::move(action)});
    return id;
  }
  /// Removes the action with this id; false if there is none.
  bool RemoveListener(int id) {
    for (auto it = _actions.begin(); it != _actions.end(); ++it)
      if (it->id == id) {
        _actions.erase(it);
        return true;
      }
    return false;
  }
  void RemoveAllListeners() { _actions.clear(); }
  size_t listenerCount() const { return _actions.size(); }

  /// Runs every action in order.
  void Invoke(Args... args) const {
    auto copy = _actions;
    for (const auto& e : copy) e.action(args...);
  }

 private:
  struct Entry {
    int id;
    Action action;
  };
  std::vector<Entry> _actions;
  int _nextId = 0;
};

}  // namespace rr
