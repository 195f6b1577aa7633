#include "leaderboard/GuardedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace rrlb {

namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t READ_BUFFER_BYTES = 4096;  // httplib reads header lines a byte at a time

void AddressOf(socket_t sock, bool peer, std::string& ip, int& port) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  const int rc = peer ? getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
                      : getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len);
  ip.clear();
  port = 0;
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto* a = reinterpret_cast<const sockaddr_in*>(&addr);
    inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto* a = reinterpret_cast<const sockaddr_in6*>(&addr);
    inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  ip = text;
}

// Waits up to `until` for `events` on the socket; false on timeout or error.
bool WaitUntil(socket_t sock, short events, Clock::time_point until) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0) return false;
    pollfd p{sock, events, 0};
    const int rc = poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (rc > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
    if (rc < 0 && errno != EINTR) return false;
  }
}

// The stream httplib reads a request from and writes its answer to: every read and write is
// bounded by the current request's deadline.
class DeadlineStream final : public httplib::Stream {
 public:
  explicit DeadlineStream(socket_t sock) : _sock(sock) {}

  void BeginRequest(Clock::time_point deadline) { _deadline = deadline; }
  bool HasBuffered() const { return _begin < _end; }

  /// Waits for the first byte of the next request; false when none came in time.
  bool WaitForRequest(Clock::time_point until) const {
    return HasBuffered() || WaitUntil(_sock, POLLIN, until);
  }

  bool is_readable() const override { return HasBuffered() || WaitUntil(_sock, POLLIN, _deadline); }
  bool is_writable() const override { return WaitUntil(_sock, POLLOUT, _deadline); }

  ssize_t read(char* ptr, size_t size) override {
    if (!HasBuffered()) {
      if (!WaitUntil(_sock, POLLIN, _deadline)) return -1;
      ssize_t n;
      do {
        n = recv(_sock, _buffer, sizeof _buffer, 0);
      } while (n < 0 && errno == EINTR);
      if (n <= 0) return n;
      _begin = 0;
      _end = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, _end - _begin);
    std::copy(_buffer + _begin, _buffer + _begin + n, ptr);
    _begin += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do {
      n = send(_sock, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { AddressOf(_sock, true, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { AddressOf(_sock, false, ip, port); }
  socket_t socket() const override { return _sock; }

 private:
  socket_t _sock;
  Clock::time_point _deadline = Clock::now();
  char _buffer[READ_BUFFER_BYTES];
  size_t _begin = 0, _end = 0;
};

thread_local bool tCloseAfterRequest = false;

void CloseSocket(socket_t sock) {
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
}

}  // namespace

GuardedHttpServer::GuardedHttpServer(Limits limits) : _limits(limits) {
  const size_t threads = static_cast<size_t>(std::max(1, _limits.maxConnections) + REFUSING_THREADS);
  new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
}

void GuardedHttpServer::CloseAfterThisRequest() { tCloseAfterRequest = true; }

int GuardedHttpServer::OpenConnections() const {
  std::lock_guard lock(_mutex);
  return _open;
}

int GuardedHttpServer::OpenConnectionsFrom(const std::string& address) const {
  std::lock_guard lock(_mutex);
  auto it = _perAddress.find(address);
  return it == _perAddress.end() ? 0 : it->second;
}

int64_t GuardedHttpServer::RefusedConnections() const {
  std::lock_guard lock(_mutex);
  return _refused;
}

bool GuardedHttpServer::Admit(const std::string& address) {
  std::lock_guard lock(_mutex);
  int& mine = _perAddress[address];
  if (_open >= _limits.maxConnections || mine >= _limits.maxPerAddress) {
    if (mine == 0) _perAddress.erase(address);
    ++_refused;
    return false;
  }
  ++mine;
  ++_open;
  return true;
}

void GuardedHttpServer::Release(const std::string& address) {
  std::lock_guard lock(_mutex);
  --_open;
  auto it = _perAddress.find(address);
  if (it != _perAddress.end() && --it->second <= 0) _perAddress.erase(it);
}

bool GuardedHttpServer::process_and_close_socket(socket_t sock) {
  std::string ip;
  int port = 0;
  AddressOf(sock, true, ip, port);
  if (!Admit(ip)) {
    CloseSocket(sock);
    return false;
  }

  DeadlineStream stream(sock);
  const auto request = std::chrono::seconds(_limits.requestSeconds);
  const auto idle = std::chrono::seconds(_limits.idleSeconds);
  bool ok = true;
  for (int n = 0; n < _limits.maxRequestsPerConnection && is_running(); ++n) {
    // The first request has the whole request time to begin; later ones the idle time.
    if (!stream.WaitForRequest(Clock::now() + (n == 0 ? request : idle))) break;
    stream.BeginRequest(Clock::now() + request);
    bool closed = false;
    const bool last = n + 1 == _limits.maxRequestsPerConnection;
    tCloseAfterRequest = false;
    ok = process_request(stream, last, closed, nullptr);
    if (!ok || closed || tCloseAfterRequest) break;
  }

  Release(ip);
  CloseSocket(sock);
  return ok;
}

}  // namespace rrlb
