#include "leaderboard/LeaderboardServer.h"

#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <ctime>
#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "online/TextChecks.h"
#include "platform/base/JsonFile.h"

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

Json RowsJson(const std::vector<ScoreRow>& rows) {
  Json list = Json::array();
  for (const ScoreRow& r : rows) {
    Json row;
    row["UserId"] = r.userId;
    row["Username"] = r.username;
    row["IngameTime"] = r.timeMs;
    row["Rank"] = r.rank;
    if (r.pending) row["Verified"] = false;  // an extra field: the game's client reads what it knows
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

// `Content-Type` names `type`, whatever the case and parameters (a charset).
bool IsMediaType(const std::string& header, const char* type) {
  std::string given = rr::TextChecks::Trim(header.substr(0, header.find(';')));
  std::transform(given.begin(), given.end(), given.begin(), [](unsigned char c) { return std::tolower(c); });
  return given == type;
}

// The connection closes after this answer: what the client sent after the refusal is not read.
BadRequest Closing(httplib::Response& res, BadRequest b) {
  res.set_header("Connection", "close");
  GuardedHttpServer::CloseAfterThisRequest();
  return b;
}

// The body, read through the reader and refused (413) as soon as it passes the limit.
std::string ReadBody(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
                     size_t maxBytes = ServerLimits::MAX_BODY_BYTES) {
  const std::string tooLongMessage = "body must be at most " + std::to_string(maxBytes) + " bytes";
  if (req.has_header("Content-Length") && req.get_header_value<uint64_t>("Content-Length") > maxBytes)
    throw Closing(res, {413, tooLongMessage});
  std::string text;
  bool tooLong = false;
  const bool whole = reader([&](const char* data, size_t size) {
    if (text.size() + size > maxBytes) {
      tooLong = true;
      return false;
    }
    text.append(data, size);
    return true;
  });
  if (tooLong) throw Closing(res, {413, tooLongMessage});
  if (!whole) throw Closing(res, {400, "the body could not be read whole"});
  return text;
}

int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// An HTML form's fields (application/x-www-form-urlencoded); a field written twice is refused.
std::map<std::string, std::string> ReadForm(const std::string& body) {
  std::map<std::string, std::string> out;
  auto decode = [](std::string_view s) {
    std::string d;
    for (size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '+') {
        d += ' ';
      } else if (s[i] == '%') {
        const int hi = i + 2 < s.size() ? FromHex(s[i + 1]) : -1;
        const int lo = hi >= 0 ? FromHex(s[i + 2]) : -1;
        if (lo < 0) throw BadRequest{400, "the form has a bad %-escape"};
        d += static_cast<char>(hi * 16 + lo);
        i += 2;
      } else {
        d += s[i];
      }
    }
    return d;
  };
  std::string_view rest = body;
  while (!rest.empty()) {
    const size_t amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    const std::string key = decode(pair.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
    if (!out.emplace(key, value).second) throw BadRequest{400, "the field \"" + key + "\" is written twice"};
  }
  return out;
}

// The secret of `Authorization: Bearer SECRET` (the scheme in any case), or empty.
std::string BearerSecret(const httplib::Request& req) {
  const std::string h = req.get_header_value("Authorization");
  if (h.size() < 7) return {};
  std::string scheme = h.substr(0, 7);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "bearer ") return {};
  const std::string secret = rr::TextChecks::Trim(h.substr(7));
  const bool wellFormed = secret.size() >= ServerLimits::MIN_SECRET_CHARS &&
                          secret.size() <= ServerLimits::MAX_SECRET_CHARS &&
                          std::all_of(secret.begin(), secret.end(), [](unsigned char c) {
                            return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '+' ||
                                   c == '/' || c == '=';
                          });
  return wellFormed ? secret : std::string();
}

void RetryAfter(httplib::Response& res, int seconds, const std::string& what) {
  res.set_header("Retry-After", std::to_string(seconds));
  throw BadRequest{429, "too many " + what + "; try again in " + std::to_string(seconds) + " s"};
}

// The start of the request this thread is answering (for the request log).
thread_local std::chrono::steady_clock::time_point tRequestStart;

}  // namespace

std::map<int32_t, int32_t> OurTimeFloors() {
  // Level id -> ms: 60% of the level's fastest known win, rounded down to the second: a god run
  // with each attack module that fires by itself (tools/time_floors.sh remakes those), or the
  // solver's fastest plan where it is faster (the Baseball tutorial, 23.3 s), so that no honest
  // win is refused. The Dash and Ghost tutorials' god runs use their module (tests/data/god_inputs),
  // the fastest way through them we know; the map's training nodes 81–83 play those same
  // scenes and take their floors.
  return {{0, 30000},   {1, 41000},   {2, 50000},   {3, 55000},   {4, 37000},   {5, 38000},   {6, 42000},
          {7, 33000},   {8, 50000},   {9, 50000},   {10, 47000},  {11, 48000},  {12, 48000},  {13, 48000},
          {14, 48000},  {15, 49000},  {16, 48000},  {17, 48000},  {18, 48000},  {19, 62000},  {81, 12000},
          {82, 11000},  {83, 17000},  {101, 19000}, {102, 18000}, {103, 13000}, {104, 15000}, {105, 15000},
          {106, 12000}, {107, 11000}, {108, 17000}, {109, 18000}, {110, 20000}};
}

std::string HashSecret(const std::string& secret) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(secret.data(), secret.size(), digest, &size, EVP_sha256(), nullptr) != 1)
    throw StoreError("cannot hash a secret");
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < size; ++i) {
    out += HEX[digest[i] >> 4];
    out += HEX[digest[i] & 15];
  }
  return out;
}

std::string MakeSecret() {
  unsigned char bytes[32];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw StoreError("no random bytes for a secret");
  static constexpr char B64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (unsigned char b : bytes) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out += B64[(acc >> bits) & 63];
    }
  }
  if (bits > 0) out += B64[(acc << (6 - bits)) & 63];
  return out;
}

LeaderboardServer::Options LeaderboardServer::Unlimited(Options o) {
  o.requestsPerAddress = {};
  o.submissionsPerAddress = {};
  o.submissionsPerPlayer = {};
  return o;
}

LeaderboardServer::LeaderboardServer(ScoreStore& store, Options options)
    : _store(store),
      _options(std::move(options)),
      _requests(_options.requestsPerAddress),
      _submissionsByAddress(_options.submissionsPerAddress),
      _submissionsByPlayer(_options.submissionsPerPlayer) {
  GuardedHttpServer::Limits limits = _options.connections;
  limits.maxConnections = std::max(1, _options.threads);
  limits.maxPerAddress = std::min(limits.maxPerAddress, limits.maxConnections);
  _http = std::make_unique<GuardedHttpServer>(limits);
  _http->set_payload_max_length(ServerLimits::MAX_REPLAY_BODY_BYTES);  // each route reads to its own limit
  _http->set_tcp_nodelay(true);
  _http->set_keep_alive_max_count(ServerLimits::KEEP_ALIVE_REQUESTS);
  Routes();
}

// Destroying a std::thread that is still joinable would terminate the process, so the listener is
// joined first.
LeaderboardServer::~LeaderboardServer() { Stop(); }

void LeaderboardServer::Routes() {
  // Every handler goes through here: input errors become 400 with their message, storage
  // failures 503, anything else 500; none of them takes the service down.
  auto answer = [this](httplib::Response& res, const std::function<void()>& body) {
    try {
      body();
    } catch (const BadRequest& b) {
      res.status = b.status;
      res.set_content(b.message + "\n", "text/plain");
    } catch (const StoreError& e) {
      res.status = 503;
      res.set_content("storage unavailable\n", "text/plain");
      if (_options.log) _options.log(Timestamp() + " error " + e.what());
    }
  };
  auto proven = [this] { return _options.replays && _options.verifiedOnly; };
  auto guard = [answer](auto body) {
    return [answer, body](const httplib::Request& req, httplib::Response& res) {
      answer(res, [&] { body(req, res); });
    };
  };

  _http->Get(R"(/api/GetLeaderboard/([^/]+)/Top3)", guard([this, proven](const httplib::Request& req, httplib::Response& res) {
    const int32_t level = Level(req.matches[1]);
    Answer(res, RowsJson(proven() ? _options.replays->ProvenTop(level, 3) : _store.Top(level, 3)));
  }));
  _http->Get(R"(/api/GetLeaderboard/([^/]+)/TopN)", guard([this, proven](const httplib::Request& req, httplib::Response& res) {
    const int32_t level = Level(req.matches[1]);
    const int count = Count(req);
    Answer(res, RowsJson(proven() ? _options.replays->ProvenTop(level, count) : _store.Top(level, count)));
  }));
  _http->Get(R"(/api/GetLeaderboard/([^/]+))", guard([this, proven](const httplib::Request& req, httplib::Response& res) {
    const int32_t level = Level(req.matches[1]);
    const int count = Count(req);
    if (!req.has_param("userId")) throw BadRequest{400, "userId is missing"};
    const int32_t userId = AnyUserId(req.get_param_value("userId"));
    Answer(res, RowsJson(proven() ? _options.replays->ProvenAround(level, userId, count)
                                  : _store.Around(level, userId, count)));
  }));
  _http->Get(R"(/api/CheckUserExists/([^/]+)/([^/]+))",
             guard([this, proven](const httplib::Request& req, httplib::Response& res) {
               const int32_t level = Level(req.matches[1]);
               const int32_t userId = AnyUserId(req.matches[2]);
               Answer(res, (proven() ? _options.replays->ProvenExists(level, userId) : _store.Exists(level, userId)) ? 1 : 0);
             }));
  // Submissions stream their body through a reader, so that a body over the limit is refused as
  // soon as it passes it, however it is sent (with a length or in chunks).
  _http->Post("/api/SubmitScore",
              [this, answer](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                answer(res, [&] { SubmitScore(req, res, reader); });
              });
  // The same without a body at all (httplib routes those apart).
  _http->Post("/api/SubmitScore", guard([](const httplib::Request&, httplib::Response&) {
    throw BadRequest{400, "body must be a JSON object"};
  }));
  _http->Post("/api/SubmitReplay",
              [this, answer](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                answer(res, [&] { SubmitReplay(req, res, reader); });
              });
  _http->Post("/api/SubmitReplay", guard([](const httplib::Request&, httplib::Response&) {
    throw BadRequest{400, "body must be a JSON object"};
  }));
  // The game's telemetry form: one anonymous record per fight.
  _http->Post("/telemetry",
              [this, answer](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                answer(res, [&] { CollectTelemetry(req, res, reader); });
              });
  _http->Post("/telemetry", guard([](const httplib::Request&, httplib::Response&) {
    throw BadRequest{400, "the form is empty"};
  }));

  _http->set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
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
  _http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", "text/plain");
  });
  _http->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    tRequestStart = std::chrono::steady_clock::now();
    auto refuse = [&](int status, const std::string& message) {
      res.status = status;
      res.set_content(message + "\n", "text/plain");
      res.set_header("Connection", "close");
      GuardedHttpServer::CloseAfterThisRequest();
      return httplib::Server::HandlerResponse::Handled;
    };
    if (const int wait = _requests.Take(req.remote_addr)) {
      res.set_header("Retry-After", std::to_string(wait));
      return refuse(429, "too many requests; try again in " + std::to_string(wait) + " s");
    }
    // Only a submission has a body, and it is read through a bounded reader: any other request
    // with one is refused before httplib would read it whole.
    const bool hasBody = req.has_header("Transfer-Encoding") ||
                         (req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0");
    if (hasBody && !(req.method == "POST" && (req.path == "/api/SubmitScore" || req.path == "/api/SubmitReplay" ||
                                                req.path == "/telemetry")))
      return refuse(400, "this request takes no body");
    return httplib::Server::HandlerResponse::Unhandled;
  });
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
      for (char& ch : target)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
      _options.log(Timestamp() + " " + req.remote_addr + " " + req.method + " " + target + " " +
                   std::to_string(res.status) + " " + dur);
    });
  }
}

struct LeaderboardServer::Claim {
  Json body;
  int32_t userId = 0, timeMs = 0, level = 0;
  std::string username;
};

LeaderboardServer::Claim LeaderboardServer::ReadClaim(const httplib::Request& req, httplib::Response& res,
                                                      const httplib::ContentReader& reader, size_t maxBytes) {
  if (!IsMediaType(req.get_header_value("Content-Type"), "application/json"))
    throw Closing(res, {415, "Content-Type must be application/json"});
  if (const int wait = _submissionsByAddress.Take(req.remote_addr)) RetryAfter(res, wait, "submissions");
  const std::string text = ReadBody(req, res, reader, maxBytes);

  rr::JsonError error;
  std::optional<Json> parsed = rr::JsonFile::ParseOrdered(text, "body", &error);
  if (!parsed) {
    // The parser's own words for a lone \uD800..\uDFFF are about its grammar; say what it is.
    if (error.message.find("surrogate") != std::string::npos)
      error.message = "an unpaired surrogate escape (\\uD800..\\uDFFF without its other half) is not a character";
    throw BadRequest{400, "body is not valid JSON: " + error.Detail()};
  }
  const Json& body = *parsed;
  if (!body.is_object()) throw BadRequest{400, "body must be a JSON object"};
  const int32_t userId = Field(body, "UserId", 1, INT32_MAX);
  const int32_t time = Field(body, "IngameTime", ServerLimits::MIN_TIME_MS, ServerLimits::MAX_TIME_MS);
  const int32_t level = Field(body, "PartitionKey", 0, ServerLimits::MAX_LEVEL_ID);
  auto name = body.find("Username");
  if (name == body.end() || !name->is_string()) throw BadRequest{400, "Username must be a string"};
  const std::string username = rr::TextChecks::Trim(name->get<std::string>());
  if (username.empty() || username.size() > ServerLimits::MAX_NAME_BYTES)
    throw BadRequest{400, "Username must have 1.." + std::to_string(ServerLimits::MAX_NAME_BYTES) + " bytes"};
  if (!rr::TextChecks::IsCleanUtf8(username))
    throw BadRequest{400, "Username must be UTF-8 without control characters"};
  if (const std::string hidden = rr::TextChecks::InvisibleCharacter(username); !hidden.empty())
    throw BadRequest{400, "Username must not hold " + hidden};

  const auto floor = _options.timeFloorsMs.find(level);
  if (floor != _options.timeFloorsMs.end() && time < floor->second)
    throw BadRequest{422, "IngameTime " + std::to_string(time) + " ms is faster than level " +
                              std::to_string(level) + " can be won (" + std::to_string(floor->second) + " ms)"};

  const std::string secret = BearerSecret(req);
  if (secret.empty()) {
    res.set_header("WWW-Authenticate", "Bearer");
    throw BadRequest{401, "a submission needs Authorization: Bearer with the player's secret (" +
                              std::to_string(ServerLimits::MIN_SECRET_CHARS) + ".." +
                              std::to_string(ServerLimits::MAX_SECRET_CHARS) + " characters)"};
  }
  if (const int wait = _submissionsByPlayer.Take(std::to_string(userId))) RetryAfter(res, wait, "submissions");
  switch (_store.CheckSecret(userId, HashSecret(secret))) {
    case SecretCheck::Matches:
    case SecretCheck::FirstUse:
      break;
    case SecretCheck::Differs:
      throw BadRequest{403, "player " + std::to_string(userId) + " submits with another secret"};
    case SecretCheck::Unclaimed:
      throw BadRequest{403, "player " + std::to_string(userId) +
                                " has rows from before secrets; an operator must claim the id first"};
  }
  return {std::move(*parsed), userId, time, level, username};
}

void LeaderboardServer::SubmitScore(const httplib::Request& req, httplib::Response& res,
                                    const httplib::ContentReader& reader) {
  const Claim c = ReadClaim(req, res, reader, ServerLimits::MAX_BODY_BYTES);
  Answer(res, _store.Submit(c.level, c.userId, c.username, c.timeMs) ? 1 : 0);
}

void LeaderboardServer::SubmitReplay(const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
  if (!_options.replays) throw BadRequest{501, "this service does not verify replays"};
  const Claim c = ReadClaim(req, res, reader, ServerLimits::MAX_REPLAY_BODY_BYTES);
  auto text = [&](const char* key, size_t maxBytes) {
    auto it = c.body.find(key);
    if (it == c.body.end() || !it->is_string()) throw BadRequest{400, std::string(key) + " must be a string"};
    const std::string& v = it->get_ref<const std::string&>();
    if (v.empty() || v.size() > maxBytes)
      throw BadRequest{400, std::string(key) + " must have 1.." + std::to_string(maxBytes) + " bytes"};
    // The verifier reads the rest; here only what may go into the table: printable ASCII lines.
    if (!std::all_of(v.begin(), v.end(), [](unsigned char ch) { return ch == '\n' || (ch >= 0x20 && ch < 0x7F); }))
      throw BadRequest{400, std::string(key) + " must be printable ASCII"};
    return v;
  };
  ReplayJob job;
  job.level = c.level;
  job.userId = c.userId;
  job.username = c.username;
  job.timeMs = c.timeMs;
  job.version = text("Version", ServerLimits::MAX_VERSION_BYTES);
  job.recording = text("Recording", ServerLimits::MAX_RECORDING_BYTES);
  Answer(res, _options.replays->Enqueue(job));
}

void LeaderboardServer::CollectTelemetry(const httplib::Request& req, httplib::Response& res,
                                         const httplib::ContentReader& reader) {
  if (!IsMediaType(req.get_header_value("Content-Type"), "application/x-www-form-urlencoded"))
    throw Closing(res, {415, "Content-Type must be application/x-www-form-urlencoded"});
  if (const int wait = _submissionsByAddress.Take(req.remote_addr)) RetryAfter(res, wait, "records");
  const std::map<std::string, std::string> form = ReadForm(ReadBody(req, res, reader));
  auto number = [&](const char* key, const char* what, int64_t lo, int64_t hi) {
    auto it = form.find(key);
    if (it == form.end()) throw BadRequest{400, std::string(what) + " (" + key + ") is missing"};
    return ReadInt(it->second, what, lo, hi);
  };
  TelemetryRecord t;
  auto id = form.find("entry.1166999825");
  if (id == form.end()) throw BadRequest{400, "the installation id (entry.1166999825) is missing"};
  t.installation = id->second;
  if (t.installation.size() != 22 || !std::all_of(t.installation.begin(), t.installation.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '_';
      }))
    throw BadRequest{400, "the installation id must be 22 characters of base64url"};
  t.level = number("entry.828498808", "level id", 0, ServerLimits::MAX_LEVEL_ID);
  t.round = number("entry.214973640", "fight number", 0, INT32_MAX);
  t.bossKilled = number("entry.1426092653", "boss killed", 0, 1);
  t.damageDone = number("entry.1035159973", "damage done", 0, INT32_MAX);
  t.remainingHp = number("entry.136275367", "remaining health", 0, 1000);
  t.durationMs = number("entry.625005571", "fight duration", 0, ServerLimits::MAX_TIME_MS);
  t.abilityUses = number("entry.1431074532", "ability uses", 0, INT32_MAX);
  t.restarted = number("entry.30365257", "restarted", 0, 1);
  _store.AddTelemetry(t);
  Answer(res, 1);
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
