#include "fight/LevelFolderCheck.h"

#include <filesystem>

#include "fight/BossShape.h"
#include "fight/FightSettings.h"
#include "fight/LevelFolder.h"
#include "fight/MoveConverter.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"

namespace rr {

bool LevelFolderCheck::ok() const {
  for (const Line& l : lines)
    if (l.kind == Kind::Problem) return false;
  return true;
}

std::string LevelFolderCheck::Problems() const {
  std::string out;
  for (const Line& l : lines)
    if (l.kind == Kind::Problem) out += (out.empty() ? "" : "\n") + l.text;
  return out;
}

LevelFolderCheck LevelFolderCheck::Run(const std::string& dir, const std::string& shownPrefix) {
  LevelFolderCheck check;
  auto add = [&](Kind kind, std::string text) { check.lines.push_back({kind, std::move(text)}); };
  const std::string shownFolder =
      shownPrefix.empty() ? std::filesystem::path(dir).lexically_normal().filename().string() : dir;
  // The scan names files "DIR/NAME" and the folder "DIR": renamed the way this check names them.
  auto shown = [&](const std::string& line) {
    if (line.rfind(dir + "/", 0) == 0) return shownPrefix + line.substr(dir.size() + 1);
    if (line.rfind(dir, 0) == 0) return shownFolder + line.substr(dir.size());
    return line;
  };

  PhaseFileScan scan = ScanPhaseFiles(dir);
  for (const std::string& problem : scan.problems) add(Kind::Problem, shown(problem));
  for (const PhaseFileScan::Phase& phase : scan.phases) {
    MoveReadError error;
    const std::string name = shownPrefix + std::filesystem::path(phase.path).filename().string();
    if (auto list = ReadMoveListFile(phase.path, &error, name)) {
      size_t count = list->Moves.size();
      add(Kind::Loaded, Format("Phase {0} loaded with {1} {2}", phase.number, count, count == 1 ? "attack" : "attacks"));
    } else {
      add(Kind::Problem, error.ToString());
    }
  }
  // A folder without phase files is no level: its other files say nothing more.
  if (scan.phases.empty()) return check;

  const std::string shapePath = dir + "/" + BossShape::FILE_NAME;
  const std::string shapeName = shownPrefix + BossShape::FILE_NAME;
  if (!Files::Exists(shapePath)) {
    add(Kind::Notice, shapeName + ": not found; the boss has the built-in square");
  } else {
    std::string error;
    std::vector<std::string> notices;
    bool read = BossShape::Load(shapePath, &error, shapeName, &notices).has_value();
    for (std::string& n : notices) add(Kind::Notice, std::move(n));
    if (!read) add(Kind::Problem, error);
  }

  const std::string settingsPath = dir + "/" + FightSettings::FILE_NAME;
  if (Files::Exists(settingsPath)) {
    const std::string settingsName = shownPrefix + FightSettings::FILE_NAME;
    Files::ReadError readError;
    if (std::optional<std::string> text = Files::ReadText(settingsPath, &readError)) {
      std::vector<std::string> badValues, notices;
      FightSettings::Parse(*text, settingsName, scan.phases.size(), &badValues, &notices);
      for (std::string& n : notices) add(Kind::Notice, std::move(n));
      for (std::string& b : badValues) add(Kind::Problem, std::move(b));
    } else {
      add(Kind::Problem, settingsName + ": " + readError.reason);
    }
  }
  return check;
}

}  // namespace rr
