// Test helper: a component that writes every hook it receives into a shared log, so tests
// can compare call orders line by line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace rr::test {

struct CallLog {
  std::vector<std::string> calls;
  void Add(const std::string& s) { calls.push_back(s); }
  void Clear() { calls.clear(); }
};

class Recorder : public Component {
 public:
  Recorder(CallLog& log, std::string id) : _log(log), _id(std::move(id)) {}
  std::function<void()> onUpdate;  // optional extra work in OnUpdate

  void OnCreate() override { _log.Add(_id + ".create"); }
  void OnEnable() override { _log.Add(_id + ".enable"); }
  void OnStart() override { _log.Add(_id + ".start"); }
  void OnFixedUpdate() override { _log.Add(_id + ".fixed"); }
  void OnUpdate() override {
    _log.Add(_id + ".update");
    if (onUpdate) onUpdate();
  }
  void OnLateUpdate() override { _log.Add(_id + ".late"); }
  void OnDisable() override { _log.Add(_id + ".disable"); }
  void OnDestroy() override { _log.Add(_id + ".destroy"); }

 private:
  CallLog& _log;
  std::string _id;
};

}  // namespace rr::test
