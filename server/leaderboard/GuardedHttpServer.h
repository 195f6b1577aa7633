// GuardedHttpServer: cpp-httplib's server with the connection handling a service on the open
// internet needs. httplib gives every open connection a thread of its own and keeps it for as
// long as the client trickles bytes, so a handful of idle or slow clients can hold every thread
// while everyone else queues. This class takes over the life of each accepted connection:
//
//   - a connection beyond `maxConnections` in all, or beyond `maxPerAddress` from one client
//     address, is closed at once (the thread pool keeps spare threads for exactly this, so the
//     refusal never waits behind held connections);
//   - a request (request line, headers and body) must arrive whole within `requestSeconds` of
//     its first byte, however slowly it trickles;
//   - a kept-alive connection that sends nothing for `idleSeconds` is closed.
//
// Routing, handlers and answers stay httplib's: only the stream under them is ours.
#pragma once

#include <httplib.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace rrlb {

class GuardedHttpServer : public httplib::Server {
 public:
  struct Limits {
    int maxConnections = 64;      // connections served at once, from everyone
    int maxPerAddress = 8;        // connections served at once from one client address
    int requestSeconds = 10;      // s from a request's first byte to its last
    int idleSeconds = 3;          // s a kept-alive connection may wait for its next request
    int maxRequestsPerConnection = 1000;
  };

  /// Spare threads beyond `maxConnections`: they only ever refuse connections.
  static constexpr int REFUSING_THREADS = 8;

  explicit GuardedHttpServer(Limits limits);

  /// Called from a handler: the connection closes once this answer is written (a request
  /// refused before its body was read leaves that body unread on the connection).
  static void CloseAfterThisRequest();

  /// Connections open now, from everyone or from one client address.
  int OpenConnections() const;
  int OpenConnectionsFrom(const std::string& address) const;
  /// Connections refused so far for either limit.
  int64_t RefusedConnections() const;

 private:
  bool process_and_close_socket(socket_t sock) override;
  bool Admit(const std::string& address);
  void Release(const std::string& address);

  Limits _limits;
  mutable std::mutex _mutex;
  std::map<std::string, int> _perAddress;
  int _open = 0;
  int64_t _refused = 0;
};

}  // namespace rrlb
