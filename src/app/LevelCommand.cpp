// "rimrider level check DIR": reads every phase file of a level folder, the way the fight's
// loader will, but without building any scene objects, and reports each phase or failure.
#include <iostream>

#include "app/Commands.h"
#include "fight/LevelFolder.h"
#include "fight/MoveConverter.h"
#include "platform/base/Format.h"

namespace rr::app {

namespace {

constexpr const char* kUsage =
    "usage: rimrider level check DIR\n"
    "  reads DIR/phase0.json, phase1.json, ... and reports every phase or failure\n"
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
  PhaseFileScan scan = ScanPhaseFiles(args[1]);
  for (const std::string& problem : scan.problems) std::cerr << problem << "\n";
  bool allLoaded = scan.problems.empty();
  for (const PhaseFileScan::Phase& phase : scan.phases) {
    MoveReadError readError;
    auto list = ReadMoveListFile(phase.path, &readError);
    if (!list) {
      std::cerr << readError.ToString() << "\n";
      allLoaded = false;
      continue;
    }
    size_t count = list->Moves.size();
    std::cout << Format("Phase {0} loaded with {1} {2}", phase.number, count, count == 1 ? "attack" : "attacks") << "\n";
  }
  return allLoaded ? 0 : 1;
}

}  // namespace rr::app
