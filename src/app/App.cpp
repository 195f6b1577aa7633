#include "app/App.h"

#include <iostream>
#include <memory>

#include "app/Commands.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "fight/MoveRegistry.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Scene.h"
#include "platform/ScriptedInput.h"
#include "platform/World.h"

namespace rr::app {

namespace {
// Frames a headless run lasts when --frames is not given: ten seconds at 60 frames a second.
constexpr long kDefaultHeadlessFrames = 600;

int Fail(const std::string& message) {
  std::cerr << "rimrider: " << message << '\n';
  return 1;
}

int RunGame(const Options& o) {
  if (!o.logFile.empty() && !Log::OpenFile(o.logFile)) return Fail("cannot open log file " + o.logFile);
  if (!o.dataDir.empty()) {
    if (!Files::IsDirectory(o.dataDir)) return Fail("data folder not found: " + o.dataDir);
    Paths::SetPersistentDataDir(o.dataDir);
    if (o.configDir.empty()) {
      std::string cfg = o.dataDir + "/config";
      if (!Files::CreateDirectories(cfg)) return Fail("cannot create config folder " + cfg);
      Paths::SetConfigDir(cfg);
    }
  }
  if (!o.configDir.empty()) {
    if (!Files::IsDirectory(o.configDir)) return Fail("config folder not found: " + o.configDir);
    Paths::SetConfigDir(o.configDir);
  }

  RegisterGameScenes();
  RegisterGameMoves();
  std::string scene = o.scene.empty() ? FirstScene() : o.scene;
  if (!Scenes::Exists(scene)) {
    std::string known;
    for (auto& n : Scenes::Names()) known += " " + n;
    return Fail("unknown scene '" + scene + "' (known:" + known + ")");
  }

  std::unique_ptr<ScriptedInput> script;
  if (!o.inputScript.empty()) {
    script = std::make_unique<ScriptedInput>();
    std::string error;
    if (!script->Load(o.inputScript, error)) return Fail(error);
  }

  bool headless = o.headless;
  if (!headless) {
    // The windowed front end is not part of this build yet: play on without a window.
    std::cerr << "rimrider: no window available; running headless\n";
    headless = true;
  }

  WorldOptions wo;
  wo.fixedFrameTime = o.dt;
  wo.seed = o.seed;
  World world(wo);
  if (script) world.SetInputSource(script.get());
  if (!world.LoadSceneNow(scene)) return Fail("cannot load scene " + scene);

  long frames = o.frames.value_or(kDefaultHeadlessFrames);
  for (long i = 0; i < frames; ++i) world.Frame();
  std::cout << "rimrider: ran " << frames << " frames of scene " << world.activeScene() << " ("
            << world.time().time << " s of game time)\n";
  return 0;
}
}  // namespace

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "level") return LevelCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "save") return SaveCommand({args.begin() + 1, args.end()});
    std::string error;
    auto options = ParseOptions(args, error);
    if (!options) {
      std::cerr << "rimrider: " << error << '\n' << Usage();
      return 2;
    }
    if (options->help) {
      std::cout << Usage();
      return 0;
    }
    return RunGame(*options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace rr::app
