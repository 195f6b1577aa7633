// "rimrider level check DIR": reads every phase file of a level folder, the way the fight's
// loader will, but without building any scene objects, and reports each phase or failure.
#include <iostream>

#include "app/Commands.h"
#include "fight/LevelFolder.h"
#include "fight/MoveConverter.h"
#include "platform/base/Format.h"

namespace rr::app {

namespace {

int Usage() {
  std::cerr << "usage: rimrider level check DIR\n"
               "  reads DIR/phase0.json, phase1.json, ... and reports every phase or failure\n";
  return 2;
}

}  // namespace

int LevelCommand(const std::vector<std::string>& args) {
  if (args.size() != 2 || args[0] != "check") return Usage();
  std::string error;
  std::vector<std::string> files = FindPhaseFiles(args[1], &error);
  if (files.empty()) {
    std::cerr << error << "\n";
    return 1;
  }
  // Every file is checked, so that one run reports every broken phase.
  bool allLoaded = true;
  for (size_t phase = 0; phase < files.size(); ++phase) {
    MoveReadError readError;
    auto list = ReadMoveListFile(files[phase], &readError);
    if (!list) {
      std::cerr << readError.ToString() << "\n";
      allLoaded = false;
      continue;
    }
    std::cout << Format("Phase {0} loaded with {1} attacks", phase, list->Moves.size()) << "\n";
  }
  return allLoaded ? 0 : 1;
}

}  // namespace rr::app
