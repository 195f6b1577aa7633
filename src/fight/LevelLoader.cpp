#include "fight/LevelLoader.h"

#include <algorithm>
#include <stdexcept>

#include "fight/BossText.h"
#include "fight/FightInterfaces.h"
#include "fight/LevelFolder.h"
#include "fight/MoveConverter.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Format.h"
#include "platform/core/GameObject.h"
#include "platform/base/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"

namespace rr {

using namespace JsonObjects;

namespace {
// The message of taking from an empty queue, which the warning past the last phase starts with.
constexpr const char* kEmptyQueue = "Queue empty.";
// Boss text goes under the HUD root rather than "Attacks".
constexpr int kBossTextClass = MoveTable::ClassIndex("BossText");
static_assert(kBossTextClass >= 0);
}  // namespace

bool LevelLoader::UseLevelFolder(const std::string& dir) {
  std::string error;
  jsonFiles = FindPhaseFiles(dir, &error);
  if (jsonFiles.empty()) Log::Error(error);
  return !jsonFiles.empty();
}

void LevelLoader::OnStart() {
  _lastError.clear();
  try {
    if (jsonFiles.empty()) throw std::runtime_error("No json files found");
    GameObject* holder = world().CreateObject("Attacks");
    holder->SetTag("AttacksHolder");
    _parent = holder;
    _multiPhaseActions.clear();
    for (size_t i = 0; i < jsonFiles.size(); ++i) {
      const std::string& file = i < jsonNames.size() ? jsonNames[i] : jsonFiles[i];
      MoveReadError error;
      std::optional<MoveListObj> list = ReadMoveListFile(jsonFiles[i], &error, file);
      if (!list) throw std::runtime_error(error.ToString());
      PhaseQueue queue;
      _currentFile = file;
      InitializeMoveList(*list, queue);
      _currentFile.clear();
      _multiPhaseActions.push_back(std::move(queue));
    }
  } catch (const std::exception& e) {
    _currentFile.clear();
    _lastError = e.what();
    Log::Error(_lastError);
    return;
  }
  _isFinished = true;
  for (size_t i = 0; i < _multiPhaseActions.size(); ++i)
    Log::Info(Format("Phase {0} loaded with {1} attacks", i, _multiPhaseActions[i].size()));
}

GameObject* LevelLoader::CreateInstance(const MoveObj& record, const MoveBinding*& binding) {
  binding = MoveRegistry::For(record);
  if (!binding) throw std::runtime_error("Unknown MoveType: " + record.Type);
  if (!binding->registered)
    throw std::runtime_error("Move type \"" + record.Type + "\" cannot be built yet: no class " +
                             std::string(binding->className) + " is registered");
  const Template* t = Templates::Find(binding->templateName);
  if (!t) throw std::runtime_error("Move type \"" + record.Type + "\": template \"" + binding->templateName + "\" not found");

  GameObject* instance;
  if (binding->index == kBossTextClass) {
    // Boss text belongs to the HUD: clearing the attacks must not take it away.
    GameObject* hud = BossText::HudRoot(world());
    instance = Instantiate(*t, nullptr);
    if (hud) instance->SetParent(hud, true);
    instance->transform().SetLocalScale(Vector3::one());
  } else {
    instance = Instantiate(*t, _parent.get());
  }
  instance->SetActive(false);
  if (!binding->copy(record, *instance)) {
    world().Destroy(instance);
    throw std::runtime_error("Move type \"" + record.Type + "\": template \"" + binding->templateName + "\" has no " +
                             std::string(binding->className));
  }
  return instance;
}

void LevelLoader::InitializeMoveList(const MoveListObj& moveList, PhaseQueue& queue) {
  PhaseQueue sorted;
  for (size_t i = 0; i < moveList.Moves.size(); ++i) {
    const auto& record = moveList.Moves[i];
    GameObject* instance;
    const MoveBinding* binding = nullptr;
    try {
      instance = CreateInstance(*record, binding);
    } catch (const std::runtime_error& e) {
      // Where it happened, after the message itself, so a designer can find the move.
      std::string where = _currentFile.empty() ? Format("move {0}", i) : Format("{0}, move {1}", _currentFile, i);
      throw std::runtime_error(std::string(e.what()) + " (" + where + ")");
    }
    // Bisection placing a new move before every move with the same tick: equal ticks end up in
    // the reverse of their file order.
    auto at = std::lower_bound(sorted.begin(), sorted.end(), record->Tick,
                               [](const TickedMove& m, float tick) { return m.tick < tick; });
    sorted.insert(at, TickedMove{record->Tick, instance, binding});
  }
  for (TickedMove& m : sorted) queue.push_back(std::move(m));
}

PhaseQueue LevelLoader::GetActions() {
  if (_multiPhaseActions.empty()) {
    Log::Warning(std::string(kEmptyQueue) + "Tried to load next phase, but it was not found");
    return {};
  }
  PhaseQueue next = std::move(_multiPhaseActions.front());
  _multiPhaseActions.pop_front();
  return next;
}

}  // namespace rr
