// The one JSON reader: a key written twice in one object is refused with its place; syntax errors
// are plain sentences with line and column, quoting little of the input; ordered objects keep
// file order and build in linear time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/base/JsonFile.h"

using namespace rr;

namespace {

// Feeds broken and valid JSON to the reader and compares whole messages, since their wording and
// position are what a person editing a data file sees. The helper here parses the text both
// plainly and ordered, expects both to fail with the same message and returns it, so a case in a
// table covers both parsers. The later tests go through files on disk, ending with the project's
// own data.
std::string ErrorOf(std::string_view text) {
  JsonError e;
  EXPECT_FALSE(JsonFile::Parse(text, "f.json", &e)) << text;
  JsonError ordered;
  EXPECT_FALSE(JsonFile::ParseOrdered(text, "f.json", &ordered)) << text;
  EXPECT_EQ(e.ToString(), ordered.ToString());
  return e.ToString();
}

TEST(JsonFile, AKeyWrittenTwiceInOneObjectIsRefusedWithItsPlace) {
  // The column counts from 1 and points at the opening quote of the second key: in the first case
  // the second "Moves" starts at character 15. The last case shows that the key is printed
  // decoded, without its backslash.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Moves": [], "Moves": []})", "f.json: line 1, column 15: the key \"Moves\" is written twice in one object"},
      {"{\"_dmgDoneTotal\": \"x\",\n  \"_dmgDoneTotal\": 2}",
       "f.json: line 2, column 3: the key \"_dmgDoneTotal\" is written twice in one object"},
      {R"({"a": {"b": 1, "b": 2}})", "f.json: line 1, column 16: the key \"b\" is written twice in one object"},
      {R"([{"a": 1}, {"q\"": 1, "q\"": 2}])", "f.json: line 1, column 23: the key \"q\"\" is written twice in one object"},
  };
  for (auto [text, message] : cases) EXPECT_EQ(ErrorOf(text), message);

  // The same key in different objects, and keys differing in case, are fine.
  auto ok = JsonFile::ParseOrdered(R"({"a": {"x": 1}, "b": {"x": 2}, "A": [{"x": 3}, {"x": 4}]})", "f.json");
  ASSERT_TRUE(ok);
  // Sorted keys would put "A" first, so this also proves file order.
  EXPECT_EQ(ok->dump(), R"({"a":{"x":1},"b":{"x":2},"A":[{"x":3},{"x":4}]})");
}

TEST(JsonFile, ALargeObjectKeepsItsOrderAndStillFindsATwiceWrittenKey) {
  std::string text = "{";
  // Keys count down from 49999 while values count up from 0, so the first key is "49999" and the
  // last value 49999. Comparing each key with all before it would take about 1.25 billion
  // comparisons. The closing brace is left off so that a repeated key can be appended below.
  for (int i = 0; i < 50000; ++i) text += (i ? ",\"" : "\"") + std::to_string(49999 - i) + "\":" + std::to_string(i);
  auto doc = JsonFile::ParseOrdered(text + "}", "big.json");
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->size(), 50000u);
  EXPECT_EQ(doc->begin().key(), "49999");
  EXPECT_EQ(doc->back(), 49999);
  JsonError e;
  EXPECT_FALSE(JsonFile::ParseOrdered(text + ",\"17\":0}", "big.json", &e));
  EXPECT_EQ(e.message, "the key \"17\" is written twice in one object");
}

TEST(JsonFile, SyntaxErrorsArePlainWithLineAndColumn) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\"paletteId\": ", "f.json: line 1, column 15: not valid JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"{\n  \"a\": tru\n}", "f.json: line 2, column 11: not valid JSON: syntax error while parsing value - invalid literal; last read: '\"a\": tru<U+000A>'"},
      {"", "f.json: line 1, column 1: not valid JSON: syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal"},
      {"{} x", "f.json: line 1, column 4: not valid JSON: syntax error while parsing value - invalid literal; last read: '{} x'; expected end of input"},
  };
  for (const auto& [text, message] : cases) {
    std::string got = ErrorOf(text);
    EXPECT_EQ(got, message) << text;
    // The JSON library starts its own messages with an exception name, which must not reach the
    // user.
    EXPECT_EQ(got.find("json.exception"), std::string::npos);
  }
}

TEST(JsonFile, QuotedInputIsCutShort) {
  // An unterminated string as long as a whole file: the message quotes 80 characters of it.
  std::string text = "{\"a\": \"" + std::string(1000000, 'z');
  std::string message = ErrorOf(text);
  EXPECT_LT(message.size(), 300u) << message.substr(0, 300);
  // The opening quote and 79 letters make the 80 characters kept.
  EXPECT_NE(message.find("'\"" + std::string(79, 'z') + "\u2026'"), std::string::npos) << message.substr(0, 300);

  // A number too large for a double: the same.
  message = ErrorOf("[1" + std::string(1000, '0') + "]");
  // The bracket, the 1 and 1000 zeros make 1002 characters, so the column is that of the last
  // digit.
  EXPECT_EQ(message, "f.json: line 1, column 1002: not valid JSON: number overflow parsing '1" + std::string(79, '0') + "\u2026'");

  EXPECT_EQ(JsonFile::Quote(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(JsonFile::Quote(std::string(81, 'a')), std::string(80, 'a') + "\u2026");
  // Cut between characters, never inside one.
  std::string wide;
  // This letter takes two bytes in UTF-8, so the limit must count characters: 80 of them are 160
  // bytes, and a limit of 80 bytes would keep only 40.
  for (int i = 0; i < 90; ++i) wide += "\u00e9";
  std::string cut;
  for (int i = 0; i < 80; ++i) cut += "\u00e9";
  EXPECT_EQ(JsonFile::Quote(wide), cut + "\u2026");
}

TEST(JsonFile, ReadNamesTheFileItCannotRead) {
  auto dir = std::filesystem::temp_directory_path() / ("rimrider_json_" + std::to_string(::getpid()));
  // A folder with a data file's name: it exists, so the error must not be marked as missing.
  std::filesystem::create_directories(dir / "phase0.json");
  JsonError e;
  EXPECT_FALSE(JsonFile::Read((dir / "phase0.json").string(), &e));
  EXPECT_EQ(e.ToString(), (dir / "phase0.json").string() + ": is a folder, not a file");
  EXPECT_FALSE(e.missing);
  // The same error object is used again, so the flag has to change from false to true.
  EXPECT_FALSE(JsonFile::Read((dir / "none.json").string(), &e));
  EXPECT_TRUE(e.missing);
  std::ofstream(dir / "ok.json") << R"({"b": 1, "a": 2})";
  EXPECT_EQ(JsonFile::ReadOrdered((dir / "ok.json").string())->dump(), R"({"b":1,"a":2})");
  std::filesystem::remove_all(dir);
}

TEST(JsonFile, EveryDataFileUnderAssetsReads) {
  int files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(RIMRIDER_SOURCE_DIR) + "/assets")) {
    if (e.path().extension() != ".json") continue;
    JsonError error;
    // A non-fatal check, so one run lists every file that does not parse.
    EXPECT_TRUE(JsonFile::Read(e.path().string(), &error)) << error.ToString();
    ++files;
  }
  // Without this, a walk that found no JSON file would pass.
  EXPECT_GT(files, 0);
}

}  // namespace
