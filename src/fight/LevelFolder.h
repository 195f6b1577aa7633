// Where a level's phase files live and in which order they are read.
//
// A level is one folder under assets/levels/, named after the level's scene
// (assets/levels/m_Level_1/), holding one script file per phase: phase0.json, phase1.json, ...
// numbered from 0 without gaps. Other files in the folder (notes, drafts) are ignored, except
// names that look like a phase file but are not one exactly ("phase01.json", "Phase1.json"),
// which are refused so that a misnamed phase is never silently skipped.
#pragma once

#include <string>
#include <vector>

namespace rr {

/// The folder of a level's phase files for a scene name: AssetsDir()/levels/<sceneName>.
std::string LevelFolderForScene(const std::string& sceneName);

/// The phase files of `dir` in phase order (full paths). On failure returns an empty list and
/// fills `error` with a message that starts with the folder or the offending file ("DIR: No json
/// files found" when the folder has none).
std::vector<std::string> FindPhaseFiles(const std::string& dir, std::string* error = nullptr);

}  // namespace rr
