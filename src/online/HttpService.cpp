#include "online/HttpService.h"

#include "online/CurlLibrary.h"

#include <cassert>
#include <exception>

#include "platform/base/Log.h"

namespace rr {

namespace {
constexpr long CONNECTIONS_PER_HOST = 8;  // parallel connections to one service
}  // namespace

struct HttpService::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string requestBody;
  std::string responseBody;
  bool tooLarge = false;   // the answer went over MAX_BODY_BYTES
  bool failed = false;     // ended without an HTTP answer
  std::string failure;     // why
  Callback done;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (const CurlLibrary* curl = easy || headers ? CurlLibrary::Get() : nullptr) {
      if (easy) curl->easy_cleanup(easy);
      if (headers) curl->slist_free_all(headers);
    }
  }

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    // Checked before appending, so the stored body never exceeds 1048576 bytes; a block that would
    // cross the limit is dropped whole.
    if (t->responseBody.size() + n > MAX_BODY_BYTES) {
      t->tooLarge = true;
      return 0;  // makes curl end the transfer with a write error
    }
    t->responseBody.append(data, n);
    return n;
  }
};

// libcurl and the multi handle come with the first request (CurlLibrary.h says why).
HttpService::HttpService() = default;

HttpService::~HttpService() {
  const CurlLibrary* curl = CurlLibrary::Get();
  for (auto& [id, t] : _transfers) curl->multi_remove_handle(static_cast<CURLM*>(_multi), t->easy);
  _transfers.clear();
  _unsent.clear();
  if (_multi) curl->multi_cleanup(static_cast<CURLM*>(_multi));
}

uint64_t HttpService::Send(HttpRequest request, Callback done) {
  auto t = std::make_unique<Transfer>();
  t->id = _nextId++;
  t->done = std::move(done);
  std::string why;
  const CurlLibrary* curl = CurlLibrary::Get(&why);
  if (curl && !_multi) {
    _multi = curl->multi_init();
    assert(_multi && "curl_multi_init failed");
    curl->multi_setopt(static_cast<CURLM*>(_multi), CURLMOPT_MAX_HOST_CONNECTIONS, CONNECTIONS_PER_HOST);
  }
  if (!curl) {
    // No library: the request ends at the next poll, as one that found no service.
    t->failed = true;
    t->failure = why;
    uint64_t id = t->id;
    _unsent.push_back(std::move(t));
    return id;
  }
  t->easy = curl->easy_init();
  assert(t->easy && "curl_easy_init failed");
  CURL* e = t->easy;
  auto setopt = curl->easy_setopt;
  auto append = curl->slist_append;
  const long timeoutMs = static_cast<long>(request.timeoutSeconds > 0 ? request.timeoutSeconds : 1) * 1000;
  setopt(e, CURLOPT_URL, request.url.c_str());
  setopt(e, CURLOPT_PRIVATE, t.get());
  setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  setopt(e, CURLOPT_WRITEDATA, t.get());
  setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  setopt(e, CURLOPT_NOSIGNAL, 1L);
  setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
  setopt(e, CURLOPT_USERAGENT, "rimrider");
  // A small body needs no "Expect: 100-continue" round trip.
  t->headers = append(t->headers, "Expect:");
  for (const std::string& h : request.headers) t->headers = append(t->headers, h.c_str());
  setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (request.method == "POST") {
    t->requestBody = std::move(request.body);
    setopt(e, CURLOPT_POST, 1L);
    setopt(e, CURLOPT_POSTFIELDS, t->requestBody.c_str());
    setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
  } else {
    assert(request.method == "GET" && "HttpService speaks GET and POST");
  }
  uint64_t id = t->id;
  curl->multi_add_handle(static_cast<CURLM*>(_multi), e);
  _transfers.emplace(id, std::move(t));
  return id;
}

bool HttpService::Cancel(uint64_t id) {
  if (std::erase_if(_unsent, [id](const std::unique_ptr<Transfer>& t) { return t->id == id; }) > 0) return true;
  auto it = _transfers.find(id);
  if (it == _transfers.end()) return false;
  CurlLibrary::Get()->multi_remove_handle(static_cast<CURLM*>(_multi), it->second->easy);
  _transfers.erase(it);
  return true;
}

void HttpService::Poll() {
  if (_transfers.empty() && _unsent.empty()) return;
  // Collect first, call back after: a callback may start or cancel requests.
  std::vector<std::unique_ptr<Transfer>> ended = std::move(_unsent);
  _unsent.clear();
  const CurlLibrary* curl = _transfers.empty() ? nullptr : CurlLibrary::Get();
  if (curl) {
    CURLM* multi = static_cast<CURLM*>(_multi);
    int running = 0;
    curl->multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* m = curl->multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl->easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      CURLcode code = m->data.result;
      curl->multi_remove_handle(multi, m->easy_handle);
      auto it = _transfers.find(t->id);
      assert(it != _transfers.end());
      std::unique_ptr<Transfer> owned = std::move(it->second);
      _transfers.erase(it);
      // Keep the result with the transfer: the message is gone after the next read.
      if (code != CURLE_OK) {
        owned->failed = true;
        owned->failure = owned->tooLarge || code == CURLE_FILESIZE_EXCEEDED
                             ? "answer larger than " + std::to_string(MAX_BODY_BYTES) + " bytes"
                         : owned->errorText[0] ? std::string(owned->errorText)
                                               : std::string(curl->easy_strerror(code));
      }
      ended.push_back(std::move(owned));
    }
  }
  for (auto& t : ended) {
    HttpResponse r;
    if (t->failed) {
      r.connectionError = true;
      r.error = std::move(t->failure);
    } else {
      CurlLibrary::Get()->easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
      r.body = std::move(t->responseBody);
    }
    if (!t->done) continue;
    try {
      t->done(r);
    } catch (const std::exception& e) {
      Log::Error(e.what());
    }
  }
}

void HttpService::WaitForActivity(int timeoutMs) {
  if (_transfers.empty()) return;
  CurlLibrary::Get()->multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, timeoutMs, nullptr);
}

}  // namespace rr
