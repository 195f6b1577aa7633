#include "app/LevelWatcher.h"

#include <unistd.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "fight/LevelFolderCheck.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"

namespace fs = std::filesystem;

namespace rr::app {

namespace {
// The error reads in a column along the left edge: clear of the HUD (the boss's bar at the top
// middle, the ship's health at the bottom middle), of the boss text above it and of the result
// screens in the middle column.
constexpr float kErrorTextSize = 18;   // canvas units
constexpr float kErrorMargin = 24;     // canvas units from the screen's edges
constexpr float kErrorWidth = 340;     // canvas units, the column the lines wrap in
constexpr size_t kShownProblems = 6;  // problems that fit the column; the log has them all

// `error` as shown: at most kShownProblems of its lines, then how many more the log holds.
std::string Shown(const std::string& error) {
  std::vector<std::string> lines;
  for (size_t at = 0; at <= error.size();) {
    size_t end = std::min(error.find('\n', at), error.size());
    lines.push_back(error.substr(at, end - at));
    at = end + 1;
  }
  std::string shown;
  for (size_t i = 0; i < lines.size() && i < kShownProblems; ++i) shown += (i ? "\n" : "") + lines[i];
  if (lines.size() > kShownProblems)
    shown += "\n... and " + std::to_string(lines.size() - kShownProblems) + " more in the log";
  return shown;
}
}  // namespace

LevelWatcher::LevelWatcher(std::string folder, std::string playRoot) : _folder(std::move(folder)), _playRoot(std::move(playRoot)) {
  // The process id in the name keeps two running games from sharing one play folder.
  if (_playRoot.empty()) {
    _playRoot = (fs::temp_directory_path() / ("rimrider-watch-" + std::to_string(::getpid()))).string();
    // Only a root made up here is deleted by the destructor; one passed in belongs to the caller
    // and stays on disk.
    _ownsPlayRoot = true;
  }
  _playFolder = (fs::path(_playRoot) / fs::path(_folder).lexically_normal().filename()).string();
  // Taking the first snapshot now means the files already present do not count as a change at the
  // first look.
  _stamps = Read();
}

LevelWatcher::~LevelWatcher() {
  std::error_code ec;
  if (_ownsPlayRoot) fs::remove_all(_playRoot, ec);
}

LevelWatcher::Stamps LevelWatcher::Read() const {
  Stamps s;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(_folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // A file can vanish between being listed and being asked for its time. It is then left out,
    // and the next increment resets ec, so the scan goes on.
    auto t = it->last_write_time(ec);
    if (!ec) s[it->path().string()] = t;
  }
  return s;
}

bool LevelWatcher::Poll(double realSeconds) {
  // Time is measured from the last look: after one at 2.3 s, the next comes at the first call from
  // 3.3 s on.
  if (realSeconds - _lastLook < POLL_SECONDS) return false;
  _lastLook = realSeconds;
  return LookNow();
}

bool LevelWatcher::LookNow() {
  Stamps now = Read();
  // Paths and times are compared for equality, so an added or removed file counts, and so does one
  // whose time moved backwards.
  if (now == _stamps) return false;
  // The new snapshot is kept whether or not the edit turns out to be good, so one change is
  // reported once.
  _stamps = std::move(now);
  return true;
}

std::string LevelWatcher::Accept() {
  // Every file the fight reads is checked, named relative to the level folder.
  const std::string errors = LevelFolderCheck::Run(_folder, "").Problems();
  if (!errors.empty()) return errors;
  // The good state replaces the copy whole, so a file removed from the folder goes too.
  std::error_code ec;
  fs::remove_all(_playFolder, ec);
  fs::create_directories(_playFolder, ec);
  if (!ec) fs::copy(_folder, _playFolder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) return _folder + ": cannot copy to " + _playFolder + ": " + ec.message();
  return "";
}

void LevelWatcher::ShowError(World& world, const std::string& error) {
  if (GameObject* old = world.FindObject(ERROR_OBJECT)) world.Destroy(old);
  if (error.empty()) return;
  GameObject* root = world.CreateObject(ERROR_OBJECT);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = ERROR_SORTING_ORDER;
  canvas->overrideSorting = true;
  root->AddComponent<RectTransform>()->Stretch();
  GameObject* box = world.CreateObject("Text", root);
  auto* rt = box->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {0, 1});
  rt->pivot = {0, 1};
  rt->anchoredPosition = {kErrorMargin, -kErrorMargin};
  rt->sizeDelta = {kErrorWidth, -2 * kErrorMargin};
  auto* text = box->AddComponent<Text>();
  text->fontSize = kErrorTextSize;
  text->alignment = TextAlign::Left;
  text->verticalAlignment = TextVerticalAlign::Top;
  text->color = KeyColor(GameGreys::Enemy);
  text->raycastTarget = false;
  text->richText = false;  // the lines quote the designer's files: a "<" there is shown as written
  text->SetText(Shown(error) + "\n\n" + KEEPS_PLAYING);
}

}  // namespace rr::app
