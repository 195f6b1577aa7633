// "rimrider level solve" and "rimrider level report": the level solver's command line. Both
// play fights headless in this process's children (TrialPool), with a throwaway data folder
// so that a player's save is never read nor written, and print progress on stderr.
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/Commands.h"
#include "app/FightRun.h"
#include "app/GameScenes.h"
#include "app/LevelSolver.h"
#include "app/Options.h"
#include "fight/LevelLookup.h"
#include "fight/LevelRoad.h"
#include "fight/MoveRegistry.h"
#include "platform/audio/AudioDevice.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Paths.h"
#include "progress/MapData.h"
#include "player/ModuleTypes.h"

namespace rr::app {

namespace {

constexpr const char* kSolveUsage =
    "usage: rimrider level solve (--level ID | --level-dir DIR [--level ID]) [--budget RUNS]\n"
    "                            [--jitter SECONDS] [--jobs N] [--out FILE] [--plan FILE]\n"
    "                            [--attack NAME] [--movement NAME]\n"
    "  searches for a winning press plan and writes it as an input script (--input plays it)\n"
    "       rimrider level report [--level ID | --level-dir DIR [--level ID]] [--budget RUNS]\n"
    "                            [--jobs N] [--plans DIR] [--attack NAME] [--movement NAME]\n"
    "  fairness figures of every level (or one) as a Markdown table; with --plans, a kept plan\n"
    "  (DIR/level_<ID>.txt) is tried first and a new winning plan is kept there\n";

constexpr long kDefaultBudget = 3000;   // runs a search may spend
constexpr double kDefaultJitter = 0.1;  // seconds
constexpr int kDefaultJobs = 2;         // processes at once
constexpr int kExitInterrupted = 130;   // the shell's status for Ctrl-C
// The jitters the report measures every plan at, seconds (±6, ±4 and ±3 frames).
constexpr double kReportJitters[] = {0.1, 0.067, 0.05};
constexpr double kEveryInterval = 0.5;  // seconds between the presses of the "every" row
constexpr float kMinSeen = 0.5f;         // seconds an attack must be out before its hit is fair
constexpr int kOrderJitter = 1;          // the jitter (of kReportJitters) the difficulty order is read at
constexpr int kOrderNoise = 10;          // points of win rate a level may gain on the one before it
constexpr double kRandomGapMin = 0.25;  // seconds: the random row's gaps between presses
constexpr double kRandomGapMax = 2.0;
constexpr int kRandomSeeds = 3;

struct SolveArgs {
  Options fight;  // --level / --level-dir
  long budget = kDefaultBudget;
  double jitter = kDefaultJitter;
  int jobs = kDefaultJobs;
  std::string out;
  std::string plan;   // --plan FILE: start from a kept plan
  std::string plans;  // --plans DIR: kept plans, level_<ID>.txt
  // --attack / --movement: the ship flies with these modules (Classic for the one not given)
  // instead of the save's; a level that forces its own module keeps it.
  std::optional<PlayerAttackType> attack;
  std::optional<PlayerMovementType> movement;
  bool Loadout() const { return attack || movement; }
};

int UsageError(const std::string& message) {
  std::cerr << "rimrider: " << message << '\n' << kSolveUsage;
  return 2;
}

// Parses the words after "solve" or "report"; "" on success, else the message.
std::string Parse(const std::vector<std::string>& args, bool report, SolveArgs& a) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& k = args[i];
    if (i + 1 >= args.size()) return k + " needs a value";
    const std::string& v = args[++i];
    if (k == "--level") {
      int32_t id = 0;
      if (!ParseNumber(v, id) || id < 0) return "--level needs a level number from 0, got '" + v + "'";
      a.fight.level = id;
    } else if (k == "--level-dir") {
      if (v.empty()) return "--level-dir needs a folder";
      a.fight.levelDir = v;
    } else if (k == "--budget") {
      if (!ParseNumber(v, a.budget) || a.budget < 1) return "--budget needs a number of runs from 1, got '" + v + "'";
    } else if (k == "--jobs") {
      if (!ParseNumber(v, a.jobs) || a.jobs < 1 || a.jobs > 256) return "--jobs needs a number of processes from 1 to 256, got '" + v + "'";
    } else if (k == "--jitter" && !report) {
      if (!ParseNumber(v, a.jitter) || !std::isfinite(a.jitter) || a.jitter < 0 || a.jitter > 10)
        return "--jitter needs seconds from 0 to 10, got '" + v + "'";
    } else if (k == "--out" && !report) {
      a.out = v;
    } else if (k == "--plan" && !report) {
      a.plan = v;
    } else if (k == "--plans" && report) {
      a.plans = v;
    } else if (k == "--attack") {
      if (!(a.attack = AttackTypeFromString(v)) || *a.attack == PlayerAttackType::Unimplemented)
        return "--attack needs an attack module's name (Classic, GutterWhale, EnergyLaser, Baseball, Flurry, Juggle, Reload), got '" + v + "'";
    } else if (k == "--movement") {
      if (!(a.movement = MovementTypeFromString(v)) || *a.movement == PlayerMovementType::Unimplemented)
        return "--movement needs a movement module's name (Classic, Dash, Ghost, Reverse, Triple), got '" + v + "'";
    } else {
      return "unknown option '" + k + "'";
    }
  }
  if (!report && !a.fight.level && a.fight.levelDir.empty()) return "level solve needs --level ID or --level-dir DIR";
  return "";
}

// Everything a fight needs in this process: the scenes, the moves, and a data folder of its
// own (removed at the end) so that no run reads or writes the player's save.
class SolverSetup {
 public:
  SolverSetup() {
    RegisterGameScenes();
    RegisterGameMoves();
    AudioDevice::SetEnabled(false);  // the trials play no sound: no device opens
    std::string pattern = (std::filesystem::temp_directory_path() / "rimrider-solve-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
      _dir = pattern;
      Paths::SetPersistentDataDir(_dir);
      Paths::SetConfigDir(_dir);
    }
    TrialPool::CatchInterrupt();
  }
  ~SolverSetup() {
    std::error_code ignored;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
  }
  bool ok() const { return !_dir.empty(); }

 private:
  std::string _dir;
};

// The fight of `o` registered twice: as it is played, and with a god ship.
struct PreparedLevel {
  FightRun run;
  std::string godScene;
};
std::optional<PreparedLevel> Prepare(const Options& o, const SolveArgs& a, std::string& error) {
  auto run = FightRun::Prepare(o, error);
  if (!run) return std::nullopt;
  if (a.Loadout()) {
    run->setup.forceLoadout = true;
    run->setup.attack = a.attack.value_or(PlayerAttackType::Classic);
    run->setup.movement = a.movement.value_or(PlayerMovementType::Classic);
    RegisterFightScene(run->scene, run->setup);
  }
  PreparedLevel level{*run, run->scene + " (god)"};
  FightSceneSetup god = run->setup;
  god.god = true;
  RegisterFightScene(level.godScene, god);
  return level;
}

std::string Seconds(double s) {
  char b[32];
  std::snprintf(b, sizeof b, "%.1f s", s);
  return b;
}

std::string Describe(const TrialResult& r, int levelId) {
  switch (r.outcome) {
    case TrialResult::Outcome::Won: {
      static const char* kLetters = "SABCD";
      int rank = LevelLookup::Default().GetRank(levelId, r.seconds);
      return "won " + Seconds(r.seconds) + ", rank " + kLetters[std::clamp(rank, 1, 5) - 1];
    }
    case TrialResult::Outcome::Lost: return "lost " + Seconds(r.seconds);
    case TrialResult::Outcome::Undecided: return "undecided after " + std::to_string(r.frames) + " frames";
    case TrialResult::Outcome::Failed: break;
  }
  return "did not run";
}

std::string DescribePlan(const LevelSolver::Solution& s) {
  if (!s.result.won())
    return "none (best " + (s.result.outcome == TrialResult::Outcome::Lost ? "lost at " + Seconds(s.result.seconds)
                                                                            : Describe(s.result, 0)) + ")";
  return "won " + Seconds(s.result.seconds) + ", " + std::to_string(s.plan.size()) +
         (s.plan.size() == 1 ? " press" : " presses");
}

std::string DescribeWindow(const LevelSolver::Window& w) {
  if (w.frames == 0) return "no presses";
  return (w.capped ? "≥ " : "") + std::to_string(w.frames) + (w.frames == 1 ? " frame" : " frames");
}

std::string Percent(int wins) { return std::to_string(wins * 100 / LevelSolver::JITTER_TRIALS) + "%"; }

// "0.8 s", "0.2 s, unseen" (an attack that hit before a player could have seen it), or "no hits":
// the quickest hit of the runs of one row.
std::string DescribeQuickestHit(const std::vector<TrialResult>& runs) {
  float quickest = -1;
  for (const TrialResult& r : runs)
    if (r.quickestHit >= 0 && (quickest < 0 || r.quickestHit < quickest)) quickest = r.quickestHit;
  if (quickest < 0) return "no hits";
  return Seconds(quickest) + (quickest < kMinSeen ? ", unseen" : "");
}

// "lost 34.1–58.0 s", "won 80.2 s; lost 31.0 s", ...: the random runs of one level.
std::string DescribeSpread(const std::vector<TrialResult>& runs, int levelId) {
  std::string out;
  for (auto outcome : {TrialResult::Outcome::Won, TrialResult::Outcome::Lost, TrialResult::Outcome::Undecided}) {
    std::vector<const TrialResult*> of;
    for (const TrialResult& r : runs)
      if (r.outcome == outcome) of.push_back(&r);
    if (of.empty()) continue;
    if (!out.empty()) out += "; ";
    if (of.size() == 1 || outcome == TrialResult::Outcome::Undecided) {
      out += (of.size() > 1 ? std::to_string(of.size()) + "× " : "") + Describe(*of.front(), levelId);
      continue;
    }
    float lo = of.front()->seconds, hi = lo;
    for (const TrialResult* r : of) lo = std::min(lo, r->seconds), hi = std::max(hi, r->seconds);
    char b[64];
    std::snprintf(b, sizeof b, "%.1f–%.1f s", lo, hi);
    out += (outcome == TrialResult::Outcome::Won ? "won " : "lost ") + std::string(b);
  }
  return out;
}

std::optional<PressPlan> ReadPlan(const std::string& path, std::string& error) {
  auto text = Files::ReadText(path);
  if (!text) {
    error = "cannot read plan " + path;
    return std::nullopt;
  }
  return PressPlan::FromScript(*text, path, error);
}

bool WritePlan(const std::string& path, const PressPlan& plan, const std::string& note) {
  std::string error;
  if (Files::WriteAtomic(path, plan.ToScript(note), &error)) return true;
  std::cerr << "rimrider: cannot write " << path << ": " << error << '\n';
  return false;
}

// The kept plan of a level: level_<ID>.txt, or level_<ID>.<attack>.<movement>.txt for a loadout
// given on the command line.
std::string PlanPath(const SolveArgs& a, int id) {
  std::string name = "level_" + std::to_string(id);
  if (a.Loadout())
    name += "." + std::string(ToString(a.attack.value_or(PlayerAttackType::Classic))) + "." +
            std::string(ToString(a.movement.value_or(PlayerMovementType::Classic)));
  return a.plans + "/" + name + ".txt";
}

// "plan.txt" → "plan.fastest.txt".
std::string FastestPath(const std::string& out) {
  std::filesystem::path p(out);
  return (p.parent_path() / (p.stem().string() + ".fastest" + p.extension().string())).string();
}

int Solve(const SolveArgs& a) {
  SolverSetup setup;
  if (!setup.ok()) return UsageError("cannot create a data folder for the runs");
  std::string error;
  auto level = Prepare(a.fight, a, error);
  if (!level) return UsageError(error);
  std::optional<PressPlan> start;
  if (!a.plan.empty() && !(start = ReadPlan(a.plan, error))) return UsageError(error);
  const int id = level->run.setup.levelId;
  const std::string out = a.out.empty() ? "level_" + std::to_string(id) + ".txt" : a.out;

  TrialPool pool(level->run.scene, a.jobs);
  LevelSolver solver(pool, a.budget, FightRun::DEFAULT_FRAMES, "level " + std::to_string(id));
  LevelSolver::Solution s = solver.Solve(start);
  const std::string name = "level " + std::to_string(id);
  std::cout << name << ": " << (s.result.won() ? "won in " + FloatToString(s.result.seconds) + " s"
                                               : "no winning plan; " + Describe(s.result, id))
            << " with " << s.plan.size() << (s.plan.size() == 1 ? " press" : " presses") << ", "
            << s.result.hitCount << (s.result.hitCount == 1 ? " hit" : " hits") << " taken (" << pool.runs()
            << " runs" << (s.interrupted ? ", interrupted" : "") << ")\n";
  std::ostringstream note;
  note << "rimrider level solve: " << name << ", " << DescribePlan(s);
  if (s.result.won() && !s.interrupted) {
    LevelSolver::Window w = solver.NarrowestWindow(s.plan);
    if (w.frames > 0)
      std::cout << "narrowest window: " << DescribeWindow(w) << " (press " << w.press + 1 << " at "
                << Seconds(s.plan.Seconds(w.press)) << " can move from frame " << w.lo << " to " << w.hi << ")\n";
    else
      std::cout << "narrowest window: no presses\n";
    int wins = solver.JitterWins(s.plan, a.jitter);
    std::cout << "jitter ±" << FloatToString(static_cast<float>(a.jitter)) << " s: " << wins << " of "
              << LevelSolver::JITTER_TRIALS << " won\n";
    note << "\nnarrowest window " << DescribeWindow(w) << "; jitter ±" << a.jitter << " s: " << wins << " of "
         << LevelSolver::JITTER_TRIALS << " won";
  }
  if (!WritePlan(out, s.plan, note.str())) return 1;
  std::cout << "wrote " << out << '\n';
  if (solver.fastest()) {
    const std::string fastest = FastestPath(out);
    std::cout << "fastest win met: " << Seconds(solver.fastestResult().seconds) << " with "
              << solver.fastest()->size() << " presses";
    if (WritePlan(fastest, *solver.fastest(), "rimrider level solve: " + name + ", the fastest win met, " +
                                                  Seconds(solver.fastestResult().seconds)))
      std::cout << " (" << fastest << ")";
    std::cout << '\n';
  }
  if (s.interrupted) return kExitInterrupted;
  return s.result.won() ? 0 : 1;
}

int Report(const SolveArgs& a) {
  SolverSetup setup;
  if (!setup.ok()) return UsageError("cannot create a data folder for the runs");
  std::vector<Options> levels;
  if (a.fight.level || !a.fight.levelDir.empty()) levels.push_back(a.fight);
  else
    for (const LevelInfo& l : LevelLookup::Default().levelDict) {
      Options o;
      o.level = l.levelId;
      levels.push_back(o);
    }
  std::cout << "| level | never press | every 0.5 s | random (3 seeds) | solved plan | narrowest window |"
               " jitter ±0.1 s | ±0.067 s | ±0.05 s | god run | S / A / B limits | quickest hit |\n"
               "|---|---|---|---|---|---|---|---|---|---|---|---|\n";
  std::cout.flush();
  struct Rate {
    int id;
    int wins;
  };
  std::vector<Rate> campaign;  // the campaign's levels in table order, by their win rate at the order's jitter
  for (const Options& o : levels) {
    std::string error;
    auto level = Prepare(o, a, error);
    if (!level) {
      std::cerr << "rimrider: " << error << '\n';
      return 1;
    }
    const int id = level->run.setup.levelId;
    const std::string name = "level " + std::to_string(id);
    const long cap = FightRun::DEFAULT_FRAMES;
    TrialPool pool(level->run.scene, a.jobs);
    LevelSolver solver(pool, a.budget, cap, name);
    std::fprintf(stderr, "%s: the plain ways of playing\n", name.c_str());
    std::vector<PressPlan> plain = {PressPlan{}, PressPlan::Every(kEveryInterval, cap)};
    for (int seed = 1; seed <= kRandomSeeds; ++seed)
      plain.push_back(PressPlan::Random(static_cast<uint64_t>(seed), kRandomGapMin, kRandomGapMax, cap));
    std::vector<TrialResult> plainRuns = solver.Play(plain);
    std::optional<PressPlan> kept;
    if (!a.plans.empty()) {
      const std::string path = PlanPath(a, id);
      if (Files::Exists(path) && !(kept = ReadPlan(path, error))) std::cerr << "rimrider: " << error << '\n';
    }
    LevelSolver::Solution s = solver.Solve(kept);
    // A plan found now that wins is kept in place of the one that no longer did.
    if (!a.plans.empty() && s.result.won() && (!kept || kept->frames != s.plan.frames))
      if (WritePlan(PlanPath(a, id), s.plan,
                    "rimrider level report: level " + std::to_string(id) + ", " + DescribePlan(s)))
        std::fprintf(stderr, "%s: kept the new plan in %s\n", name.c_str(), a.plans.c_str());
    std::string window = "—", jitters[3] = {"—", "—", "—"};
    if (s.result.won() && !TrialPool::Interrupted()) {
      std::fprintf(stderr, "%s: measuring the plan\n", name.c_str());
      window = DescribeWindow(solver.NarrowestWindow(s.plan));
      for (int j = 0; j < 3; ++j) {
        const int wins = solver.JitterWins(s.plan, kReportJitters[j]);
        jitters[j] = Percent(wins);
        if (j == kOrderJitter && !LevelRoad::IsModuleTutorial(id)) campaign.push_back({id, wins});
      }
    }
    TrialPool godPool(level->godScene, a.jobs);
    // A god ship that never presses; where that decides nothing (a pick-up that needs a
    // turn), one that presses as the solved plan does.
    TrialResult god = godPool.RunOne({PressPlan{}, cap});
    if (!god.won() && s.result.won()) god = godPool.RunOne({s.plan, cap});
    if (TrialPool::Interrupted()) return kExitInterrupted;
    const LevelInfo* info = LevelLookup::Default().Find(id);
    std::string limits = info ? Format("{0} / {1} / {2} s", FloatToString(info->score.sRank),
                                       FloatToString(info->score.aRank), FloatToString(info->score.bRank))
                              : "not in the table";
    std::vector<TrialResult> played = plainRuns;
    played.push_back(s.result);
    std::cout << "| " << id << " | " << Describe(plainRuns[0], id) << " | " << Describe(plainRuns[1], id) << " | "
              << DescribeSpread({plainRuns.begin() + 2, plainRuns.end()}, id) << " | " << DescribePlan(s) << " | "
              << window << " | " << jitters[0] << " | " << jitters[1] << " | " << jitters[2] << " | "
              << (god.won() ? Seconds(god.seconds) : Describe(god, id)) << " | " << limits << " | "
              << DescribeQuickestHit(played) << " |" << std::endl;
  }
  // Levels should get harder along the campaign: a level whose plan wins clearly more often
  // than the one before it is out of order, unless it opens one of the map's clusters, where
  // the campaign eases before it climbs again.
  std::vector<std::string> mapProblems;
  const std::optional<MapData> map = MapData::Load(Paths::Asset(MapData::ASSET), LevelLookup::Default(), mapProblems);
  auto opensCluster = [&map](int32_t id) {
    const MapClusterSpec* cluster = map ? map->ClusterOf(id) : nullptr;
    return cluster && !cluster->nodes.empty() && cluster->nodes.front() == id;
  };
  for (size_t i = 1; i < campaign.size(); ++i) {
    if (opensCluster(campaign[i].id)) continue;
    const int gain = (campaign[i].wins - campaign[i - 1].wins) * 100 / LevelSolver::JITTER_TRIALS;
    if (gain > kOrderNoise)
      std::cout << "\nout of order: level " << campaign[i].id << " wins " << Percent(campaign[i].wins) << " at ±"
                << FloatToString(static_cast<float>(kReportJitters[kOrderJitter])) << " s, level " << campaign[i - 1].id
                << " before it " << Percent(campaign[i - 1].wins) << '\n';
  }
  return 0;
}

}  // namespace

int SolveCommand(const std::vector<std::string>& args) {
  const bool report = !args.empty() && args[0] == "report";
  if (args.size() == 2 && (args[1] == "--help" || args[1] == "-h")) {
    std::cout << kSolveUsage;
    return 0;
  }
  SolveArgs a;
  if (std::string error = Parse({args.begin() + 1, args.end()}, report, a); !error.empty()) return UsageError(error);
  return report ? Report(a) : Solve(a);
}

}  // namespace rr::app
