#include "verify/ReplayVerifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/Recording.h"
#include "app/RecordingReplay.h"
#include "platform/base/Format.h"
#include "platform/base/Paths.h"

namespace rrverify {

namespace {

using rrlb::ReplayVerdict;
using State = ReplayVerdict::State;

// Seconds past its budget a replay's process gets before it is killed: loading the level and
// writing the answer are not the replay's own time.
constexpr double kDeadlineSlackSeconds = 2.0;
constexpr size_t kMaxAnswerBytes = 4096;  // the child's one-line answer, kept at most

// What the child writes back: the outcome in one line, "won LEVEL MS FRAMES", "undecided
// FRAMES" or "error TEXT".
std::string PlayInChild(const rr::app::Recording& recording, double seconds) {
  // A data folder of its own: the replay's save never meets another's.
  char folder[] = "/tmp/rimrider-verify-XXXXXX";
  if (!::mkdtemp(folder)) return "error cannot make a data folder";
  rr::Paths::SetPersistentDataDir(folder);
  rr::Paths::SetConfigDir(folder);
  const rr::app::RecordingReplay::Outcome out = rr::app::RecordingReplay::Run(recording, seconds);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (!out.error.empty()) return "error " + out.error;
  if (!out.won) return "undecided " + std::to_string(out.frames);
  return "won " + std::to_string(out.level) + " " + std::to_string(out.timeMs) + " " + std::to_string(out.frames);
}

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

ReplayVerdict ReplayVerifier::Verify(const rrlb::ReplayJob& job) const {
  std::string error;
  auto recording = rr::app::Recording::Parse(job.recording, error);
  if (!recording) return {State::Refused, "the recording does not read: " + error};
  if (!recording->SameBuild())
    return {State::Unverifiable, "recorded by build " + recording->BuildName() + ", this verifier is " +
                                     rr::app::Recording::ForThisBuild().BuildName()};
  if (recording->level != job.level)
    return {State::Refused, "the recording is of level " + std::to_string(recording->level) + ", the claim of level " +
                                std::to_string(job.level)};
  if (recording->god) return {State::Refused, "the recording was played with --god"};

  int pipeFds[2];
  if (::pipe(pipeFds) != 0) throw rrlb::StoreError(std::string("cannot make a pipe: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) throw rrlb::StoreError(std::string("cannot start a replay: ") + std::strerror(errno));
  if (child == 0) {
    ::close(pipeFds[0]);
    // A verifier that dies takes its replay with it; the job goes back to the queue.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == 1) ::_exit(1);
    // The game's own log lines are not the verifier's.
    const int devNull = ::open("/dev/null", O_WRONLY);
    if (devNull >= 0) {
      ::dup2(devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
    }
    const rlim_t cpu = static_cast<rlim_t>(std::ceil(_limits.seconds)) + 1;
    const rlimit cpuLimit{cpu, cpu + 1};
    const rlimit memoryLimit{_limits.memoryBytes, _limits.memoryBytes};
    ::setrlimit(RLIMIT_CPU, &cpuLimit);
#if !defined(__SANITIZE_ADDRESS__)
    ::setrlimit(RLIMIT_AS, &memoryLimit);
#else
    // AddressSanitizer reserves terabytes of address space for its shadow memory: a sanitizer
    // build bounds a replay by its time alone.
    (void)memoryLimit;
#endif
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    std::string line;
    try {
      line = PlayInChild(*recording, _limits.seconds);
    } catch (const std::bad_alloc&) {
      line = "error out of memory";
    } catch (const std::exception& e) {
      line = std::string("error ") + e.what();
    }
    WriteAll(pipeFds[1], line);
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  // Read the answer until the child closes its end or the deadline passes (then it is killed).
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(_limits.seconds + kDeadlineSlackSeconds);
  std::string answer;
  bool late = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) continue;
    char buf[512];
    const ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
    if (n <= 0) break;
    if (answer.size() < kMaxAnswerBytes) answer.append(buf, static_cast<size_t>(n));
  }
  ::close(pipeFds[0]);
  if (late) ::kill(child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (late)
    return {State::Refused,
            "the replay ran past its time budget of " + rr::FloatToString(static_cast<float>(_limits.seconds)) + " s"};
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return {State::Refused,
            std::string("the replay crashed (") + (sig == SIGXCPU ? "over its CPU time" : strsignal(sig)) + ")"};
  }
  if (answer.rfind("won ", 0) == 0) {
    long level = -1, ms = -1, frames = 0;
    std::sscanf(answer.c_str(), "won %ld %ld %ld", &level, &ms, &frames);
    if (level != job.level)
      return {State::Refused, "the replay won level " + std::to_string(level) + ", not " + std::to_string(job.level)};
    if (ms != job.timeMs)
      return {State::Refused,
              "the replay won in " + std::to_string(ms) + " ms, not the claimed " + std::to_string(job.timeMs) + " ms"};
    return {State::Proven, ""};
  }
  if (answer.rfind("undecided ", 0) == 0)
    return {State::Refused, "the replay does not win (" + answer.substr(10) + " frames played)"};
  if (answer.rfind("error ", 0) == 0) return {State::Refused, "the replay cannot play: " + answer.substr(6)};
  return {State::Refused, "the replay ended without an answer"};
}

}  // namespace rrverify
