// Localization: the game's tables load cleanly in both locales, look-ups fill named variables,
// a missing key shows itself and warns once, bindings follow the selected locale, and broken
// table files are reported with the file and the entry.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "platform/base/Files.h"
#include "platform/text/LocalizedText.h"
#include "platform/text/Localization.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"

using namespace rr;

namespace {
// A folder of localization files written by the test, removed afterwards.
struct TempTexts {
  std::filesystem::path dir;
  TempTexts() {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("rimrider_loc_" + std::to_string(::getpid()));
    // An aborted earlier run with the same process id may have left files, which would turn up in
    // the tables under test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempTexts() { std::filesystem::remove_all(dir); }
  // Returns the full path, since the expected log messages begin with it.
  std::string Write(const std::string& relative, std::string_view text) {
    auto p = dir / relative;
    std::filesystem::create_directories(p.parent_path());
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning a string.
    EXPECT_TRUE(Files::WriteAtomic(p.string(), text));
    return p.string();
  }
};
}  // namespace

TEST(Localization, TheGamesTablesLoadCleanlyInBothLocales) {
  LogCapture cap;
  World w;
  auto& loc = w.Service<Localization>();
  EXPECT_TRUE(loc.hasFinishedInitialising());
  EXPECT_EQ(cap.lines().size(), 0u) << (cap.lines().empty() ? "" : cap.lines()[0].text);
  ASSERT_EQ(loc.availableLocales().size(), 2u);
  EXPECT_EQ(loc.availableLocales()[0].code, "zh-CN");
  EXPECT_EQ(loc.availableLocales()[1].code, "en");
  ASSERT_NE(loc.selectedLocale(), nullptr);
  EXPECT_EQ(loc.selectedLocale()->code, "zh-CN") << "Chinese is the default";
  for (const char* table : {"UI Text", "Level Name", "Boss Text"}) {
    for (const auto& l : loc.availableLocales()) {
      loc.SelectLocale(l.code);
      EXPECT_TRUE(loc.Has(table, table == std::string("Level Name") ? "1" : table == std::string("UI Text") ? "Yes" : "Tutorial Press"))
          << table << " " << l.code;
    }
  }
  // The language menu shows each locale by the "UI Text" entry named after its code: the
  // language's own name, whatever language is shown.
  for (const auto& shown : loc.availableLocales()) {
    loc.SelectLocale(shown.code);
    for (const auto& l : loc.availableLocales()) EXPECT_EQ(loc.Get("UI Text", l.code), l.name) << shown.code;
  }
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
}

TEST(Localization, LookUpFillsNamedVariables) {
  World w;
  auto& loc = w.Service<Localization>();
  EXPECT_EQ(loc.Get("UI Text", "Attempt Tracker Start", {{"attempt", "3"}}), "第 3 次尝试");
  EXPECT_EQ(loc.Get("Level Name", "2"), "弧线球");
  loc.SelectLocale("en");
  EXPECT_EQ(loc.Get("UI Text", "Attempt Tracker Start", {{"attempt", "3"}}), "Attempt 3");
  EXPECT_EQ(loc.Get("UI Text", "Renting", {{"amount", "4"}, {"max", "5"}}), "Renting 4/5");
  EXPECT_EQ(loc.Get("UI Text", "Renting"), "Renting {amount}/{max}") << "a variable without a value stays written";

  struct Case {
    const char* pattern;
    const char* expected;
  };
  // A value is given for "a" alone, so {b} must stay written. Doubled braces stand for literal
  // ones, and a brace without its partner is copied as it is instead of swallowing the rest.
  const Case cases[] = {
      {"{a} and {b}", "1 and {b}"},
      {"{{a}} is {a}", "{a} is 1"},
      {"open {a", "open {a"},
      {"}{", "}{"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillVariables(c.pattern, {{"a", "1"}}), c.expected) << c.pattern;
}

TEST(Localization, MissingKeyShowsItselfAndWarnsOncePerLocale) {
  World w;
  auto& loc = w.Service<Localization>();
  // Created after the service, so the count below holds nothing from loading the tables.
  LogCapture cap;
  EXPECT_EQ(loc.Get("UI Text", "No Such Key"), "No Such Key");
  EXPECT_EQ(loc.Get("UI Text", "No Such Key"), "No Such Key");
  EXPECT_EQ(loc.Get("No Such Table", "Yes"), "Yes");
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "No localized text for key \"No Such Key\" in table \"UI Text\" (zh-CN)"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, "No localized text for key \"Yes\" in table \"No Such Table\" (zh-CN)"));
  // Three look-ups but two warnings: the repeated one is silent, and the table counts as well as
  // the key.
  EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
  loc.SelectLocale("en");
  EXPECT_EQ(loc.Get("UI Text", "No Such Key"), "No Such Key");
  // The same key warns again under "en", as what has been reported is remembered per locale.
  EXPECT_EQ(cap.Count(LogLevel::Warning), 3);
}

TEST(Localization, BindingsRefreshWhenTheLocaleChanges) {
  World w;
  auto& loc = w.Service<Localization>();
  std::vector<std::string> shown;
  LocalizedText attempts;
  attempts.onStringChanged = [&](const std::string& s) { shown.push_back(s); };
  // Binding refreshes at once, before the variable has a value, which is why the first text
  // recorded below still contains {attempt}.
  attempts.Bind({"UI Text", "Attempt Tracker Start"});  // the World's service
  attempts.SetVariable("attempt", 7);
  attempts.RefreshString();
  EXPECT_EQ(attempts.text(), "第 7 次尝试");

  loc.SelectLocale("en");
  EXPECT_EQ(attempts.text(), "Attempt 7");
  loc.SelectLocale("en");  // no change, no refresh
  // One call for the binding, one for setting the variable and refreshing together, and one for
  // the first switch to "en"; the second switch adds none.
  EXPECT_EQ(shown, (std::vector<std::string>{"第 {attempt} 次尝试", "第 7 次尝试", "Attempt 7"}));

  {
    // Goes out of scope while still bound, so its destructor has to take it off the service's list
    // or the next locale change would call into a dead object.
    LocalizedText gone;
    gone.Bind({"Level Name", "1"});
    EXPECT_EQ(gone.text(), "Comet Tail");
  }
  loc.SelectLocaleIndex(0);  // the destroyed binding is no longer called
  EXPECT_EQ(attempts.text(), "第 7 次尝试");

  // A binding whose refresh drops another one mid-notification.
  auto victim = std::make_unique<LocalizedText>();
  victim->Bind({"UI Text", "Yes"});
  LocalizedText killer;
  killer.onStringChanged = [&](const std::string&) { victim.reset(); };
  // This binding refreshes at once too, so the callback already destroys the first victim here.
  // That is why a second one is made below.
  killer.Bind({"UI Text", "No"});
  victim = std::make_unique<LocalizedText>();
  victim->Bind({"UI Text", "Yes"});  // registered after the killer: dropped before its turn
  // The service is in the middle of telling its bindings when the killer destroys the one after
  // it. Walking a plain copy of the list would then reach a freed object.
  loc.SelectLocale("en");
  EXPECT_EQ(victim, nullptr);
  EXPECT_EQ(killer.text(), "No");

  // With two locales the valid indices are 0 and 1. A bad index throws while an unknown code
  // returns false, and the check after them shows that neither changes the selection.
  EXPECT_THROW(loc.SelectLocaleIndex(2), std::out_of_range);
  EXPECT_THROW(loc.SelectLocaleIndex(-1), std::out_of_range);
  EXPECT_FALSE(loc.SelectLocale("fr"));
  EXPECT_EQ(loc.selectedLocale()->code, "en");
}

TEST(Localization, BindingOutlivingTheServiceKeepsItsText) {
  LocalizedText name;
  {
    Localization loc;
    // Bound to a service passed in explicitly, one that lives in this block and not in a World, so
    // the binding outlives it.
    name.Bind({"Level Name", "3"}, &loc);
    EXPECT_EQ(name.text(), "弹跳屋");
  }
  // The service is gone: refreshing must neither reach for it nor blank the text, and unbinding
  // afterwards must cope with having nothing to leave.
  name.RefreshString();
  EXPECT_EQ(name.text(), "弹跳屋");
  name.Unbind();
}

TEST(Localization, BrokenFilesAreReportedWithFileAndEntry) {
  TempTexts t;
  // The third locale has no code and is reported as "locale 2", counting from 0. The second has no
  // name and is still accepted, so two locales remain.
  t.Write("locales.json", R"({"default": "en",
    "locales": [{"code": "en", "name": "English"}, {"code": "zh-CN"}, {"name": "no code"}],
    "tables": {"UI Text": "ui.json", "Boss Text": "boss.json"}})");
  t.Write("en/ui.json", R"({"table": "UI Text", "locale": "en", "entries": {"Yes": "Yes", "No": "No"}})");
  // The number 5 leads to two messages: an error because the entry is not a text, and a warning
  // because the table then lacks a "No" that "en" has.
  const std::string badUi =
      t.Write("zh-CN/ui.json", R"({"table": "UI Text", "locale": "zh-CN", "entries": {"Yes": "是", "No": 5}})");
  // The content names another table than the one locales.json lists this file for.
  t.Write("en/boss.json", R"({"table": "Level Name", "locale": "en", "entries": {"Hi": "Hi"}})");
  // zh-CN/boss.json is missing.
  World w;
  auto& loc = w.Service<Localization>();
  // Asking for the service has already loaded the game's own tables; capturing from here on leaves
  // just the messages of the Load below.
  LogCapture cap;
  EXPECT_FALSE(loc.Load(t.dir.string()));
  const std::string d = t.dir.string();
  EXPECT_TRUE(cap.Has(LogLevel::Error, d + "/locales.json: locale 2: needs a \"code\" (text)"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, badUi + ": entry \"No\" is not a text; skipped"));
  EXPECT_TRUE(cap.Has(LogLevel::Warning, badUi + ": no entry \"No\" (table \"UI Text\" has it in en)"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, d + "/en/boss.json: \"table\" must be \"Boss Text\""));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "String table not found: " + d + "/zh-CN/boss.json (table \"Boss Text\", locale zh-CN)"));
  // A load with errors still counts as finished, so whoever waits for this flag is not left
  // waiting.
  EXPECT_TRUE(loc.hasFinishedInitialising());
  EXPECT_EQ(loc.availableLocales().size(), 2u);
  // The default named in the test's locales.json has replaced the earlier selection, "zh-CN".
  EXPECT_EQ(loc.selectedLocale()->code, "en");
  EXPECT_EQ(loc.Get("UI Text", "No"), "No");
  loc.SelectLocale("zh-CN");
  EXPECT_EQ(loc.Get("UI Text", "Yes"), "是") << "the good entries of a bad file are kept";

  // No settings file at all: no locales, every look-up shows its key.
  cap.Clear();
  // A failed load does not fall back on the tables loaded before: the selected locale becomes null
  // and a look-up has to manage without one.
  EXPECT_FALSE(loc.Load(d + "/nowhere"));
  EXPECT_TRUE(cap.Has(LogLevel::Error, "Localization settings not found: " + d + "/nowhere/locales.json"));
  EXPECT_EQ(loc.selectedLocale(), nullptr);
  EXPECT_EQ(loc.Get("UI Text", "Yes"), "Yes");
}
