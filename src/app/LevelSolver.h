// LevelSolver: looks for a press plan that wins a level, by re-playing the fight from its
// first frame (fights are deterministic) on a TrialPool, and measures how forgiving a plan is.
//
// The search. A node is a plan and its run. Its target is the first hit on the ship it has not
// accepted; its children add one press between its last press and that hit. All candidate
// frames there are tried (every STEP frames, each run cut off a little after the target), and
// the candidates that dodge it (no hit until DODGE_MARGIN frames past it) form runs of
// neighbouring frames. Each run, widest first, gives one child, pressing at the run's middle:
// the press with the most room either side, so robust plans come before fast ones. A node
// whose hit does not end the fight may also accept it and aim at the next. A fight that stalls
// unhit (it waits for the ship to do something) tries one press a second after the last. The search goes
// depth first and backs up when a node runs out of children, until a plan wins or the budget
// of runs is spent; the plan that lived longest is kept either way. A winning plan is then
// centred: each press, first to last, moves to the middle of its window.
//
// The measures. The window of a press is the range of frames it can move to, the others
// fixed, and still win; a plan's narrowest window is the smallest of them. The jitter win rate
// moves every press by its own seeded uniform offset and counts the wins of JITTER_TRIALS runs.
#pragma once

#include <optional>
#include <string>

#include "app/TrialPool.h"

namespace rr::app {

class LevelSolver {
 public:
  static constexpr long STEP = 3;            // frames between candidate presses
  static constexpr long LOOKBACK = 90;       // frames before a hit where a dodging press is looked for
  static constexpr long WIDE_LOOKBACK = 240; // ... when none was found in LOOKBACK
  static constexpr long DODGE_MARGIN = 45;   // frames a dodge must stay unhit past the old hit
  static constexpr size_t CHILDREN = 3;      // dodging runs tried per node
  static constexpr long STALL_STEP = 60;     // frames between the presses tried on a stalled fight
  static constexpr long STALL_TRIES = 30;    // ... up to half a minute after it
  static constexpr long WINDOW_CAP = 30;     // frames a window is measured to on either side
  static constexpr int JITTER_TRIALS = 20;

  struct Solution {
    PressPlan plan;       // the winning plan, or the one that lived longest
    TrialResult result;   // its full run
    std::optional<PressPlan> fastest;  // the fastest winning plan met by any run
    TrialResult fastestResult;
    bool interrupted = false;
  };
  struct Window {
    long frames = 0;   // the narrowest window's width in frames (0: the plan has no press)
    size_t press = 0;  // the press it belongs to
    long lo = 0, hi = 0;  // the frames that press can move to
    bool capped = false;  // every window reached WINDOW_CAP on both sides
  };

  /// `frameCap`: frames after which a run counts as undecided; `label` names the level in the
  /// progress lines on stderr.
  LevelSolver(TrialPool& pool, long budget, long frameCap, std::string label);

  /// Searches, from `start` when given (a kept plan: if it wins it is the answer, unmoved).
  Solution Solve(const std::optional<PressPlan>& start = std::nullopt);
  Window NarrowestWindow(const PressPlan& plan);
  /// The windows of the presses `presses` of a winning `plan`.
  std::vector<Window> Windows(const PressPlan& plan, const std::vector<size_t>& presses);
  /// A winning `plan` with each press, first to last, moved to the middle of its window.
  PressPlan Centre(const PressPlan& plan);
  /// Wins of JITTER_TRIALS runs of `plan` with every press moved by up to ±`seconds`.
  int JitterWins(const PressPlan& plan, double seconds);
  /// Plays plans (counting them into the fastest win met).
  std::vector<TrialResult> Play(const std::vector<PressPlan>& plans, long frameCap = 0);
  TrialResult Play(const PressPlan& plan) { return Play(std::vector<PressPlan>{plan}).front(); }

  const std::optional<PressPlan>& fastest() const { return _fastest; }
  const TrialResult& fastestResult() const { return _fastestResult; }

 private:
  struct Node {
    PressPlan plan;
    TrialResult result;
    int accepted = 0;  // hits from the start that this plan lives with
    bool expanded = false;
    std::vector<Node> children;  // best first
    size_t nextChild = 0;
  };
  void Expand(Node& node);
  long Target(const Node& node) const;
  void Progress(const Node& node, const Node& best) const;

  TrialPool& _pool;
  long _budget;
  long _frameCap;
  std::string _label;
  std::optional<PressPlan> _fastest;
  TrialResult _fastestResult;
};

}  // namespace rr::app
