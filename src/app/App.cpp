#include "app/App.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "app/Commands.h"
#include "app/FightRun.h"
#include "app/FrameStats.h"
#include "app/GameScenes.h"
#include "app/InputRecorder.h"
#include "app/RecordedInput.h"
#include "app/Recording.h"
#include "app/LevelWatcher.h"
#include "app/MapScene.h"
#include "app/Options.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Application.h"
#include "fight/MoveRegistry.h"
#include "online/AdManager.h"
#include "online/AuthManager.h"
#include "online/LeaderboardClient.h"
#include "online/Telemetry.h"
#include "platform/base/Files.h"
#include "presentation/FPSController.h"
#include "platform/base/Format.h"
#include "platform/draw/Graphics.h"
#include "presentation/EffectRandom.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/base/Version.h"
#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/draw/RenderTarget.h"
#include "platform/core/ScriptedInput.h"
#include "platform/draw/Window.h"
#include "platform/text/Localization.h"
#include "progress/PlayerLanguage.h"
#include "ui/IntroVideo.h"
#include "platform/core/World.h"
#include "platform/draw/DisplayControl.h"
#include "ui/GameOptions.h"

namespace rr::app {

namespace {
// Frames a headless run lasts when --frames is not given: ten seconds at 60 frames a second.
constexpr long kDefaultHeadlessFrames = 600;
constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;  // seconds, headless frame time without --dt
// Where a run that found no display writes its last frame, in the data folder.
constexpr const char* kNoDisplayScreenshot = "headless.png";

int Fail(const std::string& message) {
  std::cerr << "rimrider: " << Printable(message) << '\n';
  return 1;
}

// Why `path` cannot be written, in the system's words, or "" when it can: an existing file
// must be writable and not a folder, a new one needs a folder that takes new files.
std::string CannotWrite(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return std::strerror(EISDIR);
    return ::access(path.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
  }
  if (errno != ENOENT) return std::strerror(errno);
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : std::strerror(errno);
}

// "" when `code` is one of the game's languages, else why not (naming the ones there are).
std::string UnknownLanguage(const std::string& code) {
  Localization texts;
  if (texts.LocaleIndex(code) >= 0) return "";
  std::string known;
  for (const Locale& l : texts.availableLocales()) known += (known.empty() ? "" : ", ") + l.code;
  return "--lang needs one of the game's languages (" + known + "), got '" + code + "'";
}

// The seed and frame time named by the header comment of a recording from before recordings had
// their own format ("# rimrider recording: seed 7 dt 0.0166666675"); such a file plays as an
// input script stepped by that frame time.
struct ScriptHeader {
  uint64_t seed = 0;
  float dt = 0;
};
std::optional<ScriptHeader> OldRecordingHeader(const std::string& text) {
  static constexpr std::string_view kHeader = "# rimrider recording:";
  if (text.rfind(kHeader, 0) != 0) return std::nullopt;
  std::istringstream rest(text.substr(kHeader.size(), text.find('\n') - kHeader.size()));
  std::string seedWord, dtWord;
  ScriptHeader h;
  if (rest >> seedWord >> h.seed >> dtWord >> h.dt && seedWord == "seed" && dtWord == "dt" && h.dt > 0) return h;
  return std::nullopt;
}

int RunGame(Options o) {
  if (!o.lang.empty())
    if (std::string why = UnknownLanguage(o.lang); !why.empty()) {
      std::cerr << "rimrider: " << why << '\n';
      return 2;
    }
  // Output paths are checked before anything runs: a run must not end in an error it could
  // have told at the start.
  if (!o.logFile.empty()) {
    if (std::string why = CannotWrite(o.logFile); !why.empty())
      return Fail("cannot write log file " + o.logFile + ": " + why);
    if (!Log::OpenFile(o.logFile)) return Fail("cannot open log file " + o.logFile);
  }
  if (!o.record.empty()) {
    if (std::string why = CannotWrite(o.record); !why.empty())
      return Fail("cannot write recording " + o.record + ": " + why);
  }
  for (const ScreenshotRequest& shot : o.screenshots)
    if (std::string why = CannotWrite(shot.file); !why.empty())
      return Fail("cannot write screenshot " + shot.file + ": " + why);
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

  if (!Files::IsDirectory(Paths::AssetsDir()))
    return Fail("the game's files are not at " + Paths::AssetsDir() +
                " (installed: ../share/rimrider beside the executable's folder; or set RIMRIDER_ASSETS)");

  // The settings file is checked against the game's keys as it is first read.
  GameOptions::InstallRules();
  RegisterGameScenes();
  RegisterGameMoves();
  // --input is an input script, or a recording that replays its fight frame by frame.
  std::unique_ptr<ScriptedInput> script;
  std::optional<Recording> replay;
  std::unique_ptr<RecordedInput> replayInput;
  if (!o.inputScript.empty()) {
    Files::ReadError readError;
    auto text = Files::ReadText(o.inputScript, &readError);
    if (!text) return Fail("cannot read input script " + readError.message);
    std::string error;
    if (Recording::LooksLike(*text)) {
      replay = Recording::Parse(*text, error);
      if (!replay) return Fail("recording " + o.inputScript + ": " + error);
      if (!replay->SameBuild())
        std::cerr << "rimrider: recording " << o.inputScript << " was made by build " << replay->BuildName()
                  << ", not this one (" << Recording::ForThisBuild().BuildName() << "); it may not replay the same\n";
      // The command line still wins.
      if (!o.level && o.levelDir.empty()) o.level = replay->level;
      if (o.seed == 0) o.seed = replay->seed;
      o.god = o.god || replay->god;
      // As long as the recorded run; a last-frame screenshot waits for the result screen, as it
      // would in any headless fight.
      if (!o.frames && o.screenshots.empty()) o.frames = static_cast<long>(replay->steps.size());
      replayInput = std::make_unique<RecordedInput>(*replay);
    } else {
      script = std::make_unique<ScriptedInput>();
      if (!script->Parse(*text, o.inputScript, error)) return Fail(error);
      if (auto header = OldRecordingHeader(*text)) {  // the command line still wins
        if (!o.dt) o.dt = header->dt;
        if (o.seed == 0) o.seed = header->seed;
      }
    }
  }
  // Nothing asked for: the road every player takes, from the intro clip through the logo roll
  // to the main menu, whose play leads on to the tutorial or the map.
  const bool road = !o.headless && o.scene.empty() && !o.level && o.levelDir.empty();
  if (road) o.scene = IntroVideo::SCENE;
  std::optional<FightRun> fight;
  if (o.level || !o.levelDir.empty()) {
    std::string error;
    fight = FightRun::Prepare(o, error);
    if (!fight) return Fail(error);
    if (replay) {
      fight->setup.forceLoadout = true;
      fight->setup.attack = replay->attack;
      fight->setup.movement = replay->movement;
      fight->setup.restart = replay->restart;
      RegisterFightScene(fight->scene, fight->setup);
    }
  }
  // A recording is the record of one fight: the level it names is replayed.
  // A scene asked for may lead to a fight (the map): the last fight played is written.
  if (!o.record.empty() && !fight && o.scene.empty())
    return Fail("--record needs a fight to record (--level or --level-dir)");
  // Designer mode: the fight plays from a copy of the folder's last good state.
  std::unique_ptr<LevelWatcher> watcher;
  if (fight && o.watch) {
    watcher = std::make_unique<LevelWatcher>(o.levelDir);
    if (std::string error = watcher->Accept(); !error.empty()) return Fail(error);
    fight->setup.folder = watcher->playFolder();
    fight->setup.relativeNames = true;
    RegisterFightScene(fight->scene, fight->setup);
  }
  std::string scene = fight ? fight->scene : o.scene.empty() ? FirstScene() : o.scene;
  if (!Scenes::Exists(scene)) {
    std::string known;
    for (auto& n : Scenes::Names()) known += " " + n;
    return Fail("unknown scene '" + scene + "' (known:" + known + ")");
  }


  // A window when there is a display a person can see; otherwise (or with --headless) an
  // offscreen surface drawn by the software renderer. Targets outlive the World that draws
  // into them.
  std::unique_ptr<Window> window;
  std::unique_ptr<OffscreenTarget> offscreen;
  std::vector<ScreenshotRequest> screenshots = o.screenshots;
  std::string noDisplay;  // why a window was asked for and not opened
  if (!o.headless) window = Window::OpenOnDisplay("Rimrider", noDisplay);
  bool headless = !window;

  // Headless runs stop after --frames (600 by default); a window runs until it is closed.
  std::optional<long> frames = o.frames;
  if (!frames && headless) frames = fight ? FightRun::DEFAULT_FRAMES : kDefaultHeadlessFrames;
  float frameSeconds = o.dt.value_or(kDefaultFrameSeconds);
  if (window) {
    std::cout << "rimrider: window " << window->width() << "x" << window->height() << ", renderer "
              << window->rendererName() << (window->vsync() ? ", vsync" : ", paced to 60 frames a second")
              << std::endl;  // flushed: whoever watches the output knows the window is up
    if (o.dt) std::cerr << "rimrider: --dt applies to headless runs; the window runs on real time\n";
  } else if (!o.headless) {
    // Without a display the run shows what it drew as a screenshot in the data folder.
    if (screenshots.empty()) {
      const std::string file = Paths::PersistentDataDir() + "/" + kNoDisplayScreenshot;
      if (std::string why = CannotWrite(file); !why.empty()) return Fail("cannot write screenshot " + file + ": " + why);
      screenshots.push_back({file, -1});
    }
    std::cerr << "rimrider: no display (" << noDisplay << "); running headless for " << *frames << " frames ("
              << static_cast<double>(*frames) * frameSeconds << " s of game time)\n";
  }
  if (!screenshots.empty() && frames) {
    if (*frames == 0) return Fail("--screenshot needs a run of at least one frame (--frames 0 draws none)");
    for (const ScreenshotRequest& shot : screenshots)
      if (shot.frame > *frames)
        return Fail("--screenshot frame " + std::to_string(shot.frame) + " is past the last frame (" +
                    std::to_string(*frames) + ")");
  }
  // A last-frame screenshot of a fight waits for its result screen to settle; a screenshot of a
  // given frame keeps a headless fight going until that frame.
  bool lastFrameShot = false;
  long lastShotFrame = 0;
  for (const ScreenshotRequest& shot : screenshots) {
    lastFrameShot = lastFrameShot || shot.frame < 0;
    lastShotFrame = std::max(lastShotFrame, shot.frame);
  }
  // A scripted fight plays on past its last event, so that the result screens it clicks answer.
  if (fight && script && !script->events().empty())
    fight->holdUntil = script->events().back().time + FightRun::kAfterLastInputSeconds;
  // A replay plays every recorded frame, as long as the recorded run went on.
  if (fight && replay) {
    double recorded = 0;  // summed as the World sums its real time
    for (float step : replay->steps) recorded += step;
    fight->holdUntil = recorded;
  }

  // A headless run that draws no frame (no screenshot, no --draw) needs no surface at all: the
  // interface lays out on the same default screen size without one.
  if (headless && (o.draw || !screenshots.empty())) {
    offscreen = OffscreenTarget::Create(Window::kDefaultWidth, Window::kDefaultHeight);
    if (!offscreen) return Fail("cannot create the offscreen drawing surface");
  }
  RenderTarget* target = window ? static_cast<RenderTarget*>(window.get()) : offscreen.get();

  if (headless) AudioDevice::SetEnabled(false);  // headless runs open no audio device: sounds go nowhere

  // The language asked for becomes the player's (the data manager stores it) and shows at once.
  LanguageChoice language{o.lang};
  WorldOptions wo;
  // A window runs on real time (a recording keeps each frame's step); a replay steps its
  // recording's frame times.
  wo.fixedFrameTime = headless ? frameSeconds : 0.0f;
  wo.seed = o.seed;
  World world(wo);
  world.Service<Graphics>().SetTarget(target);
  // Drawing-only effects run when some frame of this run is seen.
  EffectRandom::Shown effectsShown{!headless || o.draw || !screenshots.empty()};
  world.Register<EffectRandom::Shown>(&effectsShown);
  if (script) world.SetInputSource(script.get());
  else if (replayInput) world.SetInputSource(replayInput.get());
  else if (window) world.SetInputSource(window.get());
  // The player's options: the window (through its DisplayControl), the button key, motion.
  if (window) world.Register<DisplayControl>(window.get());
  GameOptions::ApplyStored(world);
  AuthManager::AddTo(world);        // kept across every scene: the player's account
  LeaderboardClient::AddTo(world);  // kept across every scene: wins go to the leaderboard service
  AdManager::AddTo(world);          // kept across every scene: rewarded videos
  // A player's fights are told to the telemetry collector; tool and test runs (headless) are not.
  if (!headless) Telemetry::AddTo(world);
  if (!o.lang.empty()) {
    world.Register<LanguageChoice>(&language);
    world.Service<Localization>().SelectLocale(o.lang);
  }
  // Every fight is recorded from its first frame, however it was entered (the map, a restart,
  // "Next"): a win sends its recording with the time, for the leaderboard service to prove;
  // --record also writes the last fight's to a file.
  InputSource* inner = script ? static_cast<InputSource*>(script.get())
                       : replayInput ? static_cast<InputSource*>(replayInput.get())
                                     : static_cast<InputSource*>(window.get());
  Recording header = Recording::ForThisBuild();
  header.seed = o.seed;
  InputRecorder recorder(inner, world, std::move(header));
  world.SetInputSource(&recorder);
  world.Register<ReplaySource>(&recorder);
  if (!world.LoadSceneNow(scene)) return Fail("cannot load scene " + scene);

  long ran = 0;
  FightRun mapFights;  // the results of fights a run of another scene led to (from the map)
  std::vector<bool> shot(screenshots.size(), false);
  FrameStats frameStats;
  FPSController::StatsRequested statsRequested;
  if (o.stats) {
    world.SetPhaseTiming(true);
    world.Register<FPSController::StatsRequested>(&statsRequested);  // the on-screen readout too
  }
  while (!frames || ran < *frames) {
    const auto frameStart = std::chrono::steady_clock::now();
    if (window && script) window->PumpEvents();
    // Headless, only the frames someone will see are drawn: a screenshot's, or all with --draw.
    if (headless) {
      bool draw = o.draw || lastFrameShot;
      for (const ScreenshotRequest& request : screenshots) draw = draw || request.frame == ran + 1;
      world.Service<Graphics>().SetTarget(draw ? target : nullptr);
    }
    // A replay past its recording's frames (a longer --frames) goes on at the last step.
    if (replay && !replay->steps.empty())
      world.Frame(replay->steps[std::min(static_cast<size_t>(ran), replay->steps.size() - 1)]);
    else
      world.Frame();
    ++ran;
    // F11 switches a window between full screen and a 1280 × 720 window, in every scene, as
    // the options page does (and is kept the same way).
    if (window && world.input().keys[static_cast<size_t>(Key::F11)].down)
      GameOptions::SetFullScreen(world, !window->fullScreen());
    if (fight) fight->NoteResult(world);
    else mapFights.NoteResult(world);
    if (watcher && watcher->Poll(world.time().unscaledTime)) {
      if (std::string error = watcher->Accept(); error.empty()) {
        Log::Info("watch: " + o.levelDir + " changed; restarting the fight");
        world.LoadSceneNow(fight->scene);
      } else {
        Log::Warning("watch: " + error + "\nwatch: the last good script keeps playing");
        LevelWatcher::ShowError(world, error);
      }
    }
    // A watched fight waits for edits; a headless one stops once it is over (Done is asked every
    // frame: it notes when the result screen came in) and its screenshots' frames have come.
    // The game itself may end the run (a refused privacy policy, "Quit Game").
    const Application* app = world.Find<Application>();
    const bool quit = app && app->quitRequested();
    bool last = (frames && ran == *frames) || (window && window->quitRequested()) || quit ||
                (fight && headless && !watcher && fight->Done(world, lastFrameShot) && ran >= lastShotFrame);
    for (size_t i = 0; i < screenshots.size(); ++i) {
      const ScreenshotRequest& request = screenshots[i];
      if (shot[i] || !(request.frame == ran || (request.frame < 0 && last))) continue;
      std::string error;
      if (!target->SavePng(request.file, error)) return Fail("screenshot: " + error);
      std::cout << "rimrider: wrote screenshot " << request.file << " (frame " << ran << ")\n";
      shot[i] = true;
    }
    if (target) target->Present();
    if (o.stats) {
      double made = std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count();
      frameStats.Add(window ? made - window->lastPacingWait() : made);
    }
    if (last) break;
  }
  if (o.stats) {
    std::cout << "rimrider: "
              << (window ? frameStats.Line(window->framePeriod(), "the display's period")
                         : frameStats.Line(frameSeconds, "the frame time"))
              << "\nrimrider: " << world.phaseTimer().TotalLine() << '\n';
  }
  std::cout << "rimrider: ran " << ran << " frames of scene " << world.activeScene() << " ("
            << world.time().time << " s of game time)\n";
  if (!o.record.empty()) {
    if (!recorder.fightStarted()) return Fail("no fight was played to record in " + o.record);
    recorder.NoteLoadout();
    std::string error;
    if (!recorder.Save(o.record, &error)) return Fail("cannot write recording " + o.record + ": " + error);
    std::cout << "rimrider: recorded " << recorder.count() << " input events to " << o.record << '\n';
  }
  for (size_t i = 0; i < screenshots.size(); ++i) {
    if (shot[i]) continue;
    // Only a window can end before a frame it was asked for: every headless limit is checked
    // at the start, and a headless fight runs on to its screenshots' frames.
    const Application* app = world.Find<Application>();
    const std::string why = app && app->quitRequested()     ? "the game quit"
                            : window && window->quitRequested() ? "the window was closed"
                                                                : "the run ended";
    return Fail("no screenshot written: " + why + " after frame " + std::to_string(ran) + ", before frame " +
                std::to_string(screenshots[i].frame) + " (" + screenshots[i].file + ")");
  }
  // The results come last: a revive or a restart makes several, in the order they came.
  if (fight && headless)
    for (const std::string& line : fight->ResultLines(world, ran)) std::cout << line << '\n';
  if (!fight && headless && mapFights.decided())
    for (const std::string& line : mapFights.ResultLines(world, ran)) std::cout << line << '\n';
  if (const Application* app = world.Find<Application>(); app && app->quitRequested()) {
    std::cout << "rimrider: the game quit with exit status " << app->exitCode() << '\n';
    return app->exitCode();
  }
  return 0;
}
}  // namespace

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (!args.empty() && args[0] == "level") return LevelCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "map") return MapCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "save") return SaveCommand({args.begin() + 1, args.end()});
    if (!args.empty() && args[0] == "video") return VideoCommand({args.begin() + 1, args.end()});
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
    if (options->version) {
      std::cout << "rimrider " << Version::Text() << '\n';
      return 0;
    }
    return RunGame(*options);
  } catch (const std::exception& e) {
    return Fail(e.what());
  }
}

}  // namespace rr::app
