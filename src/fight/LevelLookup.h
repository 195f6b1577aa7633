// The level table: for each level number, the scene that holds it and the time thresholds of
// its ranks, and the mood of its fight music.
//
// The rows are authored in assets/levels/level_table.json (see docs/levels.md) and checked when
// the table is loaded. Lookups take the first row with the wanted id. Ranks are numbers from
// 1 (best, shown "S") to 5 (worst, "D"); turning them into letters belongs to the player data.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

/// The longest fight times (seconds) that still earn each rank; a time equal to a threshold earns it.
struct ScoreStruct {
  float sRank = 0;
  float aRank = 0;
  float bRank = 0;
  float cRank = 0;
};

/// The fight music of a level: a mood, each with its own track.
enum class MusicMood { Calm, Tense, Fierce };

/// The mood a row without one (or with an unknown one) gets.
inline constexpr MusicMood kDefaultMusicMood = MusicMood::Tense;
/// The mood's name in the table ("calm", "tense", "fierce").
const char* MusicMoodName(MusicMood mood);
/// The music player's track of a mood ("FightCalm", "FightTense", "FightFierce").
const char* MusicMoodTrack(MusicMood mood);

/// One row of the level table.
struct LevelInfo {
  int levelId = 0;        // 0 is the tutorial
  std::string sceneName;  // the level's scene, e.g. "m_Level_1"
  ScoreStruct score;
  MusicMood musicMood = kDefaultMusicMood;  // the fight's music
};

/// Raised by GetScene for an id with no row.
class LevelNotFound : public std::runtime_error {
 public:
  LevelNotFound() : std::runtime_error("Level not found") {}
};

class LevelLookup {
 public:
  /// Where the game's table lives, relative to the assets folder.
  static constexpr std::string_view TABLE_ASSET = "levels/level_table.json";
  /// Rank numbers.
  static constexpr int RANK_S = 1;
  static constexpr int RANK_D = 5;

  std::vector<LevelInfo> levelDict;  // rows in authored order

  /// The scene of level `id`; throws LevelNotFound when the table has no such row.
  const std::string& GetScene(int id) const;
  /// Rank 1..5 of a winning time of `timeElapsed` seconds on level `id`: 1 if ≤ sRank, 2 if ≤ aRank,
  /// 3 if ≤ bRank, 4 if ≤ cRank, else 5. An unknown id logs "Level not found" and answers 5.
  int GetRank(int id, float timeElapsed) const;

  /// The fight track of level `id`; the default mood's for an id with no row.
  const char* MusicTrack(int id) const;
  /// The first row of `id`, or null.
  const LevelInfo* Find(int id) const;
  /// Number of distinct level ids in the table (the tutorial included).
  int LevelCount() const;
  /// The largest level id in the table, -1 when it is empty.
  int MaxLevelId() const;

  /// Reads and checks a table from JSON text; `file` names it in messages. On failure returns
  /// nullopt and fills `error` ("level_table.json: row 2, key "score.aRank": ...").
  static std::optional<LevelLookup> Parse(std::string_view text, const std::string& file, std::string* error = nullptr);
  static std::optional<LevelLookup> Load(const std::string& path, std::string* error = nullptr);

  /// The game's table, loaded from TABLE_ASSET on first use. A table that fails to load logs
  /// the error and leaves the game with an empty table (every lookup then reports "Level not found").
  static const LevelLookup& Default();
  /// Replaces the game's table (tests, tools).
  static void SetDefault(LevelLookup table);
};

}  // namespace rr
