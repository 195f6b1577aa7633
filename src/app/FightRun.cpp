#include "app/FightRun.h"

#include <filesystem>

#include "app/Options.h"
#include "fight/GameManager.h"
#include "fight/LevelFolder.h"
#include "fight/LevelLookup.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Paths.h"
#include "platform/core/World.h"

namespace rr::app {

namespace {
// The scene a folder outside the level table is played in.
constexpr const char* kFolderScene = "m_Level_Folder";
}  // namespace

// Without a folder, the options must hold a level, which is read unchecked. Registration comes
// last, so a failed call registers nothing.
std::optional<FightRun> FightRun::Prepare(const Options& o, std::string& error) {
  FightRun run;
  const LevelLookup& table = LevelLookup::Default();
  if (o.levelDir.empty()) {
    const LevelInfo* info = table.Find(*o.level);
    if (!info) {
      error = "--level " + std::to_string(*o.level) + ": no such level in the level table (" +
              Paths::Asset(std::string(LevelLookup::TABLE_ASSET)) + ")";
      return std::nullopt;
    }
    run.scene = info->sceneName;
    run.setup.folder = LevelFolderForScene(info->sceneName);
    run.setup.levelId = info->levelId;
  } else {
    run.setup.folder = o.levelDir;
    // The folder's level: --level when given, else the table's level named like the folder.
    const std::string name = std::filesystem::path(o.levelDir).lexically_normal().filename().string();
    const LevelInfo* named = nullptr;
    for (const LevelInfo& l : table.levelDict)
      if (l.sceneName == name && !named) named = &l;
    // A given level sets only the id; the scene still follows the folder's name. Folder m_Level_1
    // with --level 3 plays as level 3 in scene m_Level_1.
    if (o.level) run.setup.levelId = *o.level;
    else if (named) run.setup.levelId = named->levelId;
    else {
      error = "--level-dir " + o.levelDir + ": cannot tell which level it is; name the folder after a level's scene "
              "(m_Level_1) or give --level ID";
      return std::nullopt;
    }
    run.scene = named ? named->sceneName : kFolderScene;
  }
  if (!Files::IsDirectory(run.setup.folder)) {
    error = "level folder not found: " + run.setup.folder;
    return std::nullopt;
  }
  std::string why;
  if (FindPhaseFiles(run.setup.folder, &why).empty()) {
    error = why;
    return std::nullopt;
  }
  // Must be set before registering, because the scene's builder keeps its own copy of the setup.
  run.setup.god = o.god;
  RegisterFightScene(run.scene, run.setup);
  return run;
}

bool FightRun::Over(const World& world) {
  const GameManager* fight = world.Find<GameManager>();
  return fight && fight->finished() && fight->sequenceEnded();
}

bool FightRun::ScreenShown(const World& world) {
  if (!Over(world)) {
    overSince = -1;  // a revive or a restart: the next result screen settles afresh
    return false;
  }
  const double now = world.time().unscaledTime;
  if (overSince < 0) overSince = now;
  return now - overSince >= kResultScreenSeconds;
}

bool FightRun::Done(const World& world, bool settledScreen) {
  const bool over = settledScreen ? ScreenShown(world) : Over(world);
  return over && world.time().unscaledTime >= holdUntil;
}

void FightRun::NoteResult(const World& world) {
  const GameManager* fight = world.Find<GameManager>();
  const bool finished = fight && fight->finished();
  if (finished && !_wasFinished) {
    const std::string level = "level " + std::to_string(fight->LevelId()) + ": ";
    _results.push_back(fight->playerWon() ? level + "won in " + FloatToString(fight->levelTime()) + " s"
                                          : level + "lost at " + FloatToString(fight->LastBossTimeSpent()) + " s");
  }
  _wasFinished = finished;
}

std::vector<std::string> FightRun::ResultLines(const World& world, long frames) const {
  std::vector<std::string> lines = _results;
  const GameManager* fight = world.Find<GameManager>();
  if ((fight && !fight->finished()) || lines.empty()) {
    // The fight in play may be another level's (a won fight's "Next"); it knows its level from
    // its first frame on.
    const int32_t id = fight && frames > 0 ? fight->LevelId() : setup.levelId;
    lines.push_back("level " + std::to_string(id) + ": undecided after " + std::to_string(frames) + " frames");
  }
  return lines;
}

}  // namespace rr::app
