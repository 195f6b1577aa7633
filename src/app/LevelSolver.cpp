#include "app/LevelSolver.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace rr::app {

namespace {
// How far a run got: a win beats everything, then the later end.
bool Better(const TrialResult& a, const TrialResult& b) {
  if (a.won() != b.won()) return a.won();
  return !a.won() && a.frames > b.frames;
}
}  // namespace

LevelSolver::LevelSolver(TrialPool& pool, long budget, long frameCap, std::string label)
    : _pool(pool), _budget(budget), _frameCap(frameCap), _label(std::move(label)) {}

std::vector<TrialResult> LevelSolver::Play(const std::vector<PressPlan>& plans, long frameCap) {
  std::vector<TrialRequest> requests;
  for (const PressPlan& p : plans) requests.push_back({p, frameCap > 0 ? frameCap : _frameCap});
  std::vector<TrialResult> results = _pool.Run(requests);
  for (size_t i = 0; i < results.size(); ++i)
    if (results[i].won() && (!_fastest || results[i].seconds < _fastestResult.seconds)) {
      _fastest = plans[i];
      _fastestResult = results[i];
    }
  return results;
}

long LevelSolver::Target(const Node& node) const {
  const TrialResult& r = node.result;
  if (node.accepted < std::min(r.hitCount, TrialResult::MAX_HITS)) return r.hitFrames[node.accepted];
  return r.frames;  // no hit left to dodge: the end of the run
}

void LevelSolver::Expand(Node& node) {
  node.expanded = true;
  const TrialResult& run = node.result;
  if (run.outcome == TrialResult::Outcome::Undecided && node.accepted >= std::min(run.hitCount, TrialResult::MAX_HITS)) {
    // Nothing hits the ship and nothing ends: the fight waits for something the ship must do
    // (a pick-up behind it). Try a press a little later each time, the best outcomes first.
    std::vector<PressPlan> plans;
    for (long k = 1; k <= STALL_TRIES; ++k) plans.push_back(node.plan.With(node.plan.last() + k * STALL_STEP));
    std::vector<TrialResult> results = Play(plans);
    std::vector<size_t> order;
    for (size_t i = 0; i < results.size(); ++i)
      if (results[i].outcome != TrialResult::Outcome::Failed && results[i].outcome != TrialResult::Outcome::Undecided)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return Better(results[a], results[b]); });
    for (size_t i = 0; i < order.size() && i < CHILDREN; ++i)
      node.children.push_back(Node{plans[order[i]], results[order[i]], node.accepted, false, {}, 0});
    return;
  }
  const long target = Target(node);
  const long first = node.plan.last() + PressPlan::MIN_GAP;
  // Whether a press at each candidate frame dodges the target; the wide look only when the
  // near one found nothing.
  std::map<long, bool> dodges;
  long triedFrom = target;
  for (long lookback : {LOOKBACK, WIDE_LOOKBACK}) {
    const long lo = std::max(first, target - lookback);
    std::vector<PressPlan> plans;
    std::vector<long> frames;
    for (long c = triedFrom - 1; c >= lo; c -= STEP) {
      if (dodges.count(c)) continue;
      frames.push_back(c);
      plans.push_back(node.plan.With(c));
    }
    triedFrom = lo;
    std::vector<TrialResult> results = Play(plans, std::min(_frameCap, target + DODGE_MARGIN + 1));
    bool any = false;
    for (size_t i = 0; i < results.size(); ++i) {
      const TrialResult& r = results[i];
      bool dodge = r.outcome != TrialResult::Outcome::Failed && (r.won() || r.FirstHitFrom(frames[i]) > target + DODGE_MARGIN);
      dodges[frames[i]] = dodge;
      any = any || dodge;
    }
    if (any || TrialPool::Interrupted()) break;
  }

  // Runs of neighbouring dodging candidates, widest first; each presses at its middle.
  struct Run {
    long width, middle;
  };
  std::vector<Run> runs;
  std::vector<long> current;
  auto close = [&] {
    if (!current.empty()) runs.push_back({static_cast<long>(current.size()), current[current.size() / 2]});
    current.clear();
  };
  for (auto& [frame, dodge] : dodges) {
    if (dodge) current.push_back(frame);
    else close();
  }
  close();
  std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.width > b.width; });
  for (size_t i = 0; i < runs.size() && i < CHILDREN; ++i) {
    Node child;
    child.plan = node.plan.With(runs[i].middle);
    child.accepted = node.accepted;
    node.children.push_back(std::move(child));
  }
  // A hit that does not end the fight may be lived with.
  const TrialResult& r = node.result;
  bool fatal = r.outcome == TrialResult::Outcome::Lost && target >= r.frames;
  if (!fatal && node.accepted < std::min(r.hitCount, TrialResult::MAX_HITS)) {
    Node accept;
    accept.plan = node.plan;
    accept.result = node.result;
    accept.accepted = node.accepted + 1;
    node.children.push_back(std::move(accept));
  }
}

void LevelSolver::Progress(const Node& node, const Node& best) const {
  const TrialResult& r = best.result;
  const char* how = r.won() ? "won in" : r.outcome == TrialResult::Outcome::Lost ? "lost at" : "undecided after";
  const double seconds = r.outcome == TrialResult::Outcome::Undecided ? r.frames * PressPlan::FRAME_SECONDS : r.seconds;
  std::fprintf(stderr, "%s: %ld of %ld runs; trying %zu presses, best %s %.1f s with %zu presses\n", _label.c_str(),
               _pool.runs(), _budget, node.plan.size(), how, seconds, best.plan.size());
}

LevelSolver::Solution LevelSolver::Solve(const std::optional<PressPlan>& start) {
  std::vector<std::unique_ptr<Node>> path;
  path.push_back(std::make_unique<Node>());
  if (start) {
    path.back()->plan = *start;
    path.back()->result = Play(*start);
    if (path.back()->result.won()) {
      // A kept plan that still wins is measured as it is: it was centred when it was found,
      // and centring it again would move its presses (and its figures) on every report.
      Solution kept;
      kept.plan = *start;
      kept.result = path.back()->result;
      kept.fastest = _fastest;
      kept.fastestResult = _fastestResult;
      kept.interrupted = TrialPool::Interrupted();
      return kept;
    }
    path.back()->plan = {};  // a kept plan that no longer wins
  }
  if (!path.back()->result.won()) path.back()->result = Play(path.back()->plan);
  Node best = *path.back();
  long reported = 0;
  while (!path.empty() && !best.result.won() && _pool.runs() < _budget && !TrialPool::Interrupted()) {
    Node& node = *path.back();
    if (!node.expanded) Expand(node);
    if (node.nextChild >= node.children.size()) {
      path.pop_back();  // nothing left to try from here: back up
      continue;
    }
    auto child = std::make_unique<Node>(std::move(node.children[node.nextChild++]));
    if (child->result.outcome == TrialResult::Outcome::Failed) child->result = Play(child->plan);
    if (child->result.outcome == TrialResult::Outcome::Failed) continue;  // interrupted or a broken run
    if (Better(child->result, best.result)) {
      best.plan = child->plan;
      best.result = child->result;
    }
    if (_pool.runs() - reported >= 100 || best.result.won()) {
      Progress(*child, best);
      reported = _pool.runs();
    }
    path.push_back(std::move(child));
  }
  Solution s;
  s.plan = best.plan;
  s.result = best.result;
  if (s.result.won() && !TrialPool::Interrupted()) {
    // Each press to the middle of its window, the ones before it already moved: the plan
    // forgives the most where it can.
    std::fprintf(stderr, "%s: centring the %zu presses in their windows\n", _label.c_str(), s.plan.size());
    PressPlan centred = Centre(s.plan);
    TrialResult r = Play(centred);
    if (r.won()) {
      s.plan = centred;
      s.result = r;
    }
  }
  s.fastest = _fastest;
  s.fastestResult = _fastestResult;
  s.interrupted = TrialPool::Interrupted();
  return s;
}

std::vector<LevelSolver::Window> LevelSolver::Windows(const PressPlan& plan, const std::vector<size_t>& presses) {
  constexpr long kBatch = 4;  // frames tried per side and round
  struct Side {
    long reach = 0;  // frames known to win on this side
    bool open = true;
  };
  const size_t n = plan.size();
  auto bound = [&](size_t i, int dir) {
    // How far press i can move before it meets a neighbour, or the start of the run.
    if (dir < 0) return std::min(WINDOW_CAP, plan.frames[i] - (i > 0 ? plan.frames[i - 1] + PressPlan::MIN_GAP : 1));
    return std::min(WINDOW_CAP, i + 1 < n ? plan.frames[i + 1] - PressPlan::MIN_GAP - plan.frames[i] : WINDOW_CAP);
  };
  std::vector<Side> down(presses.size()), up(presses.size());
  for (size_t k = 0; k < presses.size(); ++k) {
    down[k].open = bound(presses[k], -1) > 0;
    up[k].open = bound(presses[k], 1) > 0;
  }
  for (;;) {
    struct Probe {
      size_t k;
      int dir;
      long offset;
    };
    std::vector<Probe> probes;
    std::vector<PressPlan> plans;
    for (size_t k = 0; k < presses.size(); ++k)
      for (int dir : {-1, 1}) {
        Side& s = dir < 0 ? down[k] : up[k];
        if (!s.open) continue;
        for (long d = s.reach + 1; d <= std::min(bound(presses[k], dir), s.reach + kBatch); ++d) {
          probes.push_back({k, dir, d});
          plans.push_back(plan.Moved(presses[k], plan.frames[presses[k]] + dir * d));
        }
      }
    if (probes.empty() || TrialPool::Interrupted()) break;
    std::vector<TrialResult> results = Play(plans);
    // Probes of one side come in order: a side stops at its first loss.
    for (size_t p = 0; p < probes.size(); ++p) {
      Side& s = probes[p].dir < 0 ? down[probes[p].k] : up[probes[p].k];
      if (!s.open) continue;
      if (results[p].won() && probes[p].offset == s.reach + 1) s.reach = probes[p].offset;
      else s.open = false;
    }
    for (size_t k = 0; k < presses.size(); ++k) {
      if (down[k].reach >= bound(presses[k], -1)) down[k].open = false;
      if (up[k].reach >= bound(presses[k], 1)) up[k].open = false;
    }
  }
  std::vector<Window> windows;
  for (size_t k = 0; k < presses.size(); ++k) {
    Window w;
    w.press = presses[k];
    w.lo = plan.frames[w.press] - down[k].reach;
    w.hi = plan.frames[w.press] + up[k].reach;
    w.frames = w.hi - w.lo + 1;
    w.capped = down[k].reach >= WINDOW_CAP && up[k].reach >= WINDOW_CAP;
    windows.push_back(w);
  }
  return windows;
}

LevelSolver::Window LevelSolver::NarrowestWindow(const PressPlan& plan) {
  std::vector<size_t> all(plan.size());
  for (size_t i = 0; i < all.size(); ++i) all[i] = i;
  Window narrowest;
  bool allCapped = !all.empty();
  for (const Window& w : Windows(plan, all)) {
    allCapped = allCapped && w.capped;
    if (narrowest.frames == 0 || w.frames < narrowest.frames) narrowest = w;
  }
  narrowest.capped = allCapped;
  return narrowest;
}

PressPlan LevelSolver::Centre(const PressPlan& plan) {
  PressPlan centred = plan;
  for (size_t i = 0; i < centred.size() && !TrialPool::Interrupted(); ++i) {
    Window w = Windows(centred, {i}).front();
    centred.frames[i] = (w.lo + w.hi) / 2;  // inside a range of wins, so the plan still wins
  }
  return centred;
}

int LevelSolver::JitterWins(const PressPlan& plan, double seconds) {
  std::vector<PressPlan> plans;
  for (int t = 1; t <= JITTER_TRIALS; ++t) plans.push_back(plan.Jittered(static_cast<uint64_t>(t), seconds));
  int wins = 0;
  for (const TrialResult& r : Play(plans)) wins += r.won() ? 1 : 0;
  return wins;
}

}  // namespace rr::app
