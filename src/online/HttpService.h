// HttpService: the game's HTTP requests, as a WorldService over libcurl's multi interface.
// Requests are started at once and never wait: the service moves every transfer along once per
// frame (right after the input phase) without blocking, and calls each request's callback on
// the main thread in the frame its transfer ended: with the status and body, or with the error
// text of a connection failure (refused, reset, timed out, a body over MAX_BODY_BYTES, a bad
// certificate). HTTPS verifies the peer and its name; only http and https are spoken; redirects
// are not followed.
//
// It owns the curl handles and the bodies of requests in flight; it does not own what callbacks
// capture (a callback reaching into an object should hold a Ref to it). Destroying the service
// drops the requests in flight without calling back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/World.h"

namespace rr {

struct HttpRequest {
  std::string method = "GET";        // "GET" or "POST"
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent with POST
  int timeoutSeconds = 5;            // the whole transfer, connection included
};

struct HttpResponse {
  bool connectionError = false;  // no HTTP answer at all (then `error` says why)
  std::string error;
  long status = 0;               // HTTP status of an answer
  std::string body;
};

class HttpService : public WorldService {
 public:
  using Callback = std::function<void(const HttpResponse&)>;
  static constexpr size_t MAX_BODY_BYTES = 1 << 20;  // bytes an answer may have

  HttpService();
  ~HttpService() override;
  HttpService(const HttpService&) = delete;
  HttpService& operator=(const HttpService&) = delete;

  /// Starts a request; `done` runs on the main thread when it ends. Returns its id.
  uint64_t Send(HttpRequest request, Callback done);
  /// Drops a request without calling back (false if it already ended).
  bool Cancel(uint64_t id);
  /// Moves every transfer along without blocking and calls back those that ended. The frame
  /// loop calls it; tools without a World may call it themselves.
  void Poll();
  /// Waits up to `timeoutMs` for network activity on a request in flight (test harnesses and
  /// tools only: the game never waits). Returns at once when nothing is in flight.
  void WaitForActivity(int timeoutMs);
  size_t inFlight() const { return _transfers.size(); }
  /// Requests started since creation (tests count them).
  uint64_t sentCount() const { return _nextId - 1; }

  void OnInputPhase() override { Poll(); }

 private:
  struct Transfer;
  void* _multi = nullptr;  // CURLM*, made with the first request
  std::vector<std::unique_ptr<Transfer>> _unsent;  // refused before sending (no libcurl): end at the next poll
  uint64_t _nextId = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> _transfers;
};

}  // namespace rr
