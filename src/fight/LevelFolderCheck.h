// LevelFolderCheck: reads every file a level folder's fight reads — the phase files,
// boss_shape.json and fight.json — the way the fight reads them, without building anything, and
// lists what each gave, in reading order. "rimrider level check" prints the list; designer mode
// (--watch) takes an edit only when the list has no problem, so a broken file never replaces
// the last good copy of the folder.
//
// A problem is anything that makes the fight play otherwise than written: a file that is not
// valid JSON (with its line and column), a bad value (which the fight would replace with its
// default, or refuse), a misnamed or missing phase file. A notice is what the fight only warns
// about and skips (a key it does not know, no boss_shape.json): worth reading, not a failure.
#pragma once

#include <string>
#include <vector>

namespace rr {

struct LevelFolderCheck {
  enum class Kind { Loaded, Notice, Problem };
  struct Line {
    Kind kind;
    std::string text;  // "Phase 0 loaded with 21 attacks", or starting with the file it is about
  };
  std::vector<Line> lines;  // the folder's problems first, then each file in the order the fight reads them

  bool ok() const;
  /// One line per problem, joined by newlines ("" when there is none).
  std::string Problems() const;

  /// Checks the folder `dir`. Messages name each file `shownPrefix` + its name, and the folder
  /// itself `dir` (or its own name when `shownPrefix` is empty, for names relative to it).
  static LevelFolderCheck Run(const std::string& dir, const std::string& shownPrefix);
};

}  // namespace rr
