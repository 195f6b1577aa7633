// The desktop profile and its account provider: a stable random player id and secret made
// once, a display name checked before it is kept, "not signed in" without a name; and the name
// checks themselves.
#include <gtest/gtest.h>

#include "online/ClientKit.h"
#include "online/DesktopAuthProvider.h"
#include "online/DesktopProfile.h"
#include "online/MockAuthProvider.h"
#include "online/TextChecks.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"

using namespace rr;
using namespace rr::test;

TEST(DesktopProfileTest, MakesOneStableIdAndSignsInOnlyWithAName) {
  TempSettings s;
  DesktopAuthProvider profile;
  EXPECT_FALSE(profile.IsSignedIn());
  const int32_t id = DesktopProfile::EnsurePlayerId();
  EXPECT_GT(id, 0);
  EXPECT_EQ(DesktopProfile::EnsurePlayerId(), id) << "made once, then kept";
  Settings::Reload();
  EXPECT_EQ(DesktopProfile::EnsurePlayerId(), id) << "and kept on disk";
  EXPECT_FALSE(profile.IsSignedIn()) << "an id alone is not a sign-in";
  EXPECT_TRUE(DesktopProfile::SetDisplayName("  Ann  "));
  EXPECT_TRUE(profile.IsSignedIn());
  EXPECT_EQ(profile.GetUsername(), "Ann");
  EXPECT_EQ(profile.GetUserId(), std::to_string(id));
  const std::string secret = profile.GetSecret();
  EXPECT_GE(secret.size(), 43u);
  EXPECT_EQ(profile.GetSecret(), secret) << "the secret is made once";
  EXPECT_FALSE(DesktopProfile::SetDisplayName(std::string(65, 'x')));
  EXPECT_FALSE(DesktopProfile::SetDisplayName("a\nb"));
  EXPECT_EQ(profile.GetUsername(), "Ann") << "a refused name changes nothing";
  EXPECT_FALSE(DesktopProfile::SetDisplayName("a\u202eb")) << "a name that reorders what it says";
  EXPECT_TRUE(DesktopProfile::SetDisplayName(""));
  EXPECT_FALSE(profile.IsSignedIn());
  EXPECT_EQ(profile.GetUserId(), std::nullopt);
  std::string refusal;
  profile.CreateAccount("a", "b", nullptr, [&](const std::string& m) { refusal = m; });
  EXPECT_EQ(refusal, DesktopAuthProvider::NO_ACCOUNTS);

  Settings::SetString(DesktopProfile::ID_KEY, "12abc");
  LogCapture log;
  const int32_t fresh = DesktopProfile::EnsurePlayerId();
  EXPECT_GT(fresh, 0);
  EXPECT_TRUE(log.Contains("Stored player id is damaged")) << "a damaged id is replaced, and said so";
}

TEST(DesktopProfileTest, TheAccountIsTheDesktopProfileUnlessAnotherProviderIsGiven) {
  TempSettings s;
  World w;
  AuthManager::AddTo(w);
  LeaderboardClient::AddTo(w);
  auto* client = w.Find<LeaderboardClient>();
  EXPECT_FALSE(w.Find<AuthManager>()->Initialized());
  w.Frame();  // first frame: the provider starts, the profile's id is made
  EXPECT_TRUE(w.Find<AuthManager>()->Initialized()) << "the desktop has no play-time service to wait for";
  EXPECT_EQ(client->GetUserId(), -999) << "no name yet: not signed in";
  DesktopProfile::SetDisplayName("Ann");
  const int32_t id = client->GetUserId();
  EXPECT_GT(id, 0);
  auto record = MakeWinRecord(*client, w.Find<SignInService>(), 3, 61.2345);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->userId, id);
  EXPECT_EQ(record->userName, "Ann");
  EXPECT_EQ(record->inGameTime, 61234);

  // The stand-in provider of tests and design time.
  World m;
  m.CreateObject("AuthManager")->AddComponent<AuthManager>()->UseProvider(std::make_unique<MockAuthProvider>());
  m.Frame();
  const SignInService* mock = m.Find<SignInService>();
  EXPECT_TRUE(mock->IsSignedIn());
  EXPECT_EQ(mock->UserId(), "123456789");
  EXPECT_EQ(mock->UserName(), "MockUser");
}

TEST(TextChecksTest, CleanUtf8) {
  struct Case {
    const char* what;
    std::string text;
    bool clean;
  };
  const Case cases[] = {
      {"ascii", "Ann", true},
      {"two-byte", "Zoë", true},
      {"three-byte", "玩家", true},
      {"four-byte", "🚀", true},
      {"empty", "", true},
      {"tab", "a\tb", false},
      {"DEL", "a\x7f", false},
      {"C1 control", "a\xc2\x85", false},
      {"overlong slash", "\xc0\xaf", false},
      {"overlong three-byte", "\xe0\x80\xaf", false},
      {"surrogate", "\xed\xa0\x80", false},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
      {"cut short", "\xe2\x82", false},
      {"lone continuation", "\x80", false},
      {"five-byte lead", "\xf8\x88\x80\x80\x80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TextChecks::IsCleanUtf8(c.text), c.clean) << c.what;
  // Only the ends lose their spaces and tabs; the blank inside the text stays.
  EXPECT_EQ(TextChecks::Trim(" \t a b \t"), "a b");
}
