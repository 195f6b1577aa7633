// Where a level's phase files live and in which order they are read.
//
// A level is one folder under assets/levels/, named after the level's scene
// (assets/levels/m_Level_1/), holding one script file per phase: phase0.json, phase1.json, ...
// numbered from 0 without gaps. Only names of exactly that form are phase files; every other
// file in the folder (notes such as phase_notes.json, drafts, phases.json) is ignored. The one
// exception is a name that would be a phase file but for letter case or leading zeros
// ("Phase1.json", "phase01.json"): it is refused, so that a misnamed phase is never silently
// skipped.
#pragma once

#include <string>
#include <vector>

namespace rr {

/// The folder of a level's phase files for a scene name: AssetsDir()/levels/<sceneName>.
std::string LevelFolderForScene(const std::string& sceneName);

/// What a level folder holds: its phase files and whatever is wrong with the folder.
struct PhaseFileScan {
  struct Phase {
    int number;        // from the file name
    std::string path;  // full path
  };
  std::vector<Phase> phases;          // in phase order, whether or not the numbering has gaps
  std::vector<std::string> problems;  // one line each, starting with the folder or the file
};

/// Looks through `dir` once, collecting every phase file and every problem (not a folder,
/// misnamed phase files, gaps in the numbering, no phase file at all).
PhaseFileScan ScanPhaseFiles(const std::string& dir);

/// The phase files of `dir` in phase order (full paths). On any problem returns an empty list
/// and fills `error` with the first one ("DIR: No json files found" when the folder has none).
std::vector<std::string> FindPhaseFiles(const std::string& dir, std::string* error = nullptr);

}  // namespace rr
