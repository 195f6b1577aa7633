#include "app/Recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/base/Version.h"

namespace rr::app {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

template <class T>
bool Number(std::string_view s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool Finite(std::string_view s, float& out) { return Number(s, out) && std::isfinite(out); }

// A word of the build line: printable ASCII without spaces, bounded.
bool PlainWord(std::string_view s) {
  if (s.empty() || s.size() > Recording::MAX_WORD_BYTES) return false;
  for (unsigned char c : s)
    if (c <= 0x20 || c >= 0x7F) return false;
  return true;
}

// The shortest text that reads back to the same float.
std::string Float(float v) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

std::string EventText(const InputEvent& e) {
  const std::string at = " " + Float(e.position.x) + " " + Float(e.position.y);
  switch (e.kind) {
    case InputEvent::Kind::PointerDown:
      return "down pointer" + at;
    case InputEvent::Kind::PointerUp:
      return "up pointer" + at;
    case InputEvent::Kind::PointerMove:
      return "move pointer" + at;
    case InputEvent::Kind::KeyDown:
      return std::string("down key ") + KeyName(e.key);
    case InputEvent::Kind::KeyUp:
      return std::string("up key ") + KeyName(e.key);
    case InputEvent::Kind::PadDown:
      return "down pad";
    case InputEvent::Kind::PadUp:
      return "up pad";
    case InputEvent::Kind::FocusLost:
    case InputEvent::Kind::Text:
      break;
  }
  return "";
}

// The event of the words after "event <frame>"; "" when it reads, else what is wrong.
std::string ReadEvent(const std::vector<std::string_view>& w, InputEvent& e) {
  const std::string_view action = w[2], control = w[3];
  if (action != "down" && action != "up" && action != "move")
    return "unknown action '" + std::string(action) + "' (down, up or move)";
  const bool down = action == "down";
  if (control == "pointer") {
    if (w.size() != 6) return "a pointer event needs X Y and nothing after";
    if (!Finite(w[4], e.position.x) || !Finite(w[5], e.position.y)) return "bad pointer position";
    e.kind = action == "move" ? InputEvent::Kind::PointerMove
             : down           ? InputEvent::Kind::PointerDown
                              : InputEvent::Kind::PointerUp;
    return "";
  }
  if (action == "move") return "only the pointer moves";
  if (control == "key") {
    if (w.size() != 5) return "a key event needs one key name";
    if (!ParseKey(std::string(w[4]), e.key)) return "unknown key '" + std::string(w[4]) + "'";
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    return "";
  }
  if (control == "pad") {
    if (w.size() != 4) return "unexpected words after the pad event";
    e.kind = down ? InputEvent::Kind::PadDown : InputEvent::Kind::PadUp;
    return "";
  }
  return "unknown control '" + std::string(control) + "' (pointer, key or pad)";
}

}  // namespace

bool Recording::Event::operator==(const Event& o) const {
  return frame == o.frame && event.kind == o.event.kind && event.key == o.event.key &&
         event.position.x == o.event.position.x && event.position.y == o.event.position.y;
}

bool Recording::operator==(const Recording& o) const {
  return version == o.version && commit == o.commit && compiler == o.compiler && level == o.level &&
         attack == o.attack && movement == o.movement && god == o.god && seed == o.seed && restart == o.restart && steps == o.steps &&
         events == o.events;
}

std::string Recording::BuildCompiler() {
  std::string name;
#if defined(__clang__)
  name = "clang-" + std::to_string(__clang_major__) + "." + std::to_string(__clang_minor__) + "." +
         std::to_string(__clang_patchlevel__);
#elif defined(__GNUC__)
  name = "gcc-" + std::to_string(__GNUC__) + "." + std::to_string(__GNUC_MINOR__) + "." +
         std::to_string(__GNUC_PATCHLEVEL__);
#else
  name = "cc";
#endif
#if defined(__OPTIMIZE__)
  name += "-O";
#endif
#if defined(__FAST_MATH__)
  name += "-ffast-math";
#endif
#if defined(__SANITIZE_ADDRESS__)
  name += "-asan";
#endif
  return name;
}

Recording Recording::ForThisBuild() {
  Recording r;
  r.version = Version::Number();
  r.commit = Version::Commit();
  r.compiler = BuildCompiler();
  return r;
}

bool Recording::LooksLike(std::string_view text) {
  const std::string_view magic = MAGIC;
  return text.substr(0, magic.size()) == magic && (text.size() == magic.size() || text[magic.size()] == ' ');
}

bool Recording::SameBuild() const {
  return version == Version::Number() && commit == Version::Commit() && compiler == BuildCompiler();
}

std::string Recording::BuildName() const { return version + " " + (commit.empty() ? "-" : commit) + " " + compiler; }

std::string Recording::Text() const {
  std::string s = std::string(MAGIC) + " " + std::to_string(FORMAT) + "\n";
  s += "build " + BuildName() + "\n";
  s += "level " + std::to_string(level) + "\n";
  s += "attack " + std::string(ToString(attack)) + "\n";
  s += "movement " + std::string(ToString(movement)) + "\n";
  s += std::string("god ") + (god ? "1" : "0") + "\n";
  s += "seed " + std::to_string(seed) + "\n";
  if (restart) s += "restart 1\n";
  s += "frames " + std::to_string(steps.size()) + "\n";
  for (size_t i = 0; i < steps.size();) {
    size_t j = i;
    while (j < steps.size() && steps[j] == steps[i]) ++j;
    s += "step " + Float(steps[i]) + " " + std::to_string(j - i) + "\n";
    i = j;
  }
  for (const Event& e : events) {
    const std::string what = EventText(e.event);
    if (!what.empty()) s += "event " + std::to_string(e.frame) + " " + what + "\n";
  }
  s += "end\n";
  return s;
}

std::optional<Recording> Recording::Parse(std::string_view text, std::string& error) {
  if (text.size() > MAX_BYTES) {
    error = "a recording must be at most " + std::to_string(MAX_BYTES) + " bytes, this one has " +
            std::to_string(text.size());
    return std::nullopt;
  }
  Recording r;
  long frames = -1;
  int lineNo = 0;
  bool ended = false;
  // The header's keys in their order; then steps, then events, then "end".
  static constexpr const char* kHeader[] = {"build", "level", "attack", "movement", "god", "seed", "frames"};
  size_t header = 0;  // header lines read after the first
  auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) {
      ++lineNo;
      return fail("the last line has no line end (a recording cut short?)");
    }
    const std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    for (unsigned char c : line)
      if (c < 0x20 || c >= 0x7F) return fail("a recording is printable ASCII");
    if (ended) return fail("nothing may follow 'end'");
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) return fail("an empty line");
    if (lineNo == 1) {
      int format = 0;
      if (w[0] != MAGIC) return fail(std::string("not a recording (it must start with '") + MAGIC + "')");
      if (w.size() != 2 || !Number(w[1], format)) return fail("expected the format version after the name");
      if (format != FORMAT)
        return fail("format version " + std::string(w[1]) + " is not " + std::to_string(FORMAT) +
                    ", the one this game reads");
      continue;
    }
    // A restart's fight says so between the seed and the frames; any other fight does not.
    if (header + 1 == std::size(kHeader) && w[0] == "restart" && !r.restart) {
      if (w.size() != 2 || w[1] != "1") return fail("restart takes the value 1");
      r.restart = true;
      continue;
    }
    if (header < std::size(kHeader)) {
      if (w[0] != kHeader[header])
        return fail(std::string("expected '") + kHeader[header] + "', found '" + std::string(w[0].substr(0, 32)) + "'");
      const std::string_view key = w[0];
      ++header;
      if (key == "build") {
        if (w.size() != 4 || !PlainWord(w[1]) || !PlainWord(w[2]) || !PlainWord(w[3]))
          return fail("the build is '<version> <commit or -> <compiler>', words of at most " +
                      std::to_string(MAX_WORD_BYTES) + " printable characters");
        r.version = w[1];
        r.commit = w[2] == "-" ? "" : std::string(w[2]);
        r.compiler = w[3];
        continue;
      }
      if (w.size() != 2) return fail("'" + std::string(key) + "' takes one value");
      if (key == "level") {
        if (!Number(w[1], r.level) || r.level < 0) return fail("the level is a level id from 0");
      } else if (key == "attack") {
        auto a = AttackTypeFromString(w[1]);
        if (!a || *a == PlayerAttackType::Unimplemented)
          return fail("unknown attack module '" + std::string(w[1].substr(0, 32)) + "'");
        r.attack = *a;
      } else if (key == "movement") {
        auto m = MovementTypeFromString(w[1]);
        if (!m || *m == PlayerMovementType::Unimplemented)
          return fail("unknown movement module '" + std::string(w[1].substr(0, 32)) + "'");
        r.movement = *m;
      } else if (key == "god") {
        if (w[1] != "0" && w[1] != "1") return fail("god is 0 or 1");
        r.god = w[1] == "1";
      } else if (key == "seed") {
        if (!Number(w[1], r.seed)) return fail("the seed is a whole number from 0");
      } else if (!Number(w[1], frames) || frames < 0 || frames > MAX_FRAMES) {
        return fail("frames is a whole number in 0.." + std::to_string(MAX_FRAMES));
      }
      if (key == "frames") r.steps.reserve(static_cast<size_t>(frames));
      continue;
    }
    if (w[0] == "step") {
      if (!r.events.empty()) return fail("steps come before the events");
      float step = 0;
      long count = 0;
      if (w.size() != 3 || !Finite(w[1], step) || step < 0 || step > MAX_STEP)
        return fail("a step is 'step <seconds in 0.." + Float(MAX_STEP) + "> <count>'");
      if (!Number(w[2], count) || count < 1 || count > frames - static_cast<long>(r.steps.size()))
        return fail("the steps cover more frames than the " + std::to_string(frames) + " recorded");
      r.steps.insert(r.steps.end(), static_cast<size_t>(count), step);
    } else if (w[0] == "event") {
      if (static_cast<long>(r.steps.size()) != frames)
        return fail("the steps cover " + std::to_string(r.steps.size()) + " of the " + std::to_string(frames) +
                    " frames");
      if (r.events.size() == MAX_EVENTS) return fail("more than " + std::to_string(MAX_EVENTS) + " events");
      Event e;
      if (w.size() < 4 || !Number(w[1], e.frame) || e.frame < 1 || e.frame > frames)
        return fail("an event is 'event <frame in 1.." + std::to_string(frames) + "> <action> <control>'");
      if (!r.events.empty() && e.frame < r.events.back().frame) return fail("events must be in frame order");
      if (std::string why = ReadEvent(w, e.event); !why.empty()) return fail(why);
      r.events.push_back(e);
    } else if (w[0] == "end") {
      if (w.size() != 1) return fail("'end' stands alone");
      if (static_cast<long>(r.steps.size()) != frames)
        return fail("the steps cover " + std::to_string(r.steps.size()) + " of the " + std::to_string(frames) +
                    " frames");
      ended = true;
    } else {
      return fail("unknown line '" + std::string(w[0].substr(0, 32)) + "' (step, event or end)");
    }
  }
  if (lineNo == 0) {
    error = "an empty recording";
    return std::nullopt;
  }
  if (!ended) {
    ++lineNo;
    return fail(header < std::size(kHeader) ? "the recording ends in its header"
                                            : "the recording has no 'end' (cut short?)");
  }
  return r;
}

}  // namespace rr::app
