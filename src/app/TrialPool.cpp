#include "app/TrialPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <csignal>
#include <cstring>

#include "platform/base/Log.h"

namespace rr::app {

namespace {
volatile std::sig_atomic_t gInterrupted = 0;

void OnInterrupt(int) { gInterrupted = 1; }

struct Child {
  pid_t pid = -1;
  int fd = -1;      // read end of the child's result pipe
  size_t index = 0; // the request it plays
};

// Reads exactly `size` bytes; false if the pipe closed first.
bool ReadAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    size -= static_cast<size_t>(n);
  }
}
}  // namespace

TrialPool::TrialPool(std::string scene, int jobs) : _scene(std::move(scene)), _jobs(std::max(1, jobs)) {}

void TrialPool::CatchInterrupt() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGINT, &action, nullptr);
}

bool TrialPool::Interrupted() { return gInterrupted != 0; }

std::vector<TrialResult> TrialPool::Run(const std::vector<TrialRequest>& requests) {
  std::vector<TrialResult> results(requests.size());
  std::vector<Child> running;
  size_t next = 0;
  auto finish = [&](Child& c, bool read) {
    TrialResult r;
    if (read && ReadAll(c.fd, &r, sizeof r)) results[c.index] = r;
    ::close(c.fd);
    int status = 0;
    while (::waitpid(c.pid, &status, 0) < 0 && errno == EINTR) {
    }
    ++_runs;
  };
  while ((next < requests.size() || !running.empty()) && !Interrupted()) {
    while (next < requests.size() && static_cast<int>(running.size()) < _jobs) {
      int fds[2];
      if (::pipe(fds) != 0) break;
      std::fflush(nullptr);  // nothing buffered is written twice
      pid_t pid = ::fork();
      if (pid == 0) {
        ::signal(SIGINT, SIG_DFL);
        ::close(fds[0]);
        Log::SetStderr(false);  // a trial's log lines would bury the progress
        TrialResult r = PlayTrial(_scene, requests[next]);
        WriteAll(fds[1], &r, sizeof r);
        ::_exit(0);
      }
      ::close(fds[1]);
      if (pid < 0) {
        ::close(fds[0]);
        break;
      }
      running.push_back({pid, fds[0], next++});
    }
    if (running.empty()) break;  // fork or pipe failed with nothing running: report Failed
    std::vector<pollfd> watch;
    for (const Child& c : running) watch.push_back({c.fd, POLLIN, 0});
    if (::poll(watch.data(), watch.size(), -1) < 0) continue;  // EINTR: check the flag
    for (size_t i = running.size(); i-- > 0;) {
      if (!watch[i].revents) continue;
      finish(running[i], true);
      running.erase(running.begin() + static_cast<long>(i));
    }
  }
  for (Child& c : running) {
    ::kill(c.pid, SIGKILL);
    finish(c, false);
  }
  return results;
}

}  // namespace rr::app
