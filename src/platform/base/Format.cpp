#include "platform/base/Format.h"

#include "platform/base/Utf8.h"

#include <charconv>
#include <cmath>

namespace rr {

namespace {
template <class F>
std::string ShortestText(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  // to_chars writes no terminating zero, so the text's end comes from res.ptr.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}
}  // namespace

std::string FloatToString(float v) { return ShortestText(v); }
std::string DoubleToString(double v) { return ShortestText(v); }

std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" prints "{0}".
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') { out += '{'; ++i; continue; }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') { out += '}'; ++i; continue; }
    if (c == '{') {
      size_t close = pattern.find('}', i);
      if (close != std::string_view::npos && close > i + 1) {
        size_t index = 0;
        std::string_view digits = pattern.substr(i + 1, close - i - 1);
        auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The number must fill the braces: "{1x}" fails here, its "{" is copied below and the rest
        // follows as plain text.
        if (r.ec == std::errc() && r.ptr == digits.data() + digits.size() && index < args.size()) {
          out += args[index];
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

std::string Printable(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t n = Utf8::SequenceAt(text, i);
    const bool control = n == 1 && (c < 0x20 || c == 0x7F) && c != '\n' && c != '\t';
    if (n == 0 || control) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++i;
      continue;
    }
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace rr
