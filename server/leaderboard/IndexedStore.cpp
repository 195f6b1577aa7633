#include "leaderboard/IndexedStore.h"

namespace rrlb {

IndexedStore::IndexedStore(PostgresStore& truth, RedisRankIndex& index, LogSink log)
    : _truth(truth), _index(index), _log(std::move(log)) {}

IndexedStore::~IndexedStore() {
  {
    std::lock_guard lock(_m);
    _stopping = true;
  }
  _wake.notify_all();
  if (_upkeep.joinable()) _upkeep.join();
}

bool IndexedStore::Submit(int32_t level, int32_t userId, const std::string& username, int32_t timeMs) {
  const bool improved = _truth.Submit(level, userId, username, timeMs);
  Copy(level, userId);
  return improved;
}

void IndexedStore::Copy(int32_t level, int32_t userId) {
  if (_down) return Missed(level, userId);
  try {
    if (std::optional<IndexRow> row = _truth.Row(level, userId)) _index.Put(level, {*row});
  } catch (const RedisDown& e) {
    Missed(level, userId);
    Lost(e.what());
  } catch (const StoreError&) {
    Missed(level, userId);  // the submission is kept; the copy waits for the next round
  }
}

void IndexedStore::Missed(int32_t level, int32_t userId) {
  _ready = false;
  try {
    _truth.MarkUnindexed(level, userId);
  } catch (const StoreError&) {
    _rebuildNeeded = true;  // nowhere to keep the mark: the next round rebuilds the whole index
  }
}

void IndexedStore::Lost(const std::string& why) {
  std::lock_guard lock(_m);
  _ready = false;
  _down = true;
  if (_outageLogged) return;
  _outageLogged = true;
  if (_log) _log(why + "; answering from PostgreSQL until Redis is back");
}

std::vector<ScoreRow> IndexedStore::Top(int32_t level, int count) {
  if (_ready) {
    try {
      if (auto rows = _index.Top(level, count)) return *rows;
      _ready = false;  // the index is being rebuilt
    } catch (const RedisDown& e) {
      Lost(e.what());
    }
  }
  return _truth.Top(level, count);
}

std::vector<ScoreRow> IndexedStore::Around(int32_t level, int32_t userId, int count) {
  if (_ready) {
    try {
      if (auto rows = _index.Around(level, userId, count)) return *rows;
      _ready = false;
    } catch (const RedisDown& e) {
      Lost(e.what());
    }
  }
  return _truth.Around(level, userId, count);
}

bool IndexedStore::Exists(int32_t level, int32_t userId) {
  if (_ready) {
    try {
      if (auto found = _index.Exists(level, userId)) return *found;
      _ready = false;
    } catch (const RedisDown& e) {
      Lost(e.what());
    }
  }
  return _truth.Exists(level, userId);
}

SecretCheck IndexedStore::CheckSecret(int32_t userId, const std::string& secretHash) {
  return _truth.CheckSecret(userId, secretHash);
}
void IndexedStore::AttachSecret(int32_t userId, const std::string& secretHash) { _truth.AttachSecret(userId, secretHash); }
void IndexedStore::AddTelemetry(const TelemetryRecord& record) { _truth.AddTelemetry(record); }
TelemetrySummary IndexedStore::SummarizeTelemetry(int32_t level) { return _truth.SummarizeTelemetry(level); }
int64_t IndexedStore::PlayerCount(int32_t level) { return _truth.PlayerCount(level); }

int64_t IndexedStore::RebuildRows() {
  // Cleared first, then filled from pages read one after another: a row committed before the
  // clear is in a page; one committed later is copied by the process that took it, and the
  // newer seq wins whichever lands first.
  _index.Clear();
  int64_t rows = 0;
  for (int32_t level : _truth.Levels()) {
    int32_t afterTime = INT32_MIN;
    int64_t afterSeq = INT64_MIN;
    for (;;) {
      std::vector<IndexRow> page = _truth.Page(level, afterTime, afterSeq, REBUILD_PAGE_ROWS);
      if (page.empty()) break;
      _index.Put(level, page);
      _index.KeepRebuildLock(REBUILD_LOCK_SECONDS);
      rows += static_cast<int64_t>(page.size());
      afterTime = page.back().timeMs;
      afterSeq = page.back().seq;
      if (page.size() < static_cast<size_t>(REBUILD_PAGE_ROWS)) break;
    }
  }
  _index.MarkBuilt();
  return rows;
}

int64_t IndexedStore::Rebuild() {
  if (!_index.TryLockRebuild(REBUILD_LOCK_SECONDS)) throw RedisDown("redis: another process is rebuilding the index");
  _ready = false;
  try {
    const int64_t rows = RebuildRows();
    _index.UnlockRebuild();
    return rows;
  } catch (...) {
    try {
      _index.UnlockRebuild();
    } catch (const RedisDown&) {
    }
    throw;
  }
}

int64_t IndexedStore::ReplayMissed() {
  int64_t replayed = 0;
  for (;;) {
    const int n = _truth.ReplayUnindexed([this](int32_t level, const std::vector<IndexRow>& rows) { _index.Put(level, rows); },
                                         REPLAY_BATCH_ROWS);
    replayed += n;
    if (n < REPLAY_BATCH_ROWS) return replayed;
  }
}

bool IndexedStore::CatchUp() {
  std::lock_guard one(_catchUp);
  if (!_index.Ping()) {
    if (!_down) Lost("redis: no answer to PING");
    return false;
  }
  try {
    if (_truth.AnyUnindexed()) _ready = false;  // copies missed here or by another process
    _down = false;  // copies go to Redis again from here; what was missed before is replayed below
    std::string done;
    if (_rebuildNeeded || !_index.Built()) {
      if (!_index.TryLockRebuild(REBUILD_LOCK_SECONDS)) return false;  // another process is rebuilding
      bool asked = false;
      try {
        asked = _rebuildNeeded.exchange(false);
        // Another process may have finished a rebuild between the check and the lock.
        if (asked || !_index.Built())
          done = "index rebuilt from PostgreSQL (" + std::to_string(RebuildRows()) + " rows)";
      } catch (...) {
        if (asked) _rebuildNeeded = true;
        _index.UnlockRebuild();
        throw;
      }
      _index.UnlockRebuild();
    }
    if (const int64_t replayed = ReplayMissed(); replayed > 0)
      done += (done.empty() ? "" : "; ") + ("index caught up (" + std::to_string(replayed) + " rows replayed)");
    if (_truth.AnyUnindexed()) return false;  // another process is replaying what it took
    std::lock_guard lock(_m);
    if (_down) return false;  // failed again meanwhile: next round
    const bool wasOut = _outageLogged || !_ready;
    _ready = true;
    _outageLogged = false;
    if (_log && wasOut && !done.empty()) _log("redis: answering ranks; " + done);
    return true;
  } catch (const RedisDown& e) {
    Lost(e.what());
    return false;
  } catch (const StoreError& e) {
    if (_log) _log(std::string("redis: catching up failed: ") + e.what());
    return false;
  }
}

void IndexedStore::StartUpkeep(std::chrono::milliseconds period) {
  _upkeep = std::thread([this, period] {
    std::unique_lock lock(_m);
    while (!_stopping) {
      lock.unlock();
      CatchUp();
      lock.lock();
      _wake.wait_for(lock, period, [&] { return _stopping; });
    }
  });
}

}  // namespace rrlb
