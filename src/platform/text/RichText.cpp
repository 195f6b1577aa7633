#include "platform/text/RichText.h"

#include <optional>

#include "platform/base/Utf8.h"

namespace rr {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char32_t cp = 0;
    if (size_t len = Utf8::SequenceAt(s, i, &cp)) {
      out.push_back(cp);
      i += len;
    } else {
      out.push_back(0xFFFD);
      ++i;
    }
  }
  return out;
}

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Encodes back to UTF-8, so a link id outside ASCII comes out in the same encoding as the input.
std::string Narrow(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string Unquote(std::string v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// Limit on the length of one tag: longer brackets are text.
constexpr size_t kMaxTagLength = 256;
}  // namespace

bool ParseHexColor(std::string_view t, Color& out) {
  if (t.empty() || t[0] != '#') return false;
  t.remove_prefix(1);
  // All digits are checked first because the arithmetic below would take HexDigit's -1 as a value.
  for (char c : t)
    if (HexDigit(c) < 0) return false;
  auto byte = [&](size_t i) { return (HexDigit(t[i]) * 16 + HexDigit(t[i + 1])) / 255.0f; };
  if (t.size() == 3) {
    // Multiplying by 17 doubles the digit: F gives 15 * 17 = 255, and 8 gives 136, the same as 88.
    out = {HexDigit(t[0]) * 17 / 255.0f, HexDigit(t[1]) * 17 / 255.0f, HexDigit(t[2]) * 17 / 255.0f, 1};
    return true;
  }
  if (t.size() == 6 || t.size() == 8) {
    out = {byte(0), byte(2), byte(4), t.size() == 8 ? byte(6) : 1.0f};
    return true;
  }
  return false;
}

RichText ParseRichText(std::string_view text, bool rich) {
  RichText out;
  std::u32string s = DecodeUtf8(text);
  std::vector<Color> colors;
  int underline = 0;
  std::vector<int> links;
  auto emit = [&](char32_t ch) {
    RichChar rc;
    rc.ch = ch;
    if (!colors.empty()) {
      rc.hasColor = true;
      rc.color = colors.back();
    }
    rc.underline = underline > 0;
    rc.link = links.empty() ? -1 : links.back();
    out.chars.push_back(rc);
  };
  for (size_t i = 0; i < s.size(); ++i) {
    if (!rich || s[i] != U'<') {
      emit(s[i]);
      continue;
    }
    size_t close = s.find(U'>', i + 1);
    // The distance counts the "<" itself, so a tag may hold at most 255 characters between its
    // brackets.
    if (close == std::u32string::npos || close - i > kMaxTagLength) {
      emit(s[i]);
      continue;
    }
    std::string tag = Narrow(s.substr(i + 1, close - i - 1));
    std::string name = tag, value;
    if (auto eq = tag.find('='); eq != std::string::npos) {
      name = tag.substr(0, eq);
      value = Unquote(tag.substr(eq + 1));
    }
    bool known = true;
    if (name == "color") {
      Color c;
      if (ParseHexColor(value, c))
        colors.push_back(c);
      else
        known = false;
    } else if (name == "/color") {
      if (!colors.empty()) colors.pop_back();
    } else if (name == "u") {
      ++underline;
    } else if (name == "/u") {
      if (underline > 0) --underline;
    } else if (name == "link") {
      links.push_back(static_cast<int>(out.links.size()));
      out.links.push_back(value);
    } else if (name == "/link") {
      if (!links.empty()) links.pop_back();
    } else if (name == "br") {
      emit(U'\n');
    } else if (name == "b" || name == "/b" || name == "i" || name == "/i" || name == "size" || name == "/size") {
      // accepted, no effect
    } else {
      known = false;
    }
    if (!known) {
      // Only the "<" becomes text and i stays put, so the rest is scanned again. In "<x<u>" the
      // tag "x<u" is unknown, yet the inner <u> still takes effect.
      emit(s[i]);
      continue;
    }
    // Lands on the ">", which the loop's own increment then steps over.
    i = close;
  }
  return out;
}

}  // namespace rr
