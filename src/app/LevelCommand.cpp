// "rimrider level check DIR": reads every file of a level folder the fight reads (the phase
// files, boss_shape.json, fight.json), the way the fight will, but without building any scene
// objects, and reports each phase, each problem and each notice (LevelFolderCheck).
#include <iostream>

#include "app/Commands.h"
#include "fight/LevelFolderCheck.h"
#include "platform/base/Format.h"

namespace rr::app {

namespace {

constexpr const char* kUsage =
    "usage: rimrider level check DIR\n"
    "  reads DIR/phase0.json, phase1.json, ..., boss_shape.json and fight.json and reports every\n"
    "  phase or failure\n"
    "       rimrider level solve ... | rimrider level report ...  (rimrider level solve --help)\n";

int Usage() {
  std::cerr << kUsage;
  return 2;
}

}  // namespace

int LevelCommand(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (!args.empty() && (args[0] == "solve" || args[0] == "report")) return SolveCommand(args);
  if (args.size() != 2 || args[0] != "check") return Usage();
  // Every file is checked and every problem of the folder reported, so that one run shows
  // everything that is wrong with the level.
  const std::string& dir = args[1];
  LevelFolderCheck check = LevelFolderCheck::Run(dir, dir + "/");
  for (const LevelFolderCheck::Line& line : check.lines) {
    switch (line.kind) {
      case LevelFolderCheck::Kind::Loaded: std::cout << line.text << "\n"; break;
      case LevelFolderCheck::Kind::Notice: std::cerr << "warning: " << Printable(line.text) << "\n"; break;
      case LevelFolderCheck::Kind::Problem: std::cerr << Printable(line.text) << "\n"; break;
    }
  }
  return check.ok() ? 0 : 1;
}

}  // namespace rr::app
