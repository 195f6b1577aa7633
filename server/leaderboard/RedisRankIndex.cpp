#include "leaderboard/RedisRankIndex.h"

#include <hiredis/hiredis.h>
#include <openssl/sha.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace rrlb {

namespace {

constexpr const char* kBuiltKey = "rr:indexed";
constexpr const char* kRebuildLockKey = "rr:rebuilding";
constexpr size_t PUT_BATCH_ROWS = 256;    // rows per script call when writing many
constexpr size_t PUT_PIPELINE_DEPTH = 16;  // script calls in flight on one connection

// The player's names for a list of board members ("seq:uid"), read in one HMGET.
constexpr const char* kNamesLua =
    "local function names(key, members)\n"
    "  if #members == 0 then return {} end\n"
    "  local ids = {}\n"
    "  for i = 1, #members do ids[i] = string.match(members[i], ':(%-?%d+)$') end\n"
    "  return redis.call('HMGET', key, unpack(ids))\n"
    "end\n"
    "local function split(flat)\n"
    "  local m, s = {}, {}\n"
    "  for i = 1, #flat, 2 do m[#m + 1] = flat[i]; s[#s + 1] = flat[i + 1] end\n"
    "  return m, s\n"
    "end\n";

// KEYS board, row, name; ARGV groups of (uid, member, time, name). A player's row only ever
// improves, so a copy replaces the indexed one when its time is lower, or the same with a newer
// member (seq). The seq alone does not order copies: PostgreSQL takes it before the row lock, so
// a better time can carry an older seq than the one it beat. The name follows the same rule and
// also comes from the same row (a rename).
constexpr const char* kPutLua =
    "for i = 1, #ARGV, 4 do\n"
    "  local uid, member, t = ARGV[i], ARGV[i + 1], tonumber(ARGV[i + 2])\n"
    "  local old = redis.call('HGET', KEYS[2], uid)\n"
    "  local oldTime = old and tonumber(redis.call('ZSCORE', KEYS[1], old))\n"
    "  local newer = not old or not oldTime or t < oldTime or (t == oldTime and old < member)\n"
    "  if newer then\n"
    "    if old then redis.call('ZREM', KEYS[1], old) end\n"
    "    redis.call('ZADD', KEYS[1], t, member)\n"
    "    redis.call('HSET', KEYS[2], uid, member)\n"
    "  end\n"
    "  if newer or old == member then redis.call('HSET', KEYS[3], uid, ARGV[i + 3]) end\n"
    "end\n"
    "return 1\n";

// KEYS board, name, built; ARGV count. Answers {members, scores, names}; nil while not built.
constexpr const char* kTopLua =
    "if redis.call('EXISTS', KEYS[3]) == 0 then return false end\n"
    "local m, s = split(redis.call('ZRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES'))\n"
    "return {m, s, names(KEYS[2], m)}\n";

// KEYS board, row, name, built; ARGV uid, count. Answers {first rank - 1, player's rank - 1,
// members, scores, names} for count - 1 rows either side, {} when the player has no row.
constexpr const char* kAroundLua =
    "if redis.call('EXISTS', KEYS[4]) == 0 then return false end\n"
    "local me = redis.call('HGET', KEYS[2], ARGV[1])\n"
    "if not me then return {} end\n"
    "local r = redis.call('ZRANK', KEYS[1], me)\n"
    "if not r then return {} end\n"
    "local n = tonumber(ARGV[2]) - 1\n"
    "local lo = math.max(0, r - n)\n"
    "local m, s = split(redis.call('ZRANGE', KEYS[1], lo, r + n, 'WITHSCORES'))\n"
    "return {lo, r, m, s, names(KEYS[3], m)}\n";

// KEYS row, built; ARGV uid. -1 while not built.
constexpr const char* kExistsLua =
    "if redis.call('EXISTS', KEYS[2]) == 0 then return -1 end\n"
    "return redis.call('HEXISTS', KEYS[1], ARGV[1])\n";

struct Script {
  std::string text, sha;
  explicit Script(std::string t) : text(std::move(t)) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    static constexpr char HEX[] = "0123456789abcdef";
    for (unsigned char d : digest) {
      sha += HEX[d >> 4];
      sha += HEX[d & 15];
    }
  }
};

const Script& PutScript() { static const Script s(kPutLua); return s; }
const Script& TopScript() { static const Script s(std::string(kNamesLua) + kTopLua); return s; }
const Script& AroundScript() { static const Script s(std::string(kNamesLua) + kAroundLua); return s; }
const Script& ExistsScript() { static const Script s(kExistsLua); return s; }

struct ReplyDeleter {
  void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string Key(int32_t level, const char* what) { return "rr:{" + std::to_string(level) + "}:" + what; }

std::string Member(int64_t seq, int32_t userId) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%019lld:%d", static_cast<long long>(seq), userId);
  return buf;
}

int64_t Integer(const redisReply* r) {
  if (r->type == REDIS_REPLY_INTEGER) return r->integer;
  int64_t v = 0;
  if (r->type == REDIS_REPLY_STRING) std::from_chars(r->str, r->str + r->len, v);
  return v;
}

std::string Text(const redisReply* r) {
  return r->type == REDIS_REPLY_STRING ? std::string(r->str, r->len) : std::string();
}

// Rows from the members, scores and names arrays of a script's answer; ranks from `firstRank`.
std::vector<ScoreRow> Rows(const redisReply* members, const redisReply* scores, const redisReply* names, int64_t firstRank) {
  std::vector<ScoreRow> out;
  const size_t n = std::min({members->elements, scores->elements, names->elements});
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    ScoreRow row;
    const std::string m = Text(members->element[i]);
    const size_t colon = m.find(':');
    if (colon != std::string::npos) std::from_chars(m.data() + colon + 1, m.data() + m.size(), row.userId);
    row.timeMs = static_cast<int32_t>(Integer(scores->element[i]));
    row.username = Text(names->element[i]);
    row.rank = static_cast<int32_t>(firstRank + static_cast<int64_t>(i));
    out.push_back(std::move(row));
  }
  return out;
}

bool IsArray(const redisReply* r, size_t elements) { return r->type == REDIS_REPLY_ARRAY && r->elements == elements; }

}  // namespace

struct RedisRankIndex::Connection {
  const RedisRankIndex* owner = nullptr;
  redisContext* ctx = nullptr;
  ~Connection() { Drop(); }

  void Drop() {
    if (ctx) redisFree(ctx);
    ctx = nullptr;
  }

  [[noreturn]] void Fail(const std::string& what) {
    const std::string reason = ctx && ctx->err ? std::string(ctx->errstr) : what;
    Drop();
    throw RedisDown("redis: " + reason);
  }

  void EnsureOpen() {
    if (ctx && !ctx->err) return;
    Drop();
    const timeval tv{RedisRankIndex::TIMEOUT_MS / 1000, (RedisRankIndex::TIMEOUT_MS % 1000) * 1000};
    ctx = redisConnectWithTimeout(owner->_host.c_str(), owner->_port, tv);
    if (!ctx) throw RedisDown("redis: out of memory");
    if (ctx->err) Fail("cannot connect");
    redisSetTimeout(ctx, tv);
    if (const char* password = std::getenv("REDISCLI_AUTH")) Run({"AUTH", password});
    if (owner->_db != 0) Run({"SELECT", std::to_string(owner->_db)});
    Run({"SCRIPT", "LOAD", PutScript().text});
  }

  void Append(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    std::vector<size_t> lens;
    for (const std::string& a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(ctx, static_cast<int>(argv.size()), argv.data(), lens.data()) != REDIS_OK)
      Fail("cannot send a command");
  }

  Reply Read() {
    void* raw = nullptr;
    if (redisGetReply(ctx, &raw) != REDIS_OK || !raw) Fail("no answer");
    Reply r(static_cast<redisReply*>(raw));
    if (r->type == REDIS_REPLY_ERROR) {
      const std::string message(r->str, r->len);
      if (message.rfind("NOSCRIPT", 0) == 0) return r;  // the caller loads the script
      Fail(message);
    }
    return r;
  }

  Reply Run(const std::vector<std::string>& args) {
    EnsureOpen();
    Append(args);
    Reply r = Read();
    if (r->type == REDIS_REPLY_ERROR) Fail(std::string(r->str, r->len));
    return r;
  }

  // A script by its hash, sent whole the first time this Redis has not seen it.
  static std::vector<std::string> Call(const std::string& how, const Script& s, const std::vector<std::string>& keys,
                                       const std::vector<std::string>& args) {
    std::vector<std::string> cmd{how, how == "EVALSHA" ? s.sha : s.text, std::to_string(keys.size())};
    cmd.insert(cmd.end(), keys.begin(), keys.end());
    cmd.insert(cmd.end(), args.begin(), args.end());
    return cmd;
  }

  Reply Eval(const Script& s, const std::vector<std::string>& keys, const std::vector<std::string>& args) {
    EnsureOpen();
    Append(Call("EVALSHA", s, keys, args));
    Reply r = Read();
    if (r->type != REDIS_REPLY_ERROR) return r;
    Append(Call("EVAL", s, keys, args));
    r = Read();
    if (r->type == REDIS_REPLY_ERROR) Fail(std::string(r->str, r->len));
    return r;
  }
};

RedisRankIndex::RedisRankIndex(const std::string& url, int connections) {
  const std::string scheme = "redis://";
  if (url.rfind(scheme, 0) != 0) throw std::invalid_argument("a Redis URL starts with redis://");
  std::string rest = url.substr(scheme.size());
  if (const size_t slash = rest.find('/'); slash != std::string::npos) {
    const std::string db = rest.substr(slash + 1);
    auto [p, ec] = std::from_chars(db.data(), db.data() + db.size(), _db);
    if (!db.empty() && (ec != std::errc() || p != db.data() + db.size() || _db < 0))
      throw std::invalid_argument("the Redis database must be a number");
    rest = rest.substr(0, slash);
  }
  if (rest.find('@') != std::string::npos)
    throw std::invalid_argument("give the Redis password through REDISCLI_AUTH, not in the URL");
  if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
    const std::string port = rest.substr(colon + 1);
    auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), _port);
    if (ec != std::errc() || p != port.data() + port.size() || _port < 1 || _port > 65535)
      throw std::invalid_argument("the Redis port must be 1..65535");
    rest = rest.substr(0, colon);
  }
  _host = rest.empty() ? "127.0.0.1" : rest;
  for (int i = 0; i < std::max(1, connections); ++i) {
    auto c = std::make_unique<Connection>();
    c->owner = this;
    _pool.Add(std::move(c));
  }
}

RedisRankIndex::~RedisRankIndex() = default;

void RedisRankIndex::Put(int32_t level, const std::vector<IndexRow>& rows) {
  if (rows.empty()) return;
  const std::vector<std::string> keys{Key(level, "board"), Key(level, "row"), Key(level, "name")};
  auto c = _pool.Acquire();
  c->EnsureOpen();
  // Batches of rows per script call, a few calls in flight: a rebuild is bounded by Redis, not
  // by round trips.
  std::vector<std::vector<std::string>> inFlight;
  auto drain = [&] {
    std::vector<const std::vector<std::string>*> unknown;  // NOSCRIPT: sent again once every answer is read
    for (const auto& args : inFlight)
      if (c->Read()->type == REDIS_REPLY_ERROR) unknown.push_back(&args);
    for (const auto* args : unknown) c->Eval(PutScript(), keys, *args);
    inFlight.clear();
  };
  for (size_t start = 0; start < rows.size(); start += PUT_BATCH_ROWS) {
    std::vector<std::string> args;
    for (size_t i = start; i < std::min(rows.size(), start + PUT_BATCH_ROWS); ++i) {
      const IndexRow& r = rows[i];
      args.push_back(std::to_string(r.userId));
      args.push_back(Member(r.seq, r.userId));
      args.push_back(std::to_string(r.timeMs));
      args.push_back(r.username);
    }
    c->Append(Connection::Call("EVALSHA", PutScript(), keys, args));
    inFlight.push_back(std::move(args));
    if (inFlight.size() >= PUT_PIPELINE_DEPTH) drain();
  }
  drain();
}

std::optional<std::vector<ScoreRow>> RedisRankIndex::Top(int32_t level, int count) {
  auto c = _pool.Acquire();
  Reply r = c->Eval(TopScript(), {Key(level, "board"), Key(level, "name"), kBuiltKey}, {std::to_string(count)});
  if (r->type == REDIS_REPLY_NIL) return std::nullopt;
  if (!IsArray(r.get(), 3)) c->Fail("unexpected answer to a top N");
  return Rows(r->element[0], r->element[1], r->element[2], 1);
}

std::optional<std::vector<ScoreRow>> RedisRankIndex::Around(int32_t level, int32_t userId, int count) {
  auto c = _pool.Acquire();
  Reply r = c->Eval(AroundScript(), {Key(level, "board"), Key(level, "row"), Key(level, "name"), kBuiltKey},
                    {std::to_string(userId), std::to_string(count)});
  if (r->type == REDIS_REPLY_NIL) return std::nullopt;
  if (IsArray(r.get(), 0)) return std::vector<ScoreRow>{};
  if (!IsArray(r.get(), 5)) c->Fail("unexpected answer to rows around a player");
  const int64_t first = Integer(r->element[0]), mine = Integer(r->element[1]);
  std::vector<ScoreRow> rows = Rows(r->element[2], r->element[3], r->element[4], first + 1);
  const size_t at = static_cast<size_t>(mine - first);
  if (at >= rows.size()) return std::vector<ScoreRow>{};
  std::vector<ScoreRow> above(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(at));
  std::reverse(above.begin(), above.end());
  std::vector<ScoreRow> below(rows.begin() + static_cast<std::ptrdiff_t>(at) + 1, rows.end());
  return AroundWindow(std::move(above), rows[at], std::move(below), count);
}

std::optional<bool> RedisRankIndex::Exists(int32_t level, int32_t userId) {
  auto c = _pool.Acquire();
  Reply r = c->Eval(ExistsScript(), {Key(level, "row"), kBuiltKey}, {std::to_string(userId)});
  const int64_t v = Integer(r.get());
  if (v < 0) return std::nullopt;
  return v == 1;
}

bool RedisRankIndex::Built() {
  auto c = _pool.Acquire();
  return Integer(c->Run({"EXISTS", kBuiltKey}).get()) == 1;
}

void RedisRankIndex::Clear() {
  auto c = _pool.Acquire();
  c->Run({"DEL", kBuiltKey});
  std::string cursor = "0";
  do {
    Reply r = c->Run({"SCAN", cursor, "MATCH", "rr:{*}:*", "COUNT", "1000"});
    if (!IsArray(r.get(), 2)) c->Fail("unexpected answer to SCAN");
    cursor = Text(r->element[0]);
    const redisReply* keys = r->element[1];
    if (keys->elements == 0) continue;
    std::vector<std::string> unlink{"UNLINK"};
    for (size_t i = 0; i < keys->elements; ++i) unlink.push_back(Text(keys->element[i]));
    c->Run(unlink);
  } while (cursor != "0");
}

void RedisRankIndex::MarkBuilt() {
  auto c = _pool.Acquire();
  c->Run({"SET", kBuiltKey, "1"});
}

bool RedisRankIndex::TryLockRebuild(int seconds) {
  auto c = _pool.Acquire();
  return c->Run({"SET", kRebuildLockKey, "1", "NX", "EX", std::to_string(seconds)})->type == REDIS_REPLY_STATUS;
}

void RedisRankIndex::UnlockRebuild() {
  auto c = _pool.Acquire();
  c->Run({"DEL", kRebuildLockKey});
}

void RedisRankIndex::KeepRebuildLock(int seconds) {
  auto c = _pool.Acquire();
  c->Run({"EXPIRE", kRebuildLockKey, std::to_string(seconds)});
}

bool RedisRankIndex::Ping() {
  try {
    auto c = _pool.Acquire();
    return c->Run({"PING"})->type == REDIS_REPLY_STATUS;
  } catch (const RedisDown&) {
    return false;
  }
}

}  // namespace rrlb
