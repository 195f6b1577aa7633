// What reaches a terminal or a log file: text from files escaped byte by byte where it is not
// UTF-8 or is a control character, everything else as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/Format.h"

namespace rr {
namespace {

TEST(Printable, EscapesWhatIsNotUtf8OrIsAControlCharacter) {
  struct Case {
    std::string in;
    std::string out;
  };
  for (const Case& c : std::vector<Case>{
           {"plain, 中文, ✓ and 😀\nnext\tline", "plain, 中文, ✓ and 😀\nnext\tline"},
           {"stray \xff\xfe bytes", "stray \\xff\\xfe bytes"},
           {"cut \xe4\xb8", "cut \\xe4\\xb8"},                   // a sequence cut at the end
           {"\xe4\xb8 then ok", "\\xe4\\xb8 then ok"},           // and cut before a space
           {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
           {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
           {"past U+10FFFF \xf4\x90\x80\x80", "past U+10FFFF \\xf4\\x90\\x80\\x80"},
           {"escape \x1b[31mred", "escape \\x1b[31mred"},        // a terminal's colour code
           {"bell \a, return \r, delete \x7f", "bell \\x07, return \\x0d, delete \\x7f"},
           {"a backslash \\x41 stays", "a backslash \\x41 stays"},
       }) {
    EXPECT_EQ(Printable(c.in), c.out);
  }
}

}  // namespace
}  // namespace rr
