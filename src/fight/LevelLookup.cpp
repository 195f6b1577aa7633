#include "fight/LevelLookup.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/base/Files.h"
#include "platform/base/JsonFile.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace rr {

using nlohmann::json;

// The pointer leads into levelDict, so it is valid only while the table lives and its rows are not
// added to, removed or moved.
const LevelInfo* LevelLookup::Find(int id) const {
  for (const LevelInfo& row : levelDict)
    if (row.levelId == id) return &row;
  return nullptr;
}

const std::string& LevelLookup::GetScene(int id) const {
  const LevelInfo* row = Find(id);
  if (!row) throw LevelNotFound();
  return row->sceneName;
}

int LevelLookup::GetRank(int id, float timeElapsed) const {
  const LevelInfo* row = Find(id);
  if (!row) {
    Log::Error("Level not found");
    return RANK_D;
  }
  // With sRank 60 and aRank 90, a time of 60 gives 1 and 60.5 gives 2. The checks must run from
  // best to worst, as a fast time meets the later limits too.
  const ScoreStruct& s = row->score;
  if (timeElapsed <= s.sRank) return 1;
  if (timeElapsed <= s.aRank) return 2;
  if (timeElapsed <= s.bRank) return 3;
  if (timeElapsed <= s.cRank) return 4;
  return 5;
}

int LevelLookup::LevelCount() const {
  // Parse keeps rows with a repeated id, so ids 0, 1, 1 count as two levels.
  std::set<int> ids;
  for (const LevelInfo& row : levelDict) ids.insert(row.levelId);
  return static_cast<int>(ids.size());
}

int LevelLookup::MaxLevelId() const {
  int best = -1;
  for (const LevelInfo& row : levelDict) best = std::max(best, row.levelId);
  return best;
}

namespace {
struct MoodRow {
  MusicMood mood;
  const char* name;   // in the table
  const char* track;  // of the music player
};
constexpr MoodRow kMoods[] = {{MusicMood::Calm, "calm", "FightCalm"},
                              {MusicMood::Tense, "tense", "FightTense"},
                              {MusicMood::Fierce, "fierce", "FightFierce"}};
const MoodRow& RowOf(MusicMood mood) {
  for (const MoodRow& r : kMoods)
    if (r.mood == mood) return r;
  return kMoods[1];
}
}  // namespace

const char* MusicMoodName(MusicMood mood) { return RowOf(mood).name; }
const char* MusicMoodTrack(MusicMood mood) { return RowOf(mood).track; }

const char* LevelLookup::MusicTrack(int id) const {
  const LevelInfo* row = Find(id);
  return MusicMoodTrack(row ? row->musicMood : kDefaultMusicMood);
}

std::optional<LevelLookup> LevelLookup::Parse(std::string_view text, const std::string& file, std::string* error) {
  std::string where;
  auto fail = [&](const std::string& message) -> std::optional<LevelLookup> {
    if (error) *error = file + where + ": " + message;
    return std::nullopt;
  };
  JsonError jsonError;
  std::optional<json> parsed = JsonFile::Parse(text, file, &jsonError);
  if (!parsed) return fail(jsonError.Detail());
  json doc = std::move(*parsed);
  if (!doc.is_object() || !doc.contains("levelDict") || !doc["levelDict"].is_array())
    return fail("expected an object {\"levelDict\": [rows]}");

  LevelLookup table;
  std::set<int> seen;
  const json& rows = doc["levelDict"];
  for (size_t i = 0; i < rows.size(); ++i) {
    const json& row = rows[i];
    where = Format(": row {0}", i);
    if (!row.is_object()) return fail("expected an object {\"levelId\", \"sceneName\", \"score\"}");
    LevelInfo info;

    auto id = row.find("levelId");
    if (id == row.end()) return fail("key \"levelId\": missing");
    if (!id->is_number_integer() || id->get<int64_t>() < 0 || id->get<int64_t>() > INT32_MAX)
      return fail("key \"levelId\": expected a whole number from 0 (the tutorial) up");
    info.levelId = static_cast<int>(id->get<int64_t>());
    where = Format(": row {0} (levelId {1})", i, info.levelId);

    auto scene = row.find("sceneName");
    if (scene == row.end() || !scene->is_string() || scene->get_ref<const std::string&>().empty())
      return fail("key \"sceneName\": expected the level's scene name as text");
    info.sceneName = scene->get<std::string>();

    auto score = row.find("score");
    if (score == row.end() || !score->is_object()) return fail("key \"score\": expected {\"sRank\", \"aRank\", \"bRank\", \"cRank\"}");
    float* fields[] = {&info.score.sRank, &info.score.aRank, &info.score.bRank, &info.score.cRank};
    const char* names[] = {"sRank", "aRank", "bRank", "cRank"};
    for (int k = 0; k < 4; ++k) {
      auto v = score->find(names[k]);
      std::string key = std::string("key \"score.") + names[k] + "\": ";
      if (v == score->end()) return fail(key + "missing");
      if (!v->is_number()) return fail(key + "expected seconds as a number");
      double d = v->get<double>();
      // 3.4028235e38, the largest float as usually written, lies just above FLT_MAX: it means FLT_MAX.
      constexpr double kOverflow = 0x1.ffffffp+127;
      if (!(d >= 0) || d >= kOverflow) return fail(key + "expected a time in seconds from 0 up");
      *fields[k] = d > FLT_MAX ? FLT_MAX : static_cast<float>(d);
      if (k > 0 && *fields[k] < *fields[k - 1])
        return fail(key + "must not be shorter than " + names[k - 1] + " (ranks get worse as times get longer)");
    }
    if (auto mood = row.find("musicMood"); mood != row.end()) {
      bool known = false;
      for (const MoodRow& m : kMoods)
        if (mood->is_string() && mood->get_ref<const std::string&>() == m.name) {
          info.musicMood = m.mood;
          known = true;
        }
      if (!known)
        Log::Warning(file + where + ": key \"musicMood\": " + mood->dump() + " is not \"calm\", \"tense\" or \"fierce\"; \"" +
                     MusicMoodName(kDefaultMusicMood) + "\" is used");
    }
    if (!seen.insert(info.levelId).second)
      Log::Warning(file + where + ": levelId written twice; the first row is used");
    table.levelDict.push_back(std::move(info));
  }
  return table;
}

std::optional<LevelLookup> LevelLookup::Load(const std::string& path, std::string* error) {
  Files::ReadError readError;
  std::optional<std::string> text = Files::ReadText(path, &readError);
  if (!text) {
    if (error) *error = readError.message;
    return std::nullopt;
  }
  return Parse(*text, path, error);
}

namespace {
// Default and SetDefault share this slot; as a function-local static it is created on first use,
// whatever the initialisation order of other globals.
std::unique_ptr<LevelLookup>& DefaultSlot() {
  static std::unique_ptr<LevelLookup> slot;
  return slot;
}
}  // namespace

const LevelLookup& LevelLookup::Default() {
  std::unique_ptr<LevelLookup>& slot = DefaultSlot();
  // A failed load fills the slot too, so the file is not read again and the error is not logged on
  // each call. If SetDefault ran first, the asset is not read at all.
  if (!slot) {
    std::string error;
    std::optional<LevelLookup> table = Load(Paths::Asset(std::string(TABLE_ASSET)), &error);
    if (!table) Log::Error(error);
    slot = std::make_unique<LevelLookup>(table ? std::move(*table) : LevelLookup{});
  }
  return *slot;
}

// The old table is destroyed here, so references from Default and row pointers taken from it must
// not be used afterwards.
void LevelLookup::SetDefault(LevelLookup table) { DefaultSlot() = std::make_unique<LevelLookup>(std::move(table)); }

}  // namespace rr
