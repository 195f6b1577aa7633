// rimrider-verify: the verifier of proven times. It takes the replays the leaderboard service
// queued in PostgreSQL, one at a time, replays each with this build's headless fight (in a
// child process with a time and memory budget) and marks it proven, refused or unverifiable
// with its reason; a proven time goes on the proven board the service shows with
// --verified-only. Any number of verifiers may run on any machines against one database.
//
//   rimrider-verify --postgres URL [--once] [--budget SECONDS] [--memory MB] [--poll SECONDS]
#include <signal.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/Recording.h"
#include "leaderboard/ReplayQueue.h"
#include "verify/ReplayVerifier.h"

namespace {

constexpr const char* kHelp =
    "rimrider-verify: replays the leaderboard's submitted recordings and marks their times proven\n"
    "\n"
    "  --postgres URL   the leaderboard service's database (libpq URL or key=value string; the\n"
    "                   password through PGPASSWORD or ~/.pgpass)\n"
    "  --once           verify what is queued, then stop (default: keep waiting for more)\n"
    "  --budget SECONDS real time one replay may take (default: 10; a 100 s fight takes a\n"
    "                   fraction of a second)\n"
    "  --memory MB      address space of one replay's process (default: 1024)\n"
    "  --poll SECONDS   how often an idle verifier looks for work (default: 1)\n"
    "  --help           this text\n";

std::atomic<bool> gStop{false};

bool ReadDouble(const char* text, double lo, double hi, double& out) {
  const char* end = text + std::strlen(text);
  auto [p, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && p == end && out >= lo && out <= hi;
}

}  // namespace

int main(int argc, char** argv) {
  std::string postgres;
  bool once = false;
  double budget = 10, memoryMb = 1024, pollSeconds = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::cerr << "rimrider-verify: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    } else if (a == "--postgres") {
      postgres = value();
    } else if (a == "--once") {
      once = true;
    } else if (a == "--budget") {
      if (!ReadDouble(value(), 0.1, 3600, budget)) {
        std::cerr << "rimrider-verify: --budget takes 0.1..3600 seconds\n";
        return 2;
      }
    } else if (a == "--memory") {
      if (!ReadDouble(value(), 1, 65536, memoryMb)) {
        std::cerr << "rimrider-verify: --memory takes 1..65536 MB\n";
        return 2;
      }
    } else if (a == "--poll") {
      if (!ReadDouble(value(), 0.01, 60, pollSeconds)) {
        std::cerr << "rimrider-verify: --poll takes 0.01..60 seconds\n";
        return 2;
      }
    } else {
      std::cerr << "rimrider-verify: unknown option " << a << " (see --help)\n";
      return 2;
    }
  }
  if (postgres.empty()) {
    std::cerr << "rimrider-verify: --postgres URL is needed (the service's job queue)\n";
    return 2;
  }
  signal(SIGINT, [](int) { gStop = true; });
  signal(SIGTERM, [](int) { gStop = true; });
  signal(SIGPIPE, SIG_IGN);

  const rrverify::ReplayVerifier verifier({budget, static_cast<size_t>(memoryMb * 1024 * 1024)});
  std::cout << "rimrider-verify: build " << rr::app::Recording::ForThisBuild().BuildName() << std::endl;
  long done = 0;
  std::unique_ptr<rrlb::ReplayQueue> queue;
  while (!gStop) {
    try {
      if (!queue) queue = std::make_unique<rrlb::ReplayQueue>(postgres, 1);
      const bool took = queue->TakeOne([&](const rrlb::ReplayJob& job) {
        const auto start = std::chrono::steady_clock::now();
        rrlb::ReplayVerdict verdict = verifier.Verify(job);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char took[32];
        std::snprintf(took, sizeof took, "%.0f ms", ms);
        std::cout << "rimrider-verify: job " << job.id << " (player " << job.userId << ", level " << job.level << ", "
                  << job.timeMs << " ms): " << rrlb::StateName(verdict.state)
                  << (verdict.reason.empty() ? "" : ": " + verdict.reason) << " [" << took << "]" << std::endl;
        return verdict;
      });
      if (took) {
        ++done;
        continue;
      }
      if (once) break;
    } catch (const rrlb::StoreError& e) {
      // A batch run stops; a standing verifier waits for the database and goes on (the job in
      // hand, if any, went back to the queue with the transaction).
      std::cerr << "rimrider-verify: " << e.what() << std::endl;
      if (once) return 1;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(pollSeconds));
  }
  std::cout << "rimrider-verify: " << done << " replays verified" << std::endl;
  return 0;
}
