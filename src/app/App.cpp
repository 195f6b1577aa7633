#include "app/App.h"

#include <iostream>
#include <memory>
#include <optional>

#include "app/Commands.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "platform/audio/AudioDevice.h"
#include "fight/MoveRegistry.h"
#include "platform/base/Files.h"
#include "platform/draw/Graphics.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/Scene.h"
#include "platform/draw/RenderTarget.h"
#include "platform/core/ScriptedInput.h"
#include "platform/draw/Window.h"
#include "platform/core/World.h"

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

  // A window when there is a display; otherwise (or with --headless) an offscreen surface
  // drawn by the software renderer. Targets outlive the World that draws into them.
  std::unique_ptr<Window> window;
  std::unique_ptr<OffscreenTarget> offscreen;
  if (!o.headless) {
    std::string error;
    window = Window::Open("Rimrider", error);
    if (!window) {
      std::cerr << "rimrider: " << error << "; running headless\n";
    } else {
      std::cout << "rimrider: window " << window->width() << "x" << window->height() << ", renderer "
                << window->rendererName() << (window->vsync() ? ", vsync" : ", paced to 60 frames a second") << '\n';
    }
  }
  bool headless = !window;
  if (headless) {
    offscreen = OffscreenTarget::Create(Window::kDefaultWidth, Window::kDefaultHeight);
    if (!offscreen) return Fail("cannot create the offscreen drawing surface");
  }
  RenderTarget* target = window ? static_cast<RenderTarget*>(window.get()) : offscreen.get();

  if (headless) AudioDevice::UseDummyDriver();  // headless runs mix sound but play it nowhere

  WorldOptions wo;
  wo.fixedFrameTime = headless ? o.dt : 0.0f;  // a window runs on real time
  wo.seed = o.seed;
  World world(wo);
  world.Service<Graphics>().SetTarget(target);
  if (script) world.SetInputSource(script.get());
  else if (window) world.SetInputSource(window.get());
  if (!world.LoadSceneNow(scene)) return Fail("cannot load scene " + scene);

  // Headless runs stop after --frames (600 by default); a window runs until it is closed.
  std::optional<long> frames = o.frames;
  if (!frames && headless) frames = kDefaultHeadlessFrames;
  if (!o.screenshot.empty() && frames && o.screenshotFrame > *frames)
    return Fail("--screenshot frame " + std::to_string(o.screenshotFrame) + " is past the last frame (" +
                std::to_string(*frames) + ")");
  long ran = 0;
  bool shot = false;
  while (!frames || ran < *frames) {
    if (window && script) window->PumpEvents();
    world.Frame();
    ++ran;
    bool last = (frames && ran == *frames) || (window && window->quitRequested());
    if (!o.screenshot.empty() && !shot && (o.screenshotFrame == ran || (o.screenshotFrame < 0 && last))) {
      std::string error;
      if (!target->SavePng(o.screenshot, error)) return Fail("screenshot: " + error);
      std::cout << "rimrider: wrote screenshot " << o.screenshot << " (frame " << ran << ")\n";
      shot = true;
    }
    target->Present();
    if (last) break;
  }
  std::cout << "rimrider: ran " << ran << " frames of scene " << world.activeScene() << " ("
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
