// The wire records: the submission body and the debug forms, the response parser on good,
// odd and hostile answers, and the cache's top-three rule.
#include <gtest/gtest.h>

#include <string>

#include "online/LeaderboardClientCache.h"
#include "online/ResponseObjectInt.h"
#include "online/ResponseObjectList.h"
#include "online/UserObject.h"

using namespace rr;

// Checks the records that travel between client and service, without a network. UserObject is
// written out as the submission body. The two response parsers take raw text and either return an
// object, with defaults where a field is missing or has the wrong type, or return nothing when the
// text is not a JSON object. The parsed rows are what LeaderboardClientCache stores, each list
// with the time it was cached, and the last test fills that cache by hand.
TEST(WireRecords, SubmissionBodyAndDebugForms) {
  UserObject u{12, "Zoë \"Z\"", 6000, 3};
  EXPECT_EQ(u.ToJson(), R"({"UserId":12,"Username":"Zoë \"Z\"","IngameTime":6000,"PartitionKey":3})");
  EXPECT_EQ(u.ToString(), "UserId: 12 Username: Zoë \"Z\" IngameTime: 6000 PartitionKey: 3");
  UserResponseObject r{7, "bob", 61234, 2};
  EXPECT_EQ(r.ToString(), "UserId: 7 Username: bob IngameTime: 61234 Rank: 2");
  // The byte 0xFF cannot occur in UTF-8. It is replaced by U+FFFD, whose three bytes are EF BF BD,
  // so the body stays valid JSON text.
  UserObject bad{1, "a\xff", 6000, 1};
  EXPECT_EQ(bad.ToJson(), "{\"UserId\":1,\"Username\":\"a\xEF\xBF\xBD\",\"IngameTime\":6000,\"PartitionKey\":1}")
      << "a broken name is sent with the bad byte replaced";
}

TEST(WireRecords, ListParserReadsWhatItCanAndIgnoresTheRest) {
  struct Case {
    const char* what;
    std::string body;
    bool parses;
    std::vector<UserResponseObject> rows;
    bool warns;
  };
  // 2147483648 is one above the 32-bit maximum, so the field keeps its default 0 and a warning is
  // given, while 2147483647 is kept. A missing key is silent, but a wrong type or a missing Value
  // list warns. The deeply nested text must be refused before it can exhaust the stack, and
  // brackets inside a string must not count as nesting.
  const Case cases[] = {
      {"the service's answer",
       R"({"ContentType":"application/json","SerializerSettings":"","StatusCode":200,"Value":[{"UserId":1,"Username":"a","IngameTime":6100,"Rank":1},{"UserId":2,"Username":"b","IngameTime":6200,"Rank":2}]})",
       true, {{1, "a", 6100, 1}, {2, "b", 6200, 2}}, false},
      {"unknown keys, other order",
       R"({"Value":[{"Rank":4,"Extra":[1,2],"UserId":9}],"More":{"x":1}})", true, {{9, "", 0, 4}}, false},
      {"missing keys keep defaults", R"({"Value":[{}]})", true, {{0, "", 0, 0}}, false},
      {"wrong types keep defaults",
       R"({"Value":[{"UserId":"9","Username":5,"IngameTime":1.5,"Rank":null}]})", true, {{0, "", 0, 0}}, true},
      {"out of 32-bit range", R"({"Value":[{"UserId":2147483648,"Rank":-2147483649,"IngameTime":2147483647}]})",
       true, {{0, "", 2147483647, 0}}, true},
      {"a row that is not an object", R"({"Value":[3,{"UserId":1}]})", true, {{0, "", 0, 0}, {1, "", 0, 0}}, true},
      {"no Value", R"({"StatusCode":500})", true, {}, true},
      {"Value not a list", R"({"Value":7})", true, {}, true},
      {"not JSON", "<html>502 Bad Gateway</html>", false, {}, false},
      {"empty", "", false, {}, false},
      {"a list, not an object", R"([{"UserId":1}])", false, {}, false},
      {"cut short", R"({"Value":[{"UserId":1)", false, {}, false},
      {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), false, {}, false},
      {"nesting hidden in a string is fine", R"({"Value":[],"x":"[[[[[[[[[[[[[[[[[[[[[[[[[[[["})", true, {}, false},
  };
  for (const Case& c : cases) {
    std::string error, warning;
    auto r = ResponseObjectList::Parse(c.body, &error, &warning);
    ASSERT_EQ(r.has_value(), c.parses) << c.what << ": " << error;
    // A refused text must come with a reason; the rows and the warning are compared only for text
    // that parsed.
    if (!r) {
      EXPECT_FALSE(error.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(r->Value, c.rows) << c.what;
    EXPECT_EQ(!warning.empty(), c.warns) << c.what << ": " << warning;
  }
  auto env = ResponseObjectList::Parse(R"({"ContentType":"a","SerializerSettings":"b","StatusCode":201,"Value":[]})");
  EXPECT_EQ(env->ContentType, "a");
  EXPECT_EQ(env->SerializerSettings, "b");
  EXPECT_EQ(env->StatusCode, 201);
}

TEST(WireRecords, ListParserKeepsAtMostMaxRows) {
  std::string body = R"({"Value":[)";
  // Writes a comma before each row but the first. Five rows over the limit must be cut off with a
  // warning, not make the whole answer fail.
  for (size_t i = 0; i < ResponseObjectList::MAX_ROWS + 5; ++i) body += (i ? ",{" : "{") + std::string("\"Rank\":1}");
  body += "]}";
  std::string warning;
  // The error pointer may be null when the caller has no use for the text.
  auto r = ResponseObjectList::Parse(body, nullptr, &warning);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Value.size(), ResponseObjectList::MAX_ROWS);
  EXPECT_NE(warning.find("more than"), std::string::npos);
}

TEST(WireRecords, IntParser) {
  EXPECT_EQ(ResponseObjectInt::Parse(R"({"Value":1})")->Value, 1);
  EXPECT_EQ(ResponseObjectInt::Parse(R"({"Value":-3,"StatusCode":200})")->Value, -3);
  EXPECT_EQ(ResponseObjectInt::Parse(R"({"Value":true})")->Value, 0) << "not a number: the default";
  // Too large for 32 bits: the default is used, not a cut-off number.
  EXPECT_EQ(ResponseObjectInt::Parse(R"({"Value":99999999999})")->Value, 0);
  EXPECT_EQ(ResponseObjectInt::Parse(R"({})")->Value, 0);
  // A bare 1 is valid JSON but not an object, so there is no result at all, unlike the default 0
  // for an object without a usable Value.
  EXPECT_FALSE(ResponseObjectInt::Parse("1"));
  EXPECT_FALSE(ResponseObjectInt::Parse("yes"));
}

TEST(LeaderboardClientCacheTest, TopThreeKeepsTheFirstThreeRowsAndStampsEveryList) {
  std::vector<UserResponseObject> five, two;
  for (int i = 1; i <= 5; ++i) five.push_back({i, "p", 6000 + i, i});
  // The first two of the five rows, to show that a short list is kept whole.
  two.assign(five.begin(), five.begin() + 2);
  LeaderboardClientCache c;
  EXPECT_FALSE(c.TopThreeIsCached());
  c.CacheTopThree(two, 1.5f);
  EXPECT_EQ(c.GetTopThree(), two);
  EXPECT_TRUE(c.TopThreeIsCached());
  EXPECT_EQ(c.TopThreeCacheTime(), 1.5f);
  c.CacheTopThree(five, 2.0f);
  // Ranks 4 and 5 are dropped. Only the top three are cut like this; the other two lists keep all
  // five rows.
  EXPECT_EQ(c.GetTopThree(), std::vector<UserResponseObject>(five.begin(), five.begin() + 3));
  c.CacheAroundUser(five, 3.0f);
  c.CacheTop8(five, 4.0f);
  EXPECT_EQ(c.GetAroundUser(), five) << "kept as it came";
  EXPECT_EQ(c.GetTopEight(), five);
  EXPECT_TRUE(c.AroundUserIsCached() && c.TopEightIsCached());
  EXPECT_EQ(c.AroundUserCacheTime(), 3.0f);
  EXPECT_EQ(c.TopEightCacheTime(), 4.0f);
}
