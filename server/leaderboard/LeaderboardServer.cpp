/*
 * Turns HTTP requests into ScoreStore calls and their results into JSON. A request passes the
 * pre-routing hook, which notes its start time, then a guarded handler that reads and range-checks
 * each input, queries the store and wraps the result in an envelope; with a log sink set, the
 * post-routing hook then writes the log line. The readers reject bad input by throwing BadRequest,
 * so a handler reaches the store only with values in range. Routes are registered in the
 * constructor, before Start() or Run() binds the port, and Stop() ends either way of serving.
 */
#include "leaderboard/LeaderboardServer.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <ctime>
#include <exception>

#include <nlohmann/json.hpp>

#include "online/TextChecks.h"

namespace rrlb {

namespace {

using Json = nlohmann::ordered_json;

// A request that cannot be answered: status and the one-line message sent back.
struct BadRequest {
  int status;
  std::string message;
};

// Accepts the text only if from_chars consumes all of it: "12x", "+5", " 5" and the empty string
// fail, as does a number too large for int64. The cast at the end loses nothing because callers
// pass bounds that fit int32.
int32_t ReadInt(const std::string& text, const char* what, int64_t lo, int64_t hi) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
    throw BadRequest{400, std::string(what) + " must be a whole number in " + std::to_string(lo) + ".." +
                              std::to_string(hi)};
  return static_cast<int32_t>(v);
}

int32_t Level(const std::string& text) { return ReadInt(text, "level id", 0, ServerLimits::MAX_LEVEL_ID); }
// Reads take any int32, while a submission requires UserId to be at least 1; an id without a score
// just finds no row.
int32_t AnyUserId(const std::string& text) { return ReadInt(text, "userId", INT32_MIN, INT32_MAX); }
int Count(const httplib::Request& req) {
  if (!req.has_param("count")) throw BadRequest{400, "count is missing"};
  return ReadInt(req.get_param_value("count"), "count", 1, ServerLimits::MAX_COUNT);
}

// The ordered JSON type keeps the keys in the order they are set here. Value holds a list of rows
// for the leaderboard routes and a plain 1 or 0 for the other two.
Json Envelope(Json value) {
  Json j;
  j["ContentType"] = "application/json";
  j["SerializerSettings"] = "";
  j["StatusCode"] = 200;
  j["Value"] = std::move(value);
  return j;
}

void Answer(httplib::Response& res, Json value) {
  res.status = 200;
  res.set_content(Envelope(std::move(value)).dump(), "application/json");
}

// Starting from Json::array() makes an empty board come out as [] and not null.
Json RowsJson(const std::vector<ScoreRow>& rows) {
  Json list = Json::array();
  for (const ScoreRow& r : rows) {
    Json row;
    row["UserId"] = r.userId;
    row["Username"] = r.username;
    row["IngameTime"] = r.timeMs;
    row["Rank"] = r.rank;
    list.push_back(std::move(row));
  }
  return list;
}

// The body must already be known to be an object. Strings and fractions such as 1.5 are refused,
// not converted.
int32_t Field(const Json& body, const char* key, int64_t lo, int64_t hi) {
  auto it = body.find(key);
  if (it == body.end()) throw BadRequest{400, std::string(key) + " is missing"};
  if (!it->is_number_integer()) throw BadRequest{400, std::string(key) + " must be a whole number"};
  // Unsigned values above INT64_MAX are clamped so that the range check refuses them. A plain
  // conversion would wrap: 18446744073709551615 would become -1 and pass wherever lo allows it.
  const int64_t v = it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX ? INT64_MAX : it->get<int64_t>();
  if (v < lo || v > hi)
    throw BadRequest{400, std::string(key) + " must be in " + std::to_string(lo) + ".." + std::to_string(hi)};
  return static_cast<int32_t>(v);
}

// UTC time with milliseconds: 1500 ms after the epoch gives 1970-01-01T00:00:01.500Z. Request
// threads call this at the same time, hence gmtime_r with a local tm and not gmtime with its
// shared buffer.
std::string Timestamp() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

constexpr int START_WAIT_POLLS = 5000;  // 1 ms each: how long Start() waits for the listener

// The start of the request this thread is answering (for the request log).
thread_local std::chrono::steady_clock::time_point tRequestStart;

}  // namespace

LeaderboardServer::LeaderboardServer(ScoreStore& store, Options options)
    : _store(store), _options(std::move(options)), _http(std::make_unique<httplib::Server>()) {
  const int threads = std::max(1, _options.threads);
  // The factory runs later, when listening begins, so it captures the count by value. httplib
  // takes ownership of the returned pool.
  _http->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  _http->set_payload_max_length(ServerLimits::MAX_BODY_BYTES);
  _http->set_read_timeout(_options.readTimeoutSeconds, 0);
  _http->set_write_timeout(_options.readTimeoutSeconds, 0);
  // httplib closes a connection after this many requests; a high count lets a client keep reusing
  // one.
  _http->set_keep_alive_max_count(100000);
  _http->set_tcp_nodelay(true);
  Routes();
}

// Destroying a std::thread that is still joinable would terminate the process, so the listener is
// joined first.
LeaderboardServer::~LeaderboardServer() { Stop(); }

// The patterns must match the whole path and [^/]+ cannot cross a slash, so
// /api/GetLeaderboard/7/Top3 never falls into the plain leaderboard route.
void LeaderboardServer::Routes() {
  // Every handler goes through here: input errors become 400 with their message, storage
  // failures 503, anything else 500; none of them takes the service down.
  auto guard = [this](auto body) {
    // The wrapper keeps its own copy of the handler, since it outlives this function. Exceptions
    // not caught here travel on to the exception handler set below.
    return [this, body](const httplib::Request& req, httplib::Response& res) {
      try {
        body(req, res);
      } catch (const BadRequest& b) {
        res.status = b.status;
        res.set_content(b.message + "\n", "text/plain");
      } catch (const StoreError& e) {
        // The client gets a fixed text; the database's own message goes only to the log.
        res.status = 503;
        res.set_content("storage unavailable\n", "text/plain");
        if (_options.log) _options.log(Timestamp() + " error " + e.what());
      }
    };
  };

  _http->Get(R"(/api/GetLeaderboard/([^/]+)/Top3)", guard([this](const httplib::Request& req, httplib::Response& res) {
    Answer(res, RowsJson(_store.Top(Level(req.matches[1]), 3)));
  }));
  _http->Get(R"(/api/GetLeaderboard/([^/]+)/TopN)", guard([this](const httplib::Request& req, httplib::Response& res) {
    const int32_t level = Level(req.matches[1]);
    Answer(res, RowsJson(_store.Top(level, Count(req))));
  }));
  _http->Get(R"(/api/GetLeaderboard/([^/]+))", guard([this](const httplib::Request& req, httplib::Response& res) {
    const int32_t level = Level(req.matches[1]);
    const int count = Count(req);
    if (!req.has_param("userId")) throw BadRequest{400, "userId is missing"};
    Answer(res, RowsJson(_store.Around(level, AnyUserId(req.get_param_value("userId")), count)));
  }));
  _http->Get(R"(/api/CheckUserExists/([^/]+)/([^/]+))",
             guard([this](const httplib::Request& req, httplib::Response& res) {
               const int32_t level = Level(req.matches[1]);
               Answer(res, _store.Exists(level, AnyUserId(req.matches[2])) ? 1 : 0);
             }));
  _http->Post("/api/SubmitScore", guard([this](const httplib::Request& req, httplib::Response& res) {
    const std::string type = req.get_header_value("Content-Type");
    // A prefix test, so that "application/json; charset=utf-8" passes too.
    if (type.rfind("application/json", 0) != 0) throw BadRequest{415, "Content-Type must be application/json"};
    // With exceptions off, malformed JSON yields a discarded value, which the next line turns into
    // a 400 where a parse exception would have ended as a 500.
    Json body = Json::parse(req.body, nullptr, /*allow_exceptions=*/false);
    if (body.is_discarded() || !body.is_object()) throw BadRequest{400, "body must be a JSON object"};
    const int32_t userId = Field(body, "UserId", 1, INT32_MAX);
    const int32_t time = Field(body, "IngameTime", ServerLimits::MIN_TIME_MS, ServerLimits::MAX_TIME_MS);
    const int32_t level = Field(body, "PartitionKey", 0, ServerLimits::MAX_LEVEL_ID);
    auto name = body.find("Username");
    if (name == body.end() || !name->is_string()) throw BadRequest{400, "Username must be a string"};
    // Trimmed before it is measured, so the limit applies to what gets stored. size() counts
    // bytes, not characters: "é" in UTF-8 uses two of them.
    const std::string username = rr::TextChecks::Trim(name->get<std::string>());
    if (username.empty() || username.size() > ServerLimits::MAX_NAME_BYTES)
      throw BadRequest{400, "Username must have 1.." + std::to_string(ServerLimits::MAX_NAME_BYTES) + " bytes"};
    if (!rr::TextChecks::IsCleanUtf8(username))
      throw BadRequest{400, "Username must be UTF-8 without control characters"};
    Answer(res, _store.Submit(level, userId, username, time) ? 1 : 0);
  }));

  _http->set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
    // An exception_ptr can only be inspected by throwing it again; whatever is not a
    // std::exception stays "unknown".
    try {
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    res.status = 500;
    res.set_content("internal error\n", "text/plain");
    if (_options.log) _options.log(Timestamp() + " error " + what);
  });
  // Fills in error answers that have no text yet, such as "404" for a path without a route;
  // messages set by the guard are kept.
  _http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", "text/plain");
  });
  // Unhandled lets routing go on. The thread-local start time works because the same thread later
  // runs the post-routing hook for this request.
  _http->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    tRequestStart = std::chrono::steady_clock::now();
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // The sink is called from the request threads, possibly several at once, so it must cope with
  // concurrent calls.
  if (_options.log) {
    // Logged just before the answer is written (not after, as set_logger would): whoever got
    // the answer can rely on its line being there.
    _http->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tRequestStart).count();
      char dur[32];
      std::snprintf(dur, sizeof dur, "%.2fms", ms);
      // The target as sent, cut short: a log line stays one short line whatever comes in.
      std::string target = req.target.substr(0, 200);
      // The cast matters where char is signed: bytes from 0x80 up would be negative, count as
      // below 0x20 and be replaced.
      for (char& ch : target)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
      _options.log(Timestamp() + " " + req.remote_addr + " " + req.method + " " + target + " " +
                   std::to_string(res.status) + " " + dur);
    });
  }
}

// Binding happens on the caller's thread, so a failure can be returned directly and port() holds
// the real port, even for port 0, before the listener starts.
bool LeaderboardServer::Start(const std::string& host, int port) {
  _port = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
  if (_port <= 0) return false;
  _thread = std::thread([this] { _http->listen_after_bind(); });
  // Stop() only reaches a server that is already listening: wait for it to begin.
  for (int i = 0; i < START_WAIT_POLLS && !_http->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Also false when the listener did not come up within the polling time.
  return _http->is_running();
}

// Blocks the caller, so Stop() has to come from another thread.
bool LeaderboardServer::Run(const std::string& host, int port) {
  _port = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
  if (_port <= 0) return false;
  return _http->listen_after_bind();
}

// stop() must come before join(), which would otherwise wait for a listener that never ends. After
// Run() there is no thread to join.
void LeaderboardServer::Stop() {
  _http->stop();
  if (_thread.joinable()) _thread.join();
}

}  // namespace rrlb
