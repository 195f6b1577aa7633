#include "MusicScore.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace rr::music {

namespace {

using nlohmann::json;

// A content error: the message names the entry; the caller adds the file.
struct Bad : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const json& Need(const json& o, const char* key, const std::string& where) {
  if (!o.is_object() || !o.contains(key)) throw Bad(where + ": missing \"" + key + "\"");
  return o.at(key);
}

float Number(const json& o, const char* key, float fallback, float lo, float hi, const std::string& where) {
  if (!o.contains(key)) return fallback;
  const json& v = o.at(key);
  if (!v.is_number()) throw Bad(where + ": \"" + key + "\" is not a number");
  const float f = v.get<float>();
  if (!(f >= lo && f <= hi))
    throw Bad(where + ": \"" + key + "\" is " + v.dump() + ", outside " + std::to_string(lo) + ".." + std::to_string(hi));
  return f;
}

std::string Text(const json& o, const char* key, const std::string& where) {
  const json& v = Need(o, key, where);
  if (!v.is_string()) throw Bad(where + ": \"" + key + "\" is not a text");
  return v.get<std::string>();
}

Wave ParseWave(const std::string& s, const std::string& where) {
  if (s == "sine") return Wave::Sine;
  if (s == "triangle") return Wave::Triangle;
  if (s == "square") return Wave::Square;
  if (s == "saw") return Wave::Saw;
  if (s == "pulse") return Wave::Pulse;
  throw Bad(where + ": unknown wave \"" + s + "\"");
}

Instrument ParseInstrument(const json& o, const std::string& where) {
  Instrument i;
  if (o.contains("wave")) i.wave = ParseWave(Text(o, "wave", where), where);
  i.attack = Number(o, "attack", i.attack, 0, 4, where);
  i.decay = Number(o, "decay", i.decay, 0.001f, 20, where);
  i.sustain = Number(o, "sustain", i.sustain, 0, 1, where);
  i.release = Number(o, "release", i.release, 0.001f, 4, where);
  i.gain = Number(o, "gain", i.gain, 0, 2, where);
  i.lowpass = Number(o, "lowpass", i.lowpass, 0, 11000, where);
  i.detune = Number(o, "detune", i.detune, 0, 0.1f, where);
  i.vibrato = Number(o, "vibrato", i.vibrato, 0, 0.05f, where);
  i.octave = static_cast<int>(Number(o, "octave", 0, -3, 3, where));
  return i;
}

// Semitones of a root name above C ("C" 0, "F#" 6, "Bb" 10); consumes the letters it reads.
std::optional<int> RootSemitone(const std::string& s, size_t& at) {
  static const int kLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (at >= s.size() || s[at] < 'A' || s[at] > 'G') return std::nullopt;
  int semi = kLetter[s[at] - 'A'];
  ++at;
  if (at < s.size() && s[at] == '#') ++semi, ++at;
  else if (at < s.size() && s[at] == 'b') --semi, ++at;
  return semi;
}

float SemitoneHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

Chord ParseChord(const std::string& s, const std::string& where) {
  size_t at = 0;
  std::optional<int> root = RootSemitone(s, at);
  if (!root) throw Bad(where + ": \"" + s + "\" is not a chord");
  const std::string kind = s.substr(at);
  std::vector<int> steps;
  if (kind.empty()) steps = {0, 4, 7};
  else if (kind == "m") steps = {0, 3, 7};
  else if (kind == "7") steps = {0, 4, 7, 10};
  else if (kind == "m7") steps = {0, 3, 7, 10};
  else if (kind == "maj7") steps = {0, 4, 7, 11};
  else if (kind == "sus4") steps = {0, 5, 7};
  else if (kind == "dim") steps = {0, 3, 6};
  else throw Bad(where + ": \"" + s + "\" is not a chord");
  Chord c;
  const int base = 48 + (*root + 12) % 12;  // root in octave 3
  for (int st : steps) c.tones.push_back(SemitoneHz(base + st));
  return c;
}

std::vector<Note> ParseLine(const std::string& line, double beats, const std::string& where) {
  std::vector<Note> notes;
  std::istringstream in(line);
  std::string token;
  double beat = 0;
  while (in >> token) {
    const size_t slash = token.find('/');
    if (slash == std::string::npos) throw Bad(where + ": note \"" + token + "\" has no /BEATS");
    const std::string pitch = token.substr(0, slash);
    double len = 0;
    try {
      size_t used = 0;
      len = std::stod(token.substr(slash + 1), &used);
      if (used != token.size() - slash - 1) len = 0;
    } catch (const std::exception&) {
      len = 0;
    }
    if (!(len > 0)) throw Bad(where + ": note \"" + token + "\" has no length");
    if (pitch != "r") {
      std::optional<float> hz = PitchHz(pitch);
      if (!hz) throw Bad(where + ": \"" + pitch + "\" is not a pitch");
      notes.push_back({beat, len, *hz});
    }
    beat += len;
  }
  if (std::fabs(beat - beats) > 1e-6)
    throw Bad(where + ": the notes last " + std::to_string(beat) + " beats, the section " + std::to_string(beats));
  return notes;
}

std::string Steps(const json& set, const std::string& name, int steps, const std::string& allowed,
                  const std::string& where) {
  if (!set.contains(name)) throw Bad(where + ": no pattern \"" + name + "\"");
  const json& v = set.at(name);
  if (!v.is_string()) throw Bad(where + ": pattern \"" + name + "\" is not a text");
  std::string s = v.get<std::string>();
  if (static_cast<int>(s.size()) != steps)
    throw Bad(where + ": pattern \"" + name + "\" has " + std::to_string(s.size()) + " steps, a bar " + std::to_string(steps));
  for (char c : s)
    if (allowed.find(c) == std::string::npos) throw Bad(where + ": pattern \"" + name + "\" has the step '" + c + "'");
  return s;
}

Score Parse(const json& j, const std::string& path) {
  Score score;
  score.path = path;
  score.track = Text(j, "track", "score");
  score.file = Text(j, "file", "score");
  score.tempo = Number(j, "tempo", 0, 40, 240, "score");
  score.beatsPerBar = static_cast<int>(Number(j, "beatsPerBar", 4, 2, 8, "score"));
  score.peak = Number(j, "peak", score.peak, 0.05f, 0.95f, "score");
  const int steps = score.StepsPerBar();
  if (j.contains("drums")) {
    const json& d = j.at("drums");
    score.kick = Number(d, "kick", score.kick, 0, 2, "drums");
    score.snare = Number(d, "snare", score.snare, 0, 2, "drums");
    score.hat = Number(d, "hat", score.hat, 0, 2, "drums");
  }

  const json& instruments = Need(j, "instruments", "score");
  for (const char* role : {"lead", "counter", "bass", "arp", "pad"})
    if (instruments.contains(role))
      score.instruments[role] = ParseInstrument(instruments.at(role), std::string("instrument \"") + role + "\"");

  const json empty = json::object();
  const json& grooves = j.contains("grooves") ? j.at("grooves") : empty;
  const json& bassLines = j.contains("bassLines") ? j.at("bassLines") : empty;
  const json& arps = j.contains("arps") ? j.at("arps") : empty;

  std::map<std::string, Section> sections;
  const json& sectionSet = Need(j, "sections", "score");
  if (!sectionSet.is_object()) throw Bad("score: \"sections\" is not an object");
  for (const auto& [name, s] : sectionSet.items()) {
    const std::string where = "section \"" + name + "\"";
    Section sec;
    sec.name = name;
    sec.bars = static_cast<int>(Number(s, "bars", 0, 1, 64, where));
    std::istringstream chords(Text(s, "chords", where));
    for (std::string c; chords >> c;) sec.chords.push_back(ParseChord(c, where));
    if (static_cast<int>(sec.chords.size()) != sec.bars)
      throw Bad(where + ": " + std::to_string(sec.chords.size()) + " chords for " + std::to_string(sec.bars) + " bars");
    const double beats = double(sec.bars) * score.beatsPerBar;
    if (s.contains("melody")) sec.melody = ParseLine(Text(s, "melody", where), beats, where + " melody");
    if (s.contains("counter")) sec.counter = ParseLine(Text(s, "counter", where), beats, where + " counter");
    if (s.contains("bass")) sec.bass = Steps(bassLines, Text(s, "bass", where), steps, "13578-.", where);
    if (s.contains("arp")) sec.arp = Steps(arps, Text(s, "arp", where), steps, "01234567.", where);
    sec.pad = s.contains("pad") && s.at("pad").is_boolean() && s.at("pad").get<bool>();
    if (s.contains("groove")) {
      const std::string g = Text(s, "groove", where);
      if (!grooves.contains(g)) throw Bad(where + ": no groove \"" + g + "\"");
      Groove groove;
      const json& gj = grooves.at(g);
      const std::string gw = "groove \"" + g + "\"";
      if (gj.contains("kick")) groove.kick = Steps(gj, "kick", steps, "xo.", gw);
      if (gj.contains("snare")) groove.snare = Steps(gj, "snare", steps, "xo.", gw);
      if (gj.contains("hat")) groove.hat = Steps(gj, "hat", steps, "xo.", gw);
      sec.groove = groove;
    }
    const std::pair<const char*, bool> uses[] = {{"lead", !sec.melody.empty()}, {"counter", !sec.counter.empty()},
                                                 {"bass", !sec.bass.empty()}, {"arp", !sec.arp.empty()},
                                                 {"pad", sec.pad}};
    for (const auto& [role, used] : uses)
      if (used && !score.instruments.count(role)) throw Bad(where + ": no instrument \"" + role + "\"");
    sections[name] = std::move(sec);
  }

  const json& form = Need(j, "form", "score");
  if (!form.is_array() || form.empty()) throw Bad("score: \"form\" is not a list of sections");
  for (const json& f : form) {
    if (!f.is_string() || !sections.count(f.get<std::string>()))
      throw Bad("score: \"form\" names the unknown section " + f.dump());
    score.form.push_back(sections.at(f.get<std::string>()));
  }
  return score;
}

}  // namespace

int Score::TotalBars() const {
  int bars = 0;
  for (const Section& s : form) bars += s.bars;
  return bars;
}

std::optional<float> PitchHz(const std::string& name) {
  size_t at = 0;
  std::optional<int> semi = RootSemitone(name, at);
  if (!semi || at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
  const int octave = name[at] - '0';
  return SemitoneHz(12 * (octave + 1) + *semi);
}

std::optional<Score> ParseScore(const std::string& text, const std::string& path, std::string* error) {
  try {
    return Parse(json::parse(text), path);
  } catch (const Bad& e) {
    if (error) *error = path + ": " + e.what();
  } catch (const json::exception& e) {
    if (error) *error = path + ": " + e.what();
  }
  return std::nullopt;
}

std::optional<Score> LoadScore(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = path + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseScore(ss.str(), path, error);
}

}  // namespace rr::music
