// A file of tunable values: a good value is read; a missing key or entry keeps the default
// quietly; a value of the wrong kind or out of range keeps the default with one warning in the
// one form; a file that cannot be read or is not an object is warned once and every read keeps
// its default.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/TuningFile.h"

using namespace rr;

namespace {

struct Case {
  const char* name;
  const char* text;  // null: a file that does not exist
  std::function<std::string(const TuningFile&)> read;
  std::string want;                   // the value after the read
  std::vector<std::string> warnings;  // every warning, exactly
};

std::string Radius(const TuningFile& f) {
  float r = 1.1f;
  f.Number("comet", "radius", 0.01f, 20, r);
  return FloatToString(r);
}

/// The curve's value half way, from a default that is 5 there.
std::string Halfway(const TuningFile& f) {
  AnimationCurve c = AnimationCurve::Linear({{0, 0}, {1, 10}});
  f.Curve("missile", "speed", c);
  return FloatToString(c.Evaluate(0.5f));
}

TEST(TuningFile, EachReadKeepsItsDefaultUnlessTheValueIsGoodAndWarnsOnlyForABadOne) {
  const std::vector<Case> cases = {
      {"missing file", nullptr, Radius, "1.1", {"none.json: no such file; keeping every default"}},
      {"not an object", "[1, 2]", Radius, "1.1", {"t.json: not an object of values; keeping every default"}},
      {"missing key", R"({"comet": {"size": 2}})", Radius, "1.1", {}},
      {"missing entry", R"({"bouncyBall": {"radius": 2}})", Radius, "1.1", {}},
      {"wrong kind", R"({"comet": {"radius": "big"}})", Radius, "1.1",
       {R"(t.json: "comet.radius" = "big" is not a number from 0.01 to 20; keeping 1.1)"}},
      {"out of range", R"({"comet": {"radius": 99}})", Radius, "1.1",
       {R"(t.json: "comet.radius" = 99 is not a number from 0.01 to 20; keeping 1.1)"}},
      {"a good value", R"({"comet": {"radius": 2.5}})", Radius, "2.5", {}},
      {"returned", R"({"comet": {"radius": 2.5}})",
       [](const TuningFile& f) { return FloatToString(f.NumberOr("comet", "radius", 1, 0, 2)); }, "1",
       {R"(t.json: "comet.radius" = 2.5 is not a number from 0 to 2; keeping 1)"}},
      {"entry not an object, warned once", R"({"comet": 3})",
       [](const TuningFile& f) { return Radius(f) + " " + Radius(f); }, "1.1 1.1",
       {R"(t.json: "comet" = 3 is not an object of values; keeping its defaults)"}},
      {"curve with falling times", R"({"missile": {"speed": [{"time": 1, "value": 3}, {"time": 0.5, "value": 5}]}})",
       Halfway, "5",
       {R"(t.json: "missile.speed" = [{"time":1,"value":3},{"time":0.5,"value":5}] is not a list of curve keys )"
        R"((key 1 does not come after the one before); keeping the default curve)"}},
      {"curve of keys", R"({"missile": {"speed": [{"time": 0, "value": 2}, {"time": 1, "value": 2}]}})", Halfway,
       "2", {}},
      {"curve of points", R"({"missile": {"speed": [[0, 0], [1, 4]]}})", Halfway, "2", {}},
      {"curve mixing the forms", R"({"missile": {"speed": [[0, 0], {"time": 1, "value": 4}]}})", Halfway, "5",
       {R"(t.json: "missile.speed" = [[0,0],{"time":1,"value":4}] is not a list of curve keys )"
        R"((key 1 is not [time, value]); keeping the default curve)"}},
      {"flat file", R"({"areaLength": 7, "scaleShield": "yes", "vibrato": 2.5, "jitter": [1, 2]})",
       [](const TuningFile& f) {
         float length = 14;
         bool shield = true;
         int vibrato = 20;
         Vector2 jitter{0.1f, 0.1f};
         f.Number("", "areaLength", 0, 100, length);
         f.Flag("", "scaleShield", shield);
         f.Whole("", "vibrato", 0, 100, vibrato);
         f.Pair("", "jitter", 0, 10, jitter);
         return FloatToString(length) + (shield ? " true " : " false ") + std::to_string(vibrato) + " " +
                FloatToString(jitter.x) + "," + FloatToString(jitter.y);
       },
       "7 true 20 1,2",
       {R"(t.json: "scaleShield" = "yes" is not true or false; keeping true)",
        R"(t.json: "vibrato" = 2.5 is not a whole number from 0 to 100; keeping 20)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    TuningFile f = c.text ? TuningFile::Parse(c.text, "t.json") : TuningFile::Load("none.json");
    EXPECT_EQ(c.read(f), c.want);
    std::vector<std::string> warnings;
    for (const LogLine& l : log.lines())
      if (l.level == LogLevel::Warning) warnings.push_back(l.text);
    EXPECT_EQ(warnings, c.warnings);
  }
}

}  // namespace
