// TrialPool: plays batches of fight trials in parallel, each in a child process forked for it.
// The engine keeps process-wide state (the current World, the audio device, registries), so
// threads cannot share it; a forked child starts from the parent's state, plays one trial
// (FightTrial), sends its result up a pipe and exits, which also makes every trial start
// from the same state, whatever the ones before it did.
//
// Interruption: Ctrl-C (SIGINT) sets a flag that the pool checks; a batch that is cut short
// ends its running children and reports the trials it did not finish as Failed. The children
// themselves take Ctrl-C the default way.
#pragma once

#include <string>
#include <vector>

#include "app/FightTrial.h"

namespace rr::app {

class TrialPool {
 public:
  /// Trials of `scene` on up to `jobs` processes at once.
  TrialPool(std::string scene, int jobs);

  /// Plays every request (in parallel) and answers their results in the same order.
  std::vector<TrialResult> Run(const std::vector<TrialRequest>& requests);
  TrialResult RunOne(const TrialRequest& request) { return Run({request}).front(); }

  const std::string& scene() const { return _scene; }
  /// Trials played so far.
  long runs() const { return _runs; }

  /// Makes Ctrl-C set the interruption flag instead of ending the process.
  static void CatchInterrupt();
  static bool Interrupted();

 private:
  std::string _scene;
  int _jobs;
  long _runs = 0;
};

}  // namespace rr::app
