// Positional text formatting in the "{0} and {1}" style used by the game's log lines and
// localized strings ("Phase {0} loaded with {1} attacks").
//
// Numbers print in their shortest round-trip decimal form (12.5 prints "12.5", 3.0f prints "3"),
// booleans as "True"/"False", the way the game's texts were authored. "{{" and "}}" are braces.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rr {

/// Shortest decimal text of a float that reads back to the same float ("0.1", "12.5", "3").
std::string FloatToString(float v);
std::string DoubleToString(double v);

template <class T>
std::string ToText(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return v ? "True" : "False";
  } else if constexpr (std::is_same_v<T, float>) {
    return FloatToString(v);
  } else if constexpr (std::is_same_v<T, double>) {
    return DoubleToString(v);
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(std::string_view(v));
  } else {
    std::ostringstream s;
    s << v;
    return s.str();
  }
}

/// `text` safe to print on a terminal or in a log: every byte that is not part of well-formed
/// UTF-8, and every control character but newline and tab, is written as "\xNN"; a backslash
/// stays as it is. Text from files (names, quoted values) can hold anything.
std::string Printable(std::string_view text);

/// Replaces {0}, {1}, ... in `pattern` by `args`; an index without an argument stays as written.
std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
  return FormatArgs(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace rr
