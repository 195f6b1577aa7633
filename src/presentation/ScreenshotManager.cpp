#include "presentation/ScreenshotManager.h"

#include <cstdio>

#include "platform/base/Files.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/RenderTarget.h"
#include "progress/DataManagerHooks.h"

namespace rr {

std::string ScreenshotManager::FileName(const std::tm& t) {
  char name[64];
  std::snprintf(name, sizeof name, "Screenshot%02d_%02d_%04d_%02d_%02d_%02d.PNG", t.tm_mon + 1, t.tm_mday,
                t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
  return name;
}

void ScreenshotManager::OnCreate() {
  if (!ClaimInstance()) return;
  world().KeepAcrossScenes(&gameObject());
}

void ScreenshotManager::OnStart() {
  if (automatic) StartRoutine(Automatic());
}

Routine ScreenshotManager::Automatic() {
  for (;;) {
    co_await WaitSeconds(autoDelay);
    Request(true);
  }
}

void ScreenshotManager::Request(bool intoDataFolder) {
  _pending = true;
  _intoDataFolder = intoDataFolder;
}

void ScreenshotManager::OnUpdate() {
  if (Input::GetKeyDown(Key::F12)) Request(false);
}

// After this frame's drawing: what the player sees is in the target.
void ScreenshotManager::OnGui() {
  if (!_pending) return;
  const Graphics* g = Find<Graphics>();
  RenderTarget* target = g ? g->target() : nullptr;
  if (!target) return;  // not drawn: the next drawn frame
  _pending = false;
  const std::string folder = _intoDataFolder ? Paths::PersistentDataDir() : Paths::PersistentDataDir() + "/" + FOLDER;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string path = folder + "/" + FileName(local);
  std::string error;
  if (!Files::CreateDirectories(folder) || !target->SavePng(path, error)) {
    Log::Warning("Screenshot not taken: " + path + (error.empty() ? "" : ": " + error));
    return;
  }
  ++taken;
  lastPath = path;
  Log::Info(LOG_PREFIX + path);
  if (PlayerNotices* notices = Find<PlayerNotices>()) notices->ShowNotice(LOG_PREFIX + path);
}

void ScreenshotManager::AddTo(World& world) {
  if (world.Find<ScreenshotManager>()) return;
  world.CreateObject("ScreenshotManager")->AddComponent<ScreenshotManager>();
}

}  // namespace rr
