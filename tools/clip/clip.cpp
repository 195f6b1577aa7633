// rimrider_clip: makes the game's video clips (assets/video/): the looping sample of each module
// that its page on the swap screen plays, and the intro clip (the logo). Every clip is VP9 in
// WebM, 480×270, 30 frames a second.
//
//   rimrider_clip fight --level ID --out FILE [--attack NAME] [--movement NAME] [--input PLAN]
//                 [--start SECONDS] [--length SECONDS] [--fade SECONDS] [--god] [--crop WIDTH]
//   rimrider_clip intro --out FILE
//   rimrider_clip frame CLIP SECONDS PNG
//   rimrider_clip sheet CLIP PNG
//
// "fight" plays level ID headless from its first frame, at 60 frames a second, with the button
// pressed as the input script PLAN says (the format of `rimrider --input`), and the given
// loadout in a throwaway save (a level that forces a module, as a module tutorial does, keeps
// its own). From --start it keeps every second frame for --length seconds, cut from the middle
// of the screen (--crop pixels wide, 9:16 high) and shrunk to 480×270, and makes the clip loop:
// the --fade seconds played after the stretch are cross-faded into its first frames, so the last
// frame leads into the first. "intro" draws our logo animation: the ring draws itself, the ship
// rides its rim, the name comes up. "frame" decodes the picture of CLIP due at SECONDS to a PNG,
// and "sheet" six pictures spread over it into one, to look at a clip.
//
// The same command always writes the same bytes: the fight is deterministic, the drawing is our
// own rasterizer's, and the encoder runs on one thread in bit-exact mode. tools/make_clips.sh
// remakes every clip of the game.
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/FightScene.h"
#include "app/GameScenes.h"
#include "fight/LevelFolder.h"
#include "fight/LevelLookup.h"
#include "fight/MoveRegistry.h"
#include "online/AdManager.h"
#include "online/AuthManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Paths.h"
#include "platform/core/Scene.h"
#include "platform/core/ScriptedInput.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/Palette.h"
#include "platform/draw/RenderTarget.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TrailRenderer.h"
#include "platform/text/WorldText.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoWriter.h"
#include "player/ModuleTypes.h"
#include "presentation/EffectRandom.h"
#include "presentation/GameGreys.h"
#include "progress/PaletteList.h"
#include "progress/SaveFile.h"
#include "../common/Pictures.h"
#include "../common/ToolKit.h"

namespace {

constexpr int kWidth = 480, kHeight = 270;  // pixels of every clip
constexpr int kFps = 30;                    // frames a second of every clip
constexpr int kGameFps = 60;                // frames a second the game is played at
constexpr int kScreenWidth = 1280, kScreenHeight = 720;  // the picture the game draws
constexpr double kMaxSeconds = 10;          // longest clip the tool makes

constexpr const char* kUsage =
    "usage: rimrider_clip fight --level ID --out FILE [--attack NAME] [--movement NAME] [--input PLAN]\n"
    "                     [--start SECONDS] [--length SECONDS] [--fade SECONDS] [--god] [--crop WIDTH]\n"
    "       rimrider_clip intro --out FILE\n"
    "       rimrider_clip frame CLIP SECONDS PNG\n"
    "       rimrider_clip sheet CLIP PNG\n"
    "  fight: plays level ID headless with the loadout and the input script PLAN, and encodes\n"
    "         --length seconds (default 4) from --start (default 10) as a looping clip, the\n"
    "         --fade seconds (default 0.5) after it cross-faded into its start; --crop is the\n"
    "         width of the middle of the screen the clip shows (default 960 of 1280 pixels)\n"
    "  intro: draws the logo animation\n"
    "  frame: writes the picture of CLIP due at SECONDS as a PNG\n"
    "  sheet: writes six pictures of CLIP spread over it, the last one last, as one PNG\n"
    "  every clip is VP9 in WebM, 480x270, 30 frames a second; tools/make_clips.sh remakes the game's\n";

int Fail(const std::string& message) {
  std::cerr << "rimrider_clip: " << message << '\n';
  return 1;
}

// ---- pictures ----

using rr::tools::Picture;  // kWidth × kHeight, 0xAARRGGBB

// The rectangle (x, y, w, h) of a screen picture, shrunk to the clip's size by area averaging.
Picture Shrink(const std::vector<uint32_t>& screen, int screenWidth, float x, float y, float w, float h) {
  return rr::tools::Shrink(screen, screenWidth, x, y, w, h, kWidth, kHeight);
}

// `a` (t = 0) to `b` (t = 1), channel by channel.
Picture Mix(const Picture& a, const Picture& b, float t) {
  Picture out(a.size());
  for (size_t i = 0; i < a.size(); ++i) {
    uint32_t p = 0xFF000000u;
    for (int shift : {16, 8, 0}) {
      const float ca = static_cast<float>((a[i] >> shift) & 0xFF), cb = static_cast<float>((b[i] >> shift) & 0xFF);
      p |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
    }
    out[i] = p;
  }
  return out;
}

bool Encode(const std::vector<Picture>& frames, const std::string& file) {
  std::string error;
  auto writer = rr::VideoWriter::Create(file, kWidth, kHeight, kFps, error);
  if (!writer) {
    std::cerr << "rimrider_clip: " << file << ": " << error << '\n';
    return false;
  }
  if (writer->codec() != "libvpx-vp9") {
    std::cerr << "rimrider_clip: FFmpeg has no VP9 encoder (libvpx-vp9); the game's clips need it\n";
    return false;
  }
  for (const Picture& p : frames)
    if (!writer->Write(p.data())) {
      std::cerr << "rimrider_clip: " << file << ": the encoder failed\n";
      return false;
    }
  if (!writer->Finish()) {
    std::cerr << "rimrider_clip: " << file << ": cannot finish the file\n";
    return false;
  }
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  std::printf("rimrider_clip: wrote %s (%zu frames, %.3f s, %ju bytes)\n", file.c_str(), frames.size(),
              static_cast<double>(frames.size()) / kFps, static_cast<uintmax_t>(ec ? 0 : bytes));
  return true;
}

// ---- options ----

struct Args {
  std::vector<std::string> words;
  size_t at = 0;
  std::string error;

  bool More() const { return at < words.size(); }
  std::optional<std::string> Value(const std::string& option) {
    if (at >= words.size()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    return words[at++];
  }
  std::optional<double> Number(const std::string& option, double min, double max) {
    auto text = Value(option);
    if (!text) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text->c_str(), &end);
    if (end == text->c_str() || *end || !std::isfinite(v) || v < min || v > max) {
      char range[64];
      std::snprintf(range, sizeof range, "%g to %g", min, max);
      error = option + " needs a number from " + range + ", got '" + *text + "'";
      return std::nullopt;
    }
    return v;
  }
};

// ---- fight ----

struct FightClip {
  int level = -1;
  std::string out, input;
  rr::PlayerAttackType attack = rr::PlayerAttackType::Classic;
  rr::PlayerMovementType movement = rr::PlayerMovementType::Classic;
  double start = 10, length = 4, fade = 0.5;  // seconds
  bool god = false;
  double crop = 960;  // pixels of the screen's width the clip shows
};

// A data folder of its own for the run, with a save that equips the loadout; removed at the end.
class ThrowawayData {
 public:
  bool Make(const FightClip& c) {
    char name[] = "/tmp/rimrider_clip.XXXXXX";
    if (!::mkdtemp(name)) return false;
    _dir = name;
    rr::Paths::SetPersistentDataDir(_dir);
    std::filesystem::create_directories(_dir + "/config");
    rr::Paths::SetConfigDir(_dir + "/config");
    rr::PlayerData data;
    data.attack = static_cast<int32_t>(c.attack);
    data.ability = static_cast<int32_t>(c.movement);
    data.language = "en";  // the samples show every player the same texts, whatever the machine's language
    return rr::SaveFile::WriteFile(rr::SaveFile::Path(), data);
  }
  ~ThrowawayData() {
    std::error_code ec;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ec);
  }

 private:
  std::string _dir;
};

int Fight(const FightClip& c) {
  const rr::LevelInfo* info = rr::LevelLookup::Default().Find(c.level);
  if (!info) return Fail("--level " + std::to_string(c.level) + ": no such level in the level table");
  rr::ScriptedInput script;
  if (!c.input.empty()) {
    std::string error;
    if (!script.Load(c.input, error)) return Fail(error);
  }
  ThrowawayData data;
  if (!data.Make(c)) return Fail("cannot make a data folder in /tmp");

  rr::AudioDevice::SetEnabled(false);
  rr::app::RegisterGameScenes();
  rr::RegisterGameMoves();
  rr::app::FightSceneSetup setup{rr::LevelFolderForScene(info->sceneName), info->levelId, c.god};
  rr::app::RegisterFightScene(info->sceneName, setup);

  auto target = rr::OffscreenTarget::Create(kScreenWidth, kScreenHeight);
  if (!target) return Fail("cannot create the offscreen drawing surface");
  rr::WorldOptions wo;
  wo.fixedFrameTime = 1.0f / kGameFps;
  rr::World world(wo);
  rr::EffectRandom::Shown shown{true};
  world.Register<rr::EffectRandom::Shown>(&shown);
  world.SetInputSource(&script);
  rr::AuthManager::AddTo(world);
  rr::AdManager::AddTo(world);
  if (!world.LoadSceneNow(info->sceneName)) return Fail("cannot load scene " + info->sceneName);

  const int step = kGameFps / kFps;
  const long first = std::lround(c.start * kGameFps);
  const int kept = static_cast<int>(std::lround(c.length * kFps)), faded = static_cast<int>(std::lround(c.fade * kFps));
  const long last = first + static_cast<long>(kept + faded - 1) * step;
  const float cropW = static_cast<float>(c.crop), cropH = cropW * kHeight / kWidth;
  const float x = (kScreenWidth - cropW) / 2, y = (kScreenHeight - cropH) / 2;
  std::vector<Picture> frames;
  for (long frame = 0; frame <= last; ++frame) {
    const bool keep = frame >= first && (frame - first) % step == 0;
    world.Service<rr::Graphics>().SetTarget(keep ? target.get() : nullptr);
    world.Frame();
    if (keep) frames.push_back(Shrink(target->ReadPixels(), kScreenWidth, x, y, cropW, cropH));
  }
  // The frames played after the stretch fade into its first ones: the last frame of the clip is
  // followed by the one the fight played next, and the cut back to the start happens gradually.
  for (int i = 0; i < faded; ++i)
    frames[i] = Mix(frames[kept + i], frames[i], static_cast<float>(i) / static_cast<float>(faded));
  frames.resize(kept);
  return Encode(frames, c.out) ? 0 : 1;
}

int FightCommand(Args& a) {
  FightClip c;
  while (a.More()) {
    const std::string o = a.words[a.at++];
    std::optional<double> n;
    std::optional<std::string> s;
    if (o == "--level") {
      if (!(n = a.Number(o, 0, 1000000))) return Fail(a.error);
      c.level = static_cast<int>(*n);
    } else if (o == "--out") {
      if (!(s = a.Value(o))) return Fail(a.error);
      c.out = *s;
    } else if (o == "--input") {
      if (!(s = a.Value(o))) return Fail(a.error);
      c.input = *s;
    } else if (o == "--attack") {
      if (!(s = a.Value(o))) return Fail(a.error);
      auto t = rr::AttackTypeFromString(*s);
      if (!t || *t == rr::PlayerAttackType::Unimplemented) return Fail("--attack: '" + *s + "' is not an attack module");
      c.attack = *t;
    } else if (o == "--movement") {
      if (!(s = a.Value(o))) return Fail(a.error);
      auto t = rr::MovementTypeFromString(*s);
      if (!t || *t == rr::PlayerMovementType::Teleport || *t == rr::PlayerMovementType::Hop ||
          *t == rr::PlayerMovementType::Unimplemented)
        return Fail("--movement: '" + *s + "' is not a movement module");
      c.movement = *t;
    } else if (o == "--start") {
      if (!(n = a.Number(o, 0, 600))) return Fail(a.error);
      c.start = *n;
    } else if (o == "--length") {
      if (!(n = a.Number(o, 1.0 / kFps, kMaxSeconds))) return Fail(a.error);
      c.length = *n;
    } else if (o == "--fade") {
      if (!(n = a.Number(o, 0, kMaxSeconds))) return Fail(a.error);
      c.fade = *n;
    } else if (o == "--crop") {
      if (!(n = a.Number(o, kWidth, kScreenWidth))) return Fail(a.error);
      c.crop = *n;
    } else if (o == "--god") {
      c.god = true;
    } else {
      std::cerr << "rimrider_clip: unknown option '" << o << "'\n" << kUsage;
      return 2;
    }
  }
  if (c.level < 0 || c.out.empty()) {
    std::cerr << "rimrider_clip: fight needs --level and --out\n" << kUsage;
    return 2;
  }
  if (c.fade > c.length) return Fail("--fade cannot be longer than --length");
  if (std::string why = rr::tools::CannotWrite(c.out); !why.empty()) return Fail("cannot write " + c.out + ": " + why);
  return Fight(c);
}

// ---- intro ----

constexpr double kIntroSeconds = 4.0;
constexpr float kPi = 3.14159265f;

// The logo's pieces, in world units (the camera shows 20 × 11.25 units).
constexpr float kRingRadius = 2.6f, kRingWidth = 0.28f;
constexpr float kCoreRadius = 1.15f;   // the boss's hexagon inside the ring
constexpr float kShipSize = 0.62f;     // the ship's triangle, tip to base
constexpr float kLogoY = 0.9f;         // the ring's centre
constexpr float kNameY = -3.55f;       // the name under it
constexpr float kNameSize = 1.25f;

// The animation's timing, in seconds from the start: when each piece comes in.
struct Span {
  double from, to;
};
constexpr Span kRingDraws{0.1, 1.1};     // the ring draws itself, the ship riding its end
constexpr Span kShipShows{0.1, 0.3};     // the ship fades in
constexpr Span kCorePops{0.7, 1.3};      // the hexagon pops in
constexpr Span kShipRides{1.1, 2.8};     // the ship's second lap, slowing into its place on top
constexpr Span kNameRises{2.2, 3.0};     // the name fades in, rising kNameRise units
constexpr Span kFadesOut{3.55, kIntroSeconds - 1.0 / kFps};  // to the background, the last frame all of it
constexpr float kCoreSpin = 20;          // degrees a second the hexagon turns
constexpr float kNameRise = 0.4f;        // units
constexpr int kRingSegments = 96;        // of the whole ring

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
float EaseOutCubic(float t) { return 1 - std::pow(1 - Clamp01(t), 3.0f); }
float EaseInOutCubic(float t) {
  t = Clamp01(t);
  return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
}
float EaseOutBack(float t) {
  t = Clamp01(t);
  constexpr float c1 = 1.70158f, c3 = c1 + 1;
  return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}
// 0 before the span, 1 after it, linear in it.
float Phase(double t, Span s) { return Clamp01(static_cast<float>((t - s.from) / (s.to - s.from))); }

struct Logo {
  rr::SpriteRenderer* ring;
  rr::GameObject* core;
  rr::SpriteRenderer* coreSprite;
  rr::GameObject* ship;
  rr::SpriteRenderer* shipSprite;
  rr::WorldText* name;
  rr::SpriteRenderer* curtain;  // the background colour over everything, for the fade out
};

Logo BuildLogo(rr::World& w) {
  namespace G = rr::GameGreys;
  w.CreateObject("Main Camera")->AddComponent<rr::Camera>()->SetZoom(4);
  Logo logo{};
  rr::GameObject* root = w.CreateObject("Logo");
  root->transform().SetLocalPosition({0, kLogoY, 0});
  logo.ring = w.CreateObject("Ring", root)->AddComponent<rr::SpriteRenderer>();
  logo.ring->color = rr::KeyColor(G::Outline);
  logo.core = w.CreateObject("Core", root);
  logo.coreSprite = logo.core->AddComponent<rr::SpriteRenderer>();
  logo.coreSprite->shape = rr::Shape::RegularPolygon(6, kCoreRadius);
  logo.coreSprite->color = rr::KeyColor(G::Enemy);
  logo.ship = w.CreateObject("Ship", root);
  logo.shipSprite = logo.ship->AddComponent<rr::SpriteRenderer>();
  logo.shipSprite->shape = rr::Shape::Polygon({{0, kShipSize * 0.55f}, {-kShipSize * 0.4f, -kShipSize * 0.45f},
                                               {0, -kShipSize * 0.22f}, {kShipSize * 0.4f, -kShipSize * 0.45f}});
  logo.shipSprite->color = rr::KeyColor(G::Player);
  logo.shipSprite->sortingOrder = 2;
  auto* trail = logo.ship->AddComponent<rr::TrailRenderer>();
  trail->time = 0.45f;
  trail->startWidth = kShipSize * 0.4f;
  trail->startColor = rr::KeyColor(G::Player, 0.8f);
  trail->endColor = rr::KeyColor(G::Player, 0.0f);
  trail->sortingOrder = 1;
  rr::GameObject* nameObj = w.CreateObject("Name");
  nameObj->transform().SetLocalPosition({0, kNameY, 0});
  logo.name = nameObj->AddComponent<rr::WorldText>();
  logo.name->SetText("RIMRIDER");
  logo.name->fontSize = kNameSize;
  logo.curtain = w.CreateObject("Curtain")->AddComponent<rr::SpriteRenderer>();
  logo.curtain->shape = rr::Shape::Rectangle(40, 24);
  logo.curtain->sortingOrder = 100;
  return logo;
}

// Places every piece for the time `t` (seconds from the start).
void PoseLogo(Logo& logo, double t) {
  namespace G = rr::GameGreys;
  // The ring draws itself from the top, counter-clockwise.
  const float drawn = EaseOutCubic(Phase(t, kRingDraws));
  logo.ring->SetEnabled(drawn > 0);
  if (drawn > 0)
    logo.ring->shape = rr::Shape::Wedge(kRingRadius + kRingWidth / 2, 90, 360 * std::min(drawn, 0.9999f),
                                        kRingRadius - kRingWidth / 2, kRingSegments);
  // The boss's hexagon pops in and turns slowly.
  const float pop = EaseOutBack(Phase(t, kCorePops));
  logo.core->transform().SetLocalScale({pop, pop, 1});
  logo.core->transform().SetLocalEulerAngles({0, 0, static_cast<float>(t) * kCoreSpin});
  // The ship follows the ring as it is drawn, then rides on round to rest on top again, two laps
  // in all, slowing into its place.
  const float lap = static_cast<float>(t < kShipRides.from ? drawn * 0.999f : 1 + EaseInOutCubic(Phase(t, kShipRides)));
  const float angle = 90 + 360 * lap;  // degrees round the centre
  const float a = angle * kPi / 180;
  const float rideRadius = kRingRadius + kRingWidth / 2 + kShipSize * 0.35f;
  logo.ship->transform().SetLocalPosition({std::cos(a) * rideRadius, std::sin(a) * rideRadius, 0});
  logo.ship->transform().SetLocalEulerAngles({0, 0, angle});  // nose along the way it goes (counter-clockwise)
  const float shipIn = Phase(t, kShipShows);
  logo.shipSprite->color = rr::KeyColor(G::Player, shipIn);
  // The name comes up under the logo, and everything fades to the background at the end.
  const float nameIn = EaseOutCubic(Phase(t, kNameRises));
  logo.name->color = rr::KeyColor(G::UI, nameIn);
  logo.name->gameObject().transform().SetLocalPosition({0, kNameY - kNameRise * (1 - nameIn), 0});
  logo.curtain->color = rr::KeyColor(G::Background, Phase(t, kFadesOut));
}

int Intro(const std::string& out) {
  auto target = rr::OffscreenTarget::Create(kScreenWidth, kScreenHeight);
  if (!target) return Fail("cannot create the offscreen drawing surface");
  rr::WorldOptions wo;
  wo.fixedFrameTime = 1.0f / kFps;
  rr::World world(wo);
  world.Service<rr::Graphics>().SetTarget(target.get());
  const std::vector<rr::PaletteEntry> palettes = rr::PaletteList::LoadDefault();
  if (palettes.empty()) return Fail("no palettes in " + rr::Paths::Asset(rr::PaletteList::FILE));
  rr::Scenes::Register("clip_intro", [](rr::World&) {});
  if (!world.LoadSceneNow("clip_intro")) return Fail("cannot make the intro scene");
  rr::Palettes::SetCurrent(palettes.front().palette);
  Logo logo = BuildLogo(world);
  std::vector<Picture> frames;
  const int count = static_cast<int>(std::lround(kIntroSeconds * kFps));
  for (int i = 0; i < count; ++i) {
    PoseLogo(logo, static_cast<double>(i) / kFps);
    world.Frame();
    frames.push_back(Shrink(target->ReadPixels(), kScreenWidth, 0, 0, kScreenWidth, kScreenHeight));
  }
  return Encode(frames, out) ? 0 : 1;
}

// ---- frame, sheet ----

bool SavePng(std::vector<uint32_t>& argb, int width, int height, const std::string& png) {
  const bool ok = rr::tools::WritePng(argb, width, height, png);
  if (ok) std::printf("rimrider_clip: wrote %s\n", png.c_str());
  else std::cerr << "rimrider_clip: cannot write " << png << '\n';
  return ok;
}

// Every picture of `file` in order, or an empty list (and the reason on stderr).
std::vector<Picture> DecodeAll(const std::string& file, int& width, int& height) {
  std::string error;
  auto clip = rr::VideoClip::Open(file, error);
  if (!clip) {
    std::cerr << "rimrider_clip: cannot play video " << file << ": " << error << '\n';
    return {};
  }
  width = clip->width(), height = clip->height();
  std::vector<Picture> all;
  Picture picture;
  double time = 0;
  while (clip->Next(picture, time)) all.push_back(picture);
  return all;
}

int Frame(const std::string& file, double seconds, const std::string& png) {
  int w = 0, h = 0;
  std::vector<Picture> all = DecodeAll(file, w, h);
  if (all.empty()) return 1;
  const size_t index = std::min(all.size() - 1, static_cast<size_t>(std::floor(seconds * kFps + 1e-6)));
  return SavePng(all[index], w, h, png) ? 0 : 1;
}

// A 3 × 2 sheet of six pictures spread over the clip, the last one last, to look at a clip
// at a glance; the first and the last show whether it loops.
int Sheet(const std::string& file, const std::string& png) {
  int w = 0, h = 0;
  std::vector<Picture> all = DecodeAll(file, w, h);
  if (all.empty()) return 1;
  constexpr int kCols = 3, kRows = 2;
  std::vector<uint32_t> sheet(static_cast<size_t>(w) * kCols * h * kRows);
  for (int k = 0; k < kCols * kRows; ++k) {
    const Picture& p = all[(all.size() - 1) * k / (kCols * kRows - 1)];
    for (int y = 0; y < h; ++y)
      std::copy_n(p.data() + static_cast<size_t>(y) * w, w,
                  sheet.data() + (static_cast<size_t>(k / kCols) * h + y) * w * kCols + static_cast<size_t>(k % kCols) * w);
  }
  return SavePng(sheet, w * kCols, h * kRows, png) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  a.words.assign(argv + 1, argv + argc);
  if (!a.More() || a.words[0] == "--help" || a.words[0] == "-h") {
    std::cout << kUsage;
    return a.More() ? 0 : 2;
  }
  const std::string command = a.words[a.at++];
  if (command == "fight") return FightCommand(a);
  if (command == "intro" && a.words.size() == 3 && a.words[1] == "--out") {
    if (std::string why = rr::tools::CannotWrite(a.words[2]); !why.empty()) return Fail("cannot write " + a.words[2] + ": " + why);
    return Intro(a.words[2]);
  }
  if (command == "frame" && a.words.size() == 4) {
    a.at = 2;
    if (auto t = a.Number("SECONDS", 0, 3600)) return Frame(a.words[1], *t, a.words[3]);
    return Fail(a.error);
  }
  if (command == "sheet" && a.words.size() == 3) return Sheet(a.words[1], a.words[2]);
  std::cerr << kUsage;
  return 2;
}
