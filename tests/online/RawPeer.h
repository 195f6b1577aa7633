// RawPeer: a loopback listening socket with a port of its own, for the client's tests against
// services that misbehave.
#pragma once

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

namespace rr::test {

// A loopback listening socket with a port of its own. `Reset` accepts connections and resets
// them at once; `Hang` never accepts (the kernel completes the handshake, nobody answers).
class RawPeer {
 public:
  enum Mode { Hang, Reset };
  explicit RawPeer(Mode mode) {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(_fd, 16);
    socklen_t len = sizeof a;
    ::getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    if (mode == Reset)
      _thread = std::thread([this] {
        while (!_stop) {
          pollfd p{_fd, POLLIN, 0};
          if (::poll(&p, 1, 10) <= 0) continue;
          int c = ::accept(_fd, nullptr, nullptr);
          if (c < 0) continue;
          linger l{1, 0};  // close with RST
          ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
          ::close(c);
        }
      });
  }
  ~RawPeer() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    ::close(_fd);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
  int port = 0;

 private:
  int _fd = -1;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

}  // namespace rr::test
