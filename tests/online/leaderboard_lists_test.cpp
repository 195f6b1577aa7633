// The leaderboard's small pieces: a row's medal, the fixed list's lines, and the front-ends
// that leave operations out.
#include <gtest/gtest.h>

#include "online/LeaderboardEmpty.h"
#include "online/LeaderboardItch.h"
#include "online/UI_Leaderboard_Entry.h"
#include "online/UI_Leaderboard_Itch.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

namespace rr::test {
namespace {

TEST(LeaderboardRows, MedalsForTheFirstThreeRanksOnly) {
  World w;
  GameObject* row = w.CreateObject("Row");
  auto* entry = row->AddComponent<UI_Leaderboard_Entry>();
  entry->symbol = w.CreateObject("Medal", row)->AddComponent<Image>();
  entry->silver = KeyColor(KeyGrey::Slot4);
  entry->SetEntry("ann", "1:01:234", 4);
  EXPECT_FALSE(entry->symbol->gameObject().activeSelf());
  entry->SetEntry("ann", "1:01:234", 2);
  EXPECT_TRUE(entry->symbol->gameObject().activeSelf());
  EXPECT_EQ(entry->symbol->color, entry->silver);
}

TEST(LeaderboardRows, FixedListLines) {
  struct Case {
    std::vector<std::string> row;
    const char* line;
  };
  for (const Case& c : std::vector<Case>{
           {{"ann", "61234", "3"}, "3. ann {61.234}"},
           {{"bo", "5500", "1"}, "1. bo {05.500}"},
           {{"abcdefghijkl", "7000", "12"}, "12. abcdefghi... {07.000}"},
           {{"...", "0", "0"}, ". . ."},
       })
    EXPECT_EQ(UI_Leaderboard_Itch::Line(c.row), c.line);
}

TEST(LeaderboardFrontEnds, OperationsLeftOutSaySo) {
  LeaderboardEmpty empty;
  EXPECT_FALSE(empty.LoggedIn());
  EXPECT_THROW(empty.GetTop8(1), std::logic_error);
  LeaderboardItch itch;
  itch.loggedIn = true;
  EXPECT_TRUE(itch.LoggedIn());
  EXPECT_THROW(itch.GetTop3(1), std::logic_error);
}

}  // namespace
}  // namespace rr::test
