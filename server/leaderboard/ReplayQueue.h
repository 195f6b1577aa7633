// ReplayQueue: the proven times, on PostgreSQL. It owns two tables: `replay_jobs`, one row per
// submitted recording (its claim, the recording, and its state: queued, then proven, refused or
// unverifiable with a reason), and `proven_scores`, the board of times whose replay won in the
// claimed time (one best per player and level, ranked as `scores` is). The queue is the
// database's, not a process's: a verifier takes a job with SELECT ... FOR UPDATE SKIP LOCKED
// inside a transaction it holds while the replay runs, so any number of verifiers on any
// machines share the work, no two take the same job, and a verifier that dies leaves its job
// (its transaction rolls back) to the next.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "leaderboard/ConnectionPool.h"
#include "leaderboard/ScoreStore.h"

namespace rrlb {

struct ReplayJob {
  int64_t id = 0;
  int32_t level = 0;
  int32_t userId = 0;
  std::string username;
  int32_t timeMs = 0;     // the time the player claims
  std::string version;    // the game's version as the submission names it
  std::string recording;  // the recording's text
};

struct ReplayVerdict {
  enum class State { Proven, Refused, Unverifiable };
  State state = State::Refused;
  std::string reason;  // why it was refused or cannot be verified; "" when proven
};

const char* StateName(ReplayVerdict::State state);

class ReplayQueue {
 public:
  /// Connects `connections` times to `url` and creates the tables if they are missing. Throws
  /// StoreError.
  ReplayQueue(const std::string& url, int connections);
  ~ReplayQueue();

  /// Queues a recording for verification; its job id.
  int64_t Enqueue(const ReplayJob& job);
  /// Takes the oldest queued job no other verifier holds and hands it to `verify` while holding
  /// it, then keeps the verdict (a proven time goes on the proven board). False when no job was
  /// free. When `verify` throws, the job goes back to the queue and the exception goes on.
  bool TakeOne(const std::function<ReplayVerdict(const ReplayJob&)>& verify);
  /// A job's state ("queued", "proven", "refused", "unverifiable") and reason; nullopt if none.
  std::optional<std::pair<std::string, std::string>> State(int64_t id);

  // The proven board, ranked as ScoreStore ranks.
  std::vector<ScoreRow> ProvenTop(int32_t level, int count);
  /// The rows around the player; while a better time of the player's waits in the queue, that
  /// time stands in for the player's row (`pending`), among the proven rows around it.
  std::vector<ScoreRow> ProvenAround(int32_t level, int32_t userId, int count);
  bool ProvenExists(int32_t level, int32_t userId);
  int64_t ProvenCount(int32_t level);

  struct Connection;

 private:
  ConnectionPool<Connection> _pool;
};

}  // namespace rrlb
