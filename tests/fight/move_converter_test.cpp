// Level script reading: envelope and key matching, defaults, conversions, whole-file failure.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "fight/MoveConverter.h"
#include "platform/base/Files.h"
#include "platform/base/Log.h"

namespace rr {
namespace {

using namespace JsonObjects;
using nlohmann::json;

// Feeds level scripts to ReadMoveList as text and checks the records that come out, or the file,
// move index and key named in the error. Most tests build a small JSON document, dump it to text
// and read it back, so parsing is covered along with conversion. The shared fixture holds one move
// of each kind; some tests read it whole, others remove one key and expect the entire file to be
// refused.
const std::string kAllMovesPath = std::string(RIMRIDER_SOURCE_DIR) + "/tests/data/all_moves.json";

// Parsed anew on each call, so a test can erase keys from its copy without touching the others.
json AllMoves() { return json::parse(*Files::ReadText(kAllMovesPath)); }

// Reads a file made of the given moves; the error (if any) goes to `err`.
std::optional<MoveListObj> ReadMoves(const json& moves, MoveReadError* err = nullptr) {
  // The inner pair of a string key and a value makes this an object with one member, "Moves", and
  // not an array.
  return ReadMoveList(json{{"Moves", moves}}.dump(), "phase0.json", err);
}

// Checks the record's real class, which the Type text alone would not prove. The reference points
// into the list, so the list has to outlive it.
template <class R>
const R& As(const std::unique_ptr<MoveObj>& m) {
  auto* r = dynamic_cast<const R*>(m.get());
  EXPECT_NE(r, nullptr) << "record is not of the expected class";
  return *r;
}

TEST(MoveConverter, ReadsOneMoveOfEveryKindInFileOrder) {
  MoveReadError err;
  auto list = ReadMoveList(*Files::ReadText(kAllMovesPath), "all_moves.json", &err);
  ASSERT_TRUE(list) << err.ToString();
  ASSERT_EQ(list->Moves.size(), 36u);
  // The fixture must follow the order of MoveKind, with Tick counting from 1: entry 0 has tick 1,
  // entry 35 has tick 36. A new kind therefore needs its own entry at the matching place, and the
  // count of 36 above raised.
  for (int i = 0; i < MOVE_KIND_COUNT; ++i) {
    EXPECT_EQ(list->Moves[i]->Type, MoveTypes()[i]);
    EXPECT_EQ(list->Moves[i]->kind, static_cast<MoveKind>(i));
    EXPECT_EQ(list->Moves[i]->Tick, static_cast<float>(i + 1));
  }
  const auto& m = list->Moves;
  EXPECT_EQ(As<ShapeDoomObj>(m[0]).Shape, "Square");
  EXPECT_EQ(As<ShapeDoomObj>(m[0]).Size, 3);
  EXPECT_EQ(As<ShapeDoomObj>(m[0]).ExtraScale, 0.5f);
  EXPECT_TRUE(As<CurvedBallObj>(m[1]).IsIdle);
  EXPECT_EQ(As<CurvedBallObj>(m[1]).Duration, 3.0f);
  EXPECT_EQ(As<ClusterBarrageObj>(m[2]).ClusterBulletCount, 6);
  EXPECT_EQ(As<ClusterBarrageObj>(m[2]).ClusterSpawnDelay, 0.25f);
  EXPECT_EQ(As<ChangeShapeObj>(m[6]).CustomPoints, (std::vector<Vector2>{{1, 2}, {-1, 0}}));
  EXPECT_EQ(As<HpRegenObj>(m[8]).requiredTimeInCircle, 2.0f);
  EXPECT_EQ(As<TeleportObj>(m[15]).PairedTeleportId, 2);
  EXPECT_EQ(As<TeleportObj>(m[15]).TeleportId, 1);
  EXPECT_EQ(As<BossTextObj>(m[21]).Text, "boss_taunt_1");
  EXPECT_EQ(As<BouncyBallObj>(m[34]).BallSize, "Big");
  // Field and key names differ here: the script writes "X" and "Y", the record holds XPos and
  // YPos.
  EXPECT_EQ(As<MoveBossObj>(m[35]).XPos, 1.5f);
  EXPECT_EQ(As<MoveBossObj>(m[35]).YPos, -0.5f);
}

// Keys that may be left out of each kind; every other key of the fixture is required.
// Text keys count here: an absent text reads as empty, not as an error.
const std::map<std::string, std::set<std::string>> kMayBeAbsent = {
    {"ShapeDoom", {"ExtraScale", "Shape"}},
    {"GeometricDropoff", {"ExtraScale", "Shape"}},
    {"CurvedBall", {"IsIdle"}},
    {"ClusterBarrage",
     {"MinBulletDelay", "MaxBulletDelay", "ClusterSpeedRandomiserMin", "ClusterSpeedRandomiserMax", "ClusterSpawnDelay"}},
    {"OrbiterShield", {"StartAngle", "AreaSize"}},
    {"OrbiterShooty", {"StartAngle", "AreaSize", "ShootyRotationSpeed", "FocusPlayer", "OutOfBoundsSpeedMultiplier"}},
    {"Spinner", {"IsHalf", "IsLinear", "CustomLength"}},
    {"ShootyLines", {"OutOfBoundsSpeedMultiplier"}},
    {"BulletRain", {"Angle", "Side"}},
    {"ChangeShape", {"SetNewCustomShape", "IsClosed", "IsBezierCurve", "CustomPoints"}},
    {"BossText", {"Text"}},
    {"BouncyBall", {"BallSize"}},
};

// Takes each move of the fixture and removes one key at a time, Tick and Type included. The file
// must then load exactly when the table above lists that key as optional for that kind.
TEST(MoveConverter, EveryRequiredKeyFailsTheFileWhenAbsentAndNoOptionalOneDoes) {
  json all = AllMoves()["Moves"];
  for (const json& move : all) {
    // Kept before the cut, so the lookup below still knows the kind when Type is the key removed.
    std::string type = move["Type"];
    for (auto it = move.begin(); it != move.end(); ++it) {
      json cut = move;
      cut.erase(it.key());
      MoveReadError err;
      bool ok = ReadMoves(json::array({cut}), &err).has_value();
      auto opt = kMayBeAbsent.find(type);
      // A kind that is not in the table has no optional keys at all.
      bool mayBeAbsent = opt != kMayBeAbsent.end() && opt->second.count(it.key());
      EXPECT_EQ(ok, mayBeAbsent) << type << " without " << it.key() << ": " << err.ToString();
      if (!ok) {
        EXPECT_EQ(err.key, it.key());
        EXPECT_EQ(err.moveIndex, 0);
        EXPECT_EQ(err.file, "phase0.json");
      }
    }
  }
}

TEST(MoveConverter, DefaultsDifferBetweenRecords) {
  auto list = ReadMoves(json::parse(R"([
    {"Tick": 0, "Type": "ShootyLines", "LineCount": 1, "AngleRangeStart": 0, "AngleRangeEnd": 1, "LineTravelSpeed": 1, "Delay": 0},
    {"Tick": 0, "Type": "OrbiterShooty", "MinAngle": 0, "MaxAngle": 1, "Speed": 1, "HP": 1, "DistanceFromBoss": 1,
     "ShootEvery": 1, "LineCount": 1, "AngleRangeStart": 0, "AngleRangeEnd": 1, "LineTravelSpeed": 1, "Delay": 0},
    {"Tick": 0, "Type": "OrbiterShield", "MinAngle": 0, "MaxAngle": 1, "Speed": 1, "HP": 1, "DistanceFromBoss": 1},
    {"Tick": 0, "Type": "CurvedBall", "StartX": 0, "StartY": 0, "EndX": 1, "EndY": 1, "CurvePercent": 0, "CurveStrength": 0, "Speed": 1, "Acceleration": 0},
    {"Tick": 0, "Type": "ChangeShape", "Size": 1, "Rotation": 0, "NumVertex": 3, "Time": 1}
  ])"));
  ASSERT_TRUE(list);
  const auto& m = list->Moves;
  EXPECT_EQ(As<ShootyLinesMoveObj>(m[0]).OutOfBoundsSpeedMultiplier, 2.5f);
  const auto& shooty = As<OrbiterShootyObj>(m[1]);
  EXPECT_EQ(shooty.OutOfBoundsSpeedMultiplier, 1.0f) << "left out: shots keep their speed";
  EXPECT_EQ(shooty.StartAngle, -1.0f);
  EXPECT_EQ(shooty.AreaSize, 60.0f);
  EXPECT_EQ(shooty.ShootEveryCycle, 0.0f);
  EXPECT_EQ(shooty.ActivateSpeedAfter, 0.0f);
  EXPECT_EQ(As<OrbiterShieldObj>(m[2]).StartAngle, -1.0f);
  EXPECT_EQ(As<OrbiterShieldObj>(m[2]).AreaSize, 60.0f);
  EXPECT_FALSE(As<CurvedBallObj>(m[3]).IsIdle);
  EXPECT_EQ(As<CurvedBallObj>(m[3]).Duration, 0.0f);
  EXPECT_TRUE(As<ChangeShapeObj>(m[4]).CustomPoints.empty());
}

// Only the envelope key ignores case; the keys inside a move do not. "Moves2" holds a number, so
// the file would fail if a longer name were taken for the list.
TEST(MoveConverter, EnvelopeKeyIgnoresCaseAndOtherMembers) {
  for (const char* key : {"Moves", "moves", "MOVES", "mOvEs"}) {
    json doc = {{key, json::array({{{"Tick", 1}, {"Type", "Win"}}})}, {"Comment", "ignored"}, {"Moves2", 5}};
    auto list = ReadMoveList(doc.dump(), "p.json");
    ASSERT_TRUE(list) << key;
    EXPECT_EQ(list->Moves.size(), 1u) << key;
  }
  auto empty = ReadMoveList(R"({"Moves": []})", "p.json");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->Moves.empty());
}

TEST(MoveConverter, BadEnvelopesFailWithTheFileNamed) {
  // The case with both "Moves" and "moves" fails because the two are the same key once case is
  // ignored. The last text is not valid UTF-8.
  for (const char* text : {"", "[]", "null", "{}", R"({"Move": []})", R"({"Moves": {}})", R"({"Moves": null})",
                           R"({"Moves": [], "moves": []})", R"({"Moves": [)", "\xff\xfe"}) {
    MoveReadError err;
    EXPECT_FALSE(ReadMoveList(text, "level/phase2.json", &err)) << text;
    EXPECT_EQ(err.file, "level/phase2.json");
    // An index of -1 means that the error concerns the file as a whole and no single move.
    EXPECT_EQ(err.moveIndex, -1);
    EXPECT_EQ(err.ToString().rfind("level/phase2.json", 0), 0u) << err.ToString();
  }
}

TEST(MoveConverter, TypeAndKeysMatchExactly) {
  struct Case {
    const char* move;
    const char* key;
    // The log line is expected when Type is present but matches no kind, be it wrong case, a
    // trailing space or a number. A Type that is absent is an ordinary missing key and logs
    // nothing of the sort.
    bool logsMissingReference;
  };
  const Case cases[] = {
      {R"({"tick": 1, "Type": "Win"})", "Tick", false},
      {R"({"Tick": 1, "type": "Win"})", "Type", false},
      {R"({"Tick": 1})", "Type", false},
      {R"({"Tick": 1, "Type": "shapeDoom"})", "Type", true},
      {R"({"Tick": 1, "Type": "Win "})", "Type", true},
      {R"({"Tick": 1, "Type": 7})", "Type", true},
      {R"({"Tick": 1, "Type": "AttackSpeed", "radius": 1, "Position": 1, "ActiveTime": 1})", "Radius", false},
      {R"({"Tick": 1, "Type": "Bomb", "BombCount": 1, "StartAngle": 0, "TravelMin": 0, "TravelMax": 1, "TravelTime": 1})",
       "Drift", false},
  };
  for (const Case& c : cases) {
    LogCapture cap;
    MoveReadError err;
    // A good move goes first, so an index of 1 shows that the error counts positions in the file
    // and does not just report 0.
    json moves = json::array({{{"Tick", 0}, {"Type", "Win"}}, json::parse(c.move)});
    EXPECT_FALSE(ReadMoves(moves, &err)) << c.move;
    EXPECT_EQ(err.moveIndex, 1) << c.move;
    EXPECT_EQ(err.key, c.key) << c.move;
    EXPECT_EQ(cap.Has(LogLevel::Error, "Missing reference in MoveConverter"), c.logsMissingReference) << c.move;
    if (c.logsMissingReference) {
      EXPECT_NE(err.message.find("Missing reference in MoveConverter"), std::string::npos);
    }
  }
}

TEST(MoveConverter, ValuesThatCannotConvertFailTheFile) {
  // Whether the file should load with this value in place.
  struct Case {
    json value;
    bool ok;
  };
  // Values for "MissileCount" (an integer) and "Speed" of a DoomLine (a float) and "TrapPlayer" (a bool).
  const std::vector<std::pair<std::string, std::vector<Case>>> table = {
      {"MissileCount",
       {{3, true}, {-2147483648LL, true}, {2147483647, true}, {4.0, true}, {2147483648LL, false},
        {-2147483649LL, false}, {2.5, false}, {"3", false}, {true, false}, {nullptr, false}, {json::array(), false},
        {1e300, false}}},
      {"Speed",
       {{90, true}, {-0.25, true}, {3.4e38, true}, {1e39, false}, {-1e39, false}, {"90", false}, {false, false},
        {nullptr, false}, {json::object(), false}}},
      {"TrapPlayer", {{true, true}, {false, true}, {1, false}, {"true", false}, {nullptr, false}}},
  };
  // No value is coerced between kinds: "3" is no number, true is no integer and 1 is no bool. An
  // integer may be written as 4.0 but not 2.5, and has to fit 32 bits, so 2147483647 passes and
  // 2147483648 fails. A float fails once it is beyond the float range, as 1e39 is.
  for (const auto& [key, cases] : table) {
    for (const Case& c : cases) {
      json missiles = {{"Tick", 0}, {"Type", "Missiles"}, {"MissileCount", 1}};
      json doom = {{"Tick", 0}, {"Type", "DoomLine"}, {"Speed", 1}, {"ActiveTime", 1}, {"StartAngle", 0}, {"TrapPlayer", false}};
      // Both moves are valid as they stand. Only the one that owns the key is changed and read, so
      // a failure can come from nothing but the new value.
      json& target = key == "MissileCount" ? missiles : doom;
      target[key] = c.value;
      MoveReadError err;
      bool ok = ReadMoves(json::array({target}), &err).has_value();
      EXPECT_EQ(ok, c.ok) << key << " = " << c.value.dump() << " " << err.ToString();
      if (!ok) {
        EXPECT_EQ(err.key, key);
      }
    }
  }
}

TEST(MoveConverter, NumbersAreReadAs32BitValues) {
  auto list = ReadMoves(json::parse(R"([{"Tick": 0.1, "Type": "DoomLine", "Speed": 1e-50, "ActiveTime": 3.4028235e38,
                                          "StartAngle": -0, "TrapPlayer": true}])"));
  ASSERT_TRUE(list);
  const auto& d = As<DoomLineMoveObj>(list->Moves[0]);
  EXPECT_EQ(d.Tick, 0.1f);
  // A number too small for a float becomes 0 and is accepted, whereas one too large is refused.
  EXPECT_EQ(d.Speed, 0.0f);
  EXPECT_EQ(d.ActiveTime, 3.4028235e38f);
}

// Null counts as empty text here, although it fails for numbers and bools.
TEST(MoveConverter, TextKeysTakeStringsOrNullOnly) {
  json ok = {{"Tick", 0}, {"Type", "BossText"}, {"Text", nullptr}, {"ActiveTime", 1}};
  auto list = ReadMoves(json::array({ok}));
  ASSERT_TRUE(list);
  EXPECT_EQ(As<BossTextObj>(list->Moves[0]).Text, "");
  json bad = ok;
  bad["Text"] = 12;
  MoveReadError err;
  EXPECT_FALSE(ReadMoves(json::array({bad}), &err));
  EXPECT_EQ(err.key, "Text");
}

TEST(MoveConverter, IdleCurvedBallNeedsDurationOnceIsIdleIsWritten) {
  json ball = {{"Tick", 0}, {"Type", "CurvedBall"}, {"StartX", 0}, {"StartY", 0}, {"EndX", 1}, {"EndY", 1},
               {"CurvePercent", 0}, {"CurveStrength", 0}, {"Speed", 1}, {"Acceleration", 0}};
  EXPECT_TRUE(ReadMoves(json::array({ball})));
  // Writing IsIdle at all makes Duration required, even when it is false. The reader goes by the
  // presence of the key, not its value.
  for (bool idle : {false, true}) {
    json b = ball;
    b["IsIdle"] = idle;
    MoveReadError err;
    EXPECT_FALSE(ReadMoves(json::array({b}), &err)) << idle;
    EXPECT_EQ(err.key, "Duration");
    b["Duration"] = 2;
    EXPECT_TRUE(ReadMoves(json::array({b})));
  }
}

TEST(MoveConverter, BadCustomPointsNameTheElement) {
  json shape = {{"Tick", 0}, {"Type", "ChangeShape"}, {"Size", 1}, {"Rotation", 0}, {"NumVertex", 3}, {"Time", 1}};
  struct Case {
    const char* points;
    const char* key;
  };
  // The key in the error is a path to the faulty part. An element that is no object gives
  // CustomPoints[1], counted from 0, and a bad or missing coordinate adds .X or .Y.
  for (const Case& c : {Case{R"(5)", "CustomPoints"}, Case{R"([{"X": 1, "Y": 1}, 3])", "CustomPoints[1]"},
                        Case{R"([{"X": 1}])", "CustomPoints[0].Y"}, Case{R"([{"X": "a", "Y": 0}])", "CustomPoints[0].X"}}) {
    json s = shape;
    s["CustomPoints"] = json::parse(c.points);
    MoveReadError err;
    EXPECT_FALSE(ReadMoves(json::array({s}), &err)) << c.points;
    EXPECT_EQ(err.key, c.key) << c.points;
  }
}

TEST(MoveConverter, OneBadMoveFailsTheWholeFileAndTheMessageLocatesIt) {
  json moves = AllMoves()["Moves"];
  // The other moves stay valid, yet no list comes back: a level is never built from part of a
  // file.
  moves[30].erase("Speed");  // the DoomLine
  MoveReadError err;
  EXPECT_FALSE(ReadMoveList(json{{"Moves", moves}}.dump(), "levels/m_Level_1/phase1.json", &err));
  EXPECT_EQ(err.ToString(), "levels/m_Level_1/phase1.json: move 30 (DoomLine), key \"Speed\": required number is missing");
}

// The reader keeps file order and neither sorts nor clamps, so tick -3 stays in third place.
// Putting equal ticks in reverse order is the loader's work. An unknown key inside a move is
// ignored.
TEST(MoveConverter, EqualTicksAndNegativeTicksAreKept) {
  auto list = ReadMoves(json::parse(R"([{"Tick": 1, "Type": "Win"}, {"Tick": 1, "Type": "ClearAttacks"},
                                         {"Tick": -3, "Type": "TimeStopper", "Comment": "ignored"}])"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Moves.size(), 3u);
  EXPECT_EQ(list->Moves[1]->Type, "ClearAttacks");
  EXPECT_EQ(list->Moves[2]->Tick, -3.0f);
}

TEST(MoveConverter, WritingIsNotSupported) {
  // The converter works one way only: writing throws for a plain, valid record too.
  EXPECT_THROW(MoveConverter::WriteJson(WinObj{}), std::logic_error);
  static_assert(MoveConverter::CanConvert<MoveObj>() && MoveConverter::CanConvert<CometObj>());
  // The converter handles a single move, base or derived; the list around it is not its type.
  static_assert(!MoveConverter::CanConvert<MoveListObj>());
}

}  // namespace
}  // namespace rr
