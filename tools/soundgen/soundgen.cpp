// rimrider_soundgen: synthesizes the game's sound effects and writes them as
// WAV files (mono, 22050 Hz, 16-bit PCM) into the folder it is given (the game's are in
// assets/audio/).
//
//   rimrider_soundgen OUTPUT_FOLDER
//
// Every sound is built from a few oscillators, a seeded noise source and envelopes, so a run
// always writes the same bytes. The list of cues that point at these files is
// assets/audio/cues.json; add a sound here, run the tool, and add its cue there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../common/ToolKit.h"

namespace {

constexpr int kRate = 22050;             // samples per second
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.85;           // loudest sample after normalising, of full scale

using Samples = std::vector<double>;

using rr::tools::Noise;

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double Sine(double phase) { return std::sin(2 * kPi * phase); }
double Square(double phase) { return phase - std::floor(phase) < 0.5 ? 1.0 : -1.0; }
double Triangle(double phase) {
  double f = phase - std::floor(phase);
  return 4.0 * std::fabs(f - 0.5) - 1.0;
}

// Attack-decay envelope: a linear rise over `attack` seconds, then exponential decay with the
// given time constant, and a short linear release to zero at `length` (no click at the end).
double Envelope(double t, double attack, double decay, double length) {
  if (t < 0 || t >= length) return 0;
  double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  double d = std::exp(-std::max(0.0, t - attack) / decay);
  constexpr double kRelease = 0.01;
  double r = std::min(1.0, (length - t) / kRelease);
  return a * d * r;
}

// An oscillator whose frequency may change sample by sample (the phase is integrated).
struct Osc {
  double phase = 0;
  double Step(double hz) {
    double p = phase;
    phase += hz / kRate;
    return p;
  }
};

// One-pole low-pass used to colour noise; `cutoff` in Hz.
struct OnePole {
  double y = 0;
  double Step(double x, double cutoff) {
    double a = 1.0 - std::exp(-2 * kPi * cutoff / kRate);
    y += a * (x - y);
    return y;
  }
};

void Normalise(Samples& s, double peak = kPeak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  for (double& v : s) v *= peak / m;
}

// --- the sounds ------------------------------------------------------------------------------

Samples UiClick() {  // a short, bright tick
  Samples s(Frames(0.05));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = Sine(o.Step(1800 - 8000 * t)) * Envelope(t, 0.001, 0.012, 0.05);
  }
  Normalise(s, 0.6);
  return s;
}

Samples LevelSelect() {  // two rising notes
  Samples s(Frames(0.22));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = t < 0.08 ? 660 : 990;
    double local = t < 0.08 ? t : t - 0.08;
    double len = t < 0.08 ? 0.08 : 0.14;
    s[i] = 0.6 * Square(o.Step(hz)) * Envelope(local, 0.002, 0.05, len);
  }
  Normalise(s, 0.5);
  return s;
}

Samples Shoot(double startHz, double endHz) {  // a falling square-wave zap
  constexpr double kLength = 0.09;
  Samples s(Frames(kLength));
  Osc o;
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = startHz + (endHz - startHz) * (t / kLength);
    s[i] = lp.Step(Square(o.Step(hz)), 5000) * Envelope(t, 0.002, 0.03, kLength);
  }
  Normalise(s, 0.45);
  return s;
}

Samples ChangeDirection() {  // a quick upward whoosh
  constexpr double kLength = 0.14;
  Samples s(Frames(kLength));
  Noise n(7);
  OnePole lp;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double cutoff = 600 + 5000 * (t / kLength);
    double v = 0.7 * lp.Step(n.Next(), cutoff) + 0.3 * Sine(o.Step(300 + 900 * t / kLength));
    s[i] = v * Envelope(t, 0.03, 0.05, kLength);
  }
  Normalise(s, 0.5);
  return s;
}

Samples PlayerHit() {  // a crunchy burst over a low thump
  constexpr double kLength = 0.25;
  Samples s(Frames(kLength));
  Noise n(11);
  OnePole lp;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double thump = Sine(o.Step(180 * std::exp(-t * 12) + 50)) * Envelope(t, 0.002, 0.08, kLength);
    double crunch = lp.Step(n.Next(), 3000) * Envelope(t, 0.001, 0.04, kLength);
    s[i] = thump + 1.5 * crunch;
  }
  Normalise(s);
  return s;
}

Samples Explosion(uint32_t seed, double length) {  // noise whose brightness dies away
  Samples s(Frames(length));
  Noise n(seed);
  OnePole lp1, lp2;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double cutoff = 200 + 4000 * std::exp(-t * 6);
    double body = lp2.Step(lp1.Step(n.Next(), cutoff), cutoff);
    double boom = 0.5 * Sine(o.Step(60 + 40 * std::exp(-t * 10)));
    s[i] = (body * 3 + boom) * Envelope(t, 0.003, length / 3.5, length);
  }
  Normalise(s);
  return s;
}

Samples PowerUp() {  // a rising arpeggio
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  constexpr double kStep = 0.07;
  constexpr double kLength = 0.4;
  Samples s(Frames(kLength));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    int k = std::min(3, static_cast<int>(t / kStep));
    double local = t - k * kStep;
    double len = k == 3 ? kLength - 3 * kStep : kStep;
    s[i] = (0.6 * Triangle(o.Step(notes[k])) + 0.4 * Square(o.phase * 2)) * Envelope(local, 0.003, 0.06, len);
  }
  Normalise(s, 0.55);
  return s;
}

Samples Death() {  // a long falling tone into noise
  constexpr double kLength = 1.0;
  Samples s(Frames(kLength));
  Osc o;
  Noise n(23);
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double tone = Square(o.Step(440 * std::exp(-t * 2.5))) * 0.5;
    double hiss = lp.Step(n.Next(), 1200) * 1.5;
    s[i] = (tone * 0.6 + hiss * t) * Envelope(t, 0.005, 0.4, kLength);
  }
  Normalise(s);
  return s;
}

Samples Win() {  // a major arpeggio that rings out
  const double notes[] = {392.0, 493.88, 587.33, 783.99};
  constexpr double kStep = 0.12;
  constexpr double kLength = 1.0;
  Samples s(Frames(kLength), 0.0);
  for (int k = 0; k < 4; ++k) {
    Osc o;
    double start = k * kStep;
    for (size_t i = Frames(start); i < s.size(); ++i) {
      double t = double(i) / kRate - start;
      s[i] += Triangle(o.Step(notes[k])) * Envelope(t, 0.004, 0.25, kLength - start);
    }
  }
  Normalise(s, 0.6);
  return s;
}

// A hum that loops seamlessly: every partial fits a whole number of cycles into the length.
Samples LaserHum() {
  constexpr double kLength = 0.5;  // 55 cycles of 110 Hz
  Samples s(Frames(kLength));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double wobble = 1 + 0.15 * Sine(4 * t);  // 2 wobbles in 0.5 s
    s[i] = wobble * (Sine(110 * t) + 0.5 * Sine(220 * t) + 0.25 * Sine(330 * t) + 0.1 * Sine(880 * t));
  }
  Normalise(s, 0.4);
  return s;
}

// The movement abilities' cues.
Samples DashWhoosh() {  // a rush of air that falls from bright to dull as the tank drains
  constexpr double kLength = 0.6;
  Samples s(Frames(kLength));
  Noise n(41);
  OnePole lp1, lp2;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double k = t / kLength;
    double cutoff = 6000 * (1 - k) + 400 * k;
    double air = lp2.Step(lp1.Step(n.Next(), cutoff), cutoff);
    double tone = 0.25 * Sine(o.Step(900 - 650 * k));
    s[i] = (2.5 * air + tone) * Envelope(t, 0.02, 0.3, kLength);
  }
  Normalise(s, 0.5);
  return s;
}

Samples DashCancel() {  // a soft puff with a quick downward blip
  constexpr double kLength = 0.18;
  Samples s(Frames(kLength));
  Noise n(43);
  OnePole lp;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double puff = lp.Step(n.Next(), 1800) * Envelope(t, 0.003, 0.04, kLength);
    double blip = 0.5 * Triangle(o.Step(700 - 2000 * t)) * Envelope(t, 0.002, 0.05, kLength);
    s[i] = 2 * puff + blip;
  }
  Normalise(s, 0.5);
  return s;
}

// A shimmer that loops seamlessly: every partial and the tremolo fit whole cycles into 0.5 s.
Samples GhostHold() {
  constexpr double kLength = 0.5;
  Samples s(Frames(kLength));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double tremolo = 0.8 + 0.2 * Sine(4 * t);
    s[i] = tremolo * (Sine(330 * t) + 0.6 * Sine(440 * t) + 0.3 * Sine(660 * t) + 0.12 * Sine(1320 * t));
  }
  Normalise(s, 0.3);
  return s;
}

Samples GhostRelease() {  // a bright upward sweep that rings out
  constexpr double kLength = 0.3;
  Samples s(Frames(kLength));
  Osc a, b;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = 600 * std::exp(t * 3.6);
    s[i] = (Sine(a.Step(hz)) + 0.35 * Triangle(b.Step(hz * 2))) * Envelope(t, 0.005, 0.09, kLength);
  }
  Normalise(s, 0.5);
  return s;
}

// --- WAV output ------------------------------------------------------------------------------

void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v & 0xffff));
  Put16(b, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

bool WriteWav(const std::filesystem::path& path, const Samples& s) {
  std::vector<uint8_t> b;
  const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  PutTag(b, "RIFF");
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, kRate);
  Put32(b, kRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (double v : s) {
    long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
    Put16(b, static_cast<uint16_t>(static_cast<int16_t>(q)));
  }
  FILE* f = std::fopen(path.string().c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  ok = std::fclose(f) == 0 && ok;
  return ok;
}

// Projectiles and missiles.
Samples Whistle(double startHz, double endHz, double length, uint32_t seed) {  // airy gliding whistle
  Samples s(Frames(length));
  Noise n(seed);
  OnePole lp;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = startHz + (endHz - startHz) * (t / length);
    double v = 0.5 * lp.Step(n.Next(), hz * 3) + 0.5 * Sine(o.Step(hz));
    s[i] = v * Envelope(t, length * 0.25, length * 0.3, length);
  }
  Normalise(s, 0.4);
  return s;
}

Samples Ping(double hz, double length) {  // a bright bell-like ping with a fifth above
  Samples s(Frames(length));
  Osc a, b;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = (Sine(a.Step(hz)) + 0.4 * Sine(b.Step(hz * 1.5))) * Envelope(t, 0.002, length * 0.4, length);
  }
  Normalise(s, 0.5);
  return s;
}

// Bombs and shape areas.
Samples BombSpawn() {  // a soft rising blip
  constexpr double kLength = 0.15;
  Samples s(Frames(kLength));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = Sine(o.Step(300 + 2000 * t)) * Envelope(t, 0.005, 0.05, kLength);
  }
  Normalise(s, 0.5);
  return s;
}

Samples BombFuse(double length) {  // a fuse ticking faster over `length` seconds
  Samples s(Frames(length));
  Osc o;
  double next = 0, gap = 0.3;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    if (t >= next + gap) {
      next += gap;
      gap = std::max(0.08, gap * 0.85);
    }
    double local = t - next;
    s[i] = 0.5 * Triangle(o.Step(880)) * Envelope(local, 0.001, 0.015, 0.05) +
           0.15 * Sine(o.phase * 0.25) * Envelope(t, 0.05, length, length);
  }
  Normalise(s, 0.4);
  return s;
}

Samples RisingWhine(double fromHz, double toHz, double length) {  // a whine that climbs and swells
  Samples s(Frames(length));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = fromHz + (toHz - fromHz) * (t / length);
    s[i] = Sine(o.Step(hz)) * std::min(1.0, t / length) * Envelope(t, 0.0, 10.0, length);
  }
  Normalise(s, 0.45);
  return s;
}

// Triangle slices and squared-off blocks.
Samples TriangleSlice() {  // a glassy two-tone shimmer that rises into a soft whoosh
  constexpr double kLength = 0.35;
  Samples s(Frames(kLength));
  Osc a, b;
  Noise n(41);
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double chime = Triangle(a.Step(880 + 220 * t / kLength)) + 0.5 * Sine(b.Step(1320 + 330 * t / kLength));
    double air = lp.Step(n.Next(), 800 + 3000 * t / kLength) * (t / kLength);
    s[i] = (0.7 * chime + 0.6 * air) * Envelope(t, 0.01, 0.12, kLength);
  }
  Normalise(s, 0.45);
  return s;
}

Samples Beep(double hz, double length) {  // one clean count-down beep
  Samples s(Frames(length));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = (0.8 * Sine(o.Step(hz)) + 0.2 * Square(o.phase)) * Envelope(t, 0.003, length / 2, length);
  }
  Normalise(s, 0.5);
  return s;
}

Samples Drop() {  // a falling whoop
  constexpr double kLength = 0.25;
  Samples s(Frames(kLength));
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    s[i] = Sine(o.Step(900 - 2800 * t)) * Envelope(t, 0.004, 0.1, kLength);
  }
  Normalise(s, 0.5);
  return s;
}

// --- line attacks and bullet patterns ---------------------------------------------------------

// A tone gliding from `startHz` to `endHz` over `length` seconds, sine or square (low-passed),
// with a little coloured noise on top.
Samples Glide(double startHz, double endHz, double length, bool square, double noise, double attack,
              double decay, double peak, uint32_t seed) {
  Samples s(Frames(length));
  Osc o;
  OnePole lp, nlp;
  Noise n(seed);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = startHz * std::pow(endHz / startHz, t / length);
    double p = o.Step(hz);
    double tone = square ? lp.Step(Square(p), 3500) : Sine(p);
    double v = (1 - noise) * tone + noise * nlp.Step(n.Next(), 2500);
    s[i] = v * Envelope(t, attack, decay, length);
  }
  Normalise(s, peak);
  return s;
}

// A soft hum that loops seamlessly (each partial fits whole cycles into the length).
Samples RainLoop() {
  constexpr double kLength = 0.4;  // 88 cycles of 220 Hz
  Samples s(Frames(kLength));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double wobble = 1 + 0.2 * Sine(5 * t);  // 2 wobbles in 0.4 s
    s[i] = wobble * (Sine(220 * t) + 0.35 * Sine(440 * t) + 0.15 * Sine(1320 * t));
  }
  Normalise(s, 0.3);
  return s;
}

struct Sound {
  const char* file;
  std::function<Samples()> make;
};

// Power-ups: the healing zone's idle hum while the ship charges a heal.
Samples PickupHealthIdle() {  // a soft major third, swelling twice
  constexpr double kLength = 0.8;
  Samples s(Frames(kLength));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double swell = 0.6 + 0.4 * Sine(2.5 * t - 0.25);  // two swells in 0.8 s
    s[i] = swell * (Sine(523.25 * t) + 0.6 * Sine(659.25 * t) + 0.2 * Sine(1046.5 * t)) *
           Envelope(t, 0.05, 0.6, kLength);
  }
  Normalise(s, 0.4);
  return s;
}

// The attack modules.
Samples LaserOrbPickup() {  // a shimmering upward sweep that settles on a bright chord
  constexpr double kLength = 0.45;
  Samples s(Frames(kLength));
  Osc sweep, fifth;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double hz = 440 * std::pow(4.0, std::min(1.0, t / 0.18));
    double shimmer = 1 + 0.3 * Sine(18 * t);
    s[i] = shimmer * (Triangle(sweep.Step(hz)) + 0.5 * Sine(fifth.Step(hz * 1.5))) * Envelope(t, 0.004, 0.2, kLength);
  }
  Normalise(s, 0.5);
  return s;
}

Samples PickupBounce() {  // a short rubbery boing over a knock
  constexpr double kLength = 0.16;
  Samples s(Frames(kLength));
  Osc o;
  Noise n(73);
  OnePole lp;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double boing = Sine(o.Step(260 + 420 * std::exp(-t * 28) + 30 * Sine(40 * t))) * Envelope(t, 0.002, 0.07, kLength);
    double knock = lp.Step(n.Next(), 1800) * Envelope(t, 0.001, 0.012, 0.04);
    s[i] = boing + 1.2 * knock;
  }
  Normalise(s, 0.55);
  return s;
}

Samples PickupThrow(int level) {  // a whoosh that rises higher and lasts longer per level
  const double length = 0.16 + 0.05 * level;
  return Glide(300 + 120 * level, 900 + 300 * level, length, false, 0.55, 0.01, length * 0.4, 0.5,
               static_cast<uint32_t>(79 + level));
}

Samples FlurryAmmoPickup() {  // a clip snapping home: two quick clicks and a ping
  constexpr double kLength = 0.3;
  Samples s(Frames(kLength), 0.0);
  Noise n(83);
  OnePole lp;
  Osc o;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / kRate;
    double clicks = lp.Step(n.Next(), 4000) * (Envelope(t, 0.001, 0.008, 0.03) + Envelope(t - 0.07, 0.001, 0.008, 0.03));
    double ping = t > 0.12 ? Sine(o.Step(1568)) * Envelope(t - 0.12, 0.002, 0.08, kLength - 0.12) : 0.0;
    s[i] = 1.5 * clicks + 0.6 * ping;
  }
  Normalise(s, 0.5);
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  const int status = rr::tools::FolderArgument(
      argc, argv, "usage: rimrider_soundgen OUTPUT_FOLDER   (the game's sounds live in assets/audio)\n", &folder);
  if (status >= 0) return status;
  std::filesystem::path out = folder;
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (!std::filesystem::is_directory(out)) {
    std::fprintf(stderr, "rimrider_soundgen: cannot create folder %s\n", out.string().c_str());
    return 1;
  }
  const std::vector<Sound> sounds = {
      {"ui_click.wav", UiClick},
      {"level_select.wav", LevelSelect},
      {"shoot_1.wav", [] { return Shoot(1400, 500); }},
      {"shoot_2.wav", [] { return Shoot(1250, 420); }},
      {"shoot_3.wav", [] { return Shoot(1550, 600); }},
      {"change_direction.wav", ChangeDirection},
      {"player_hit.wav", PlayerHit},
      {"bomb_impact.wav", [] { return Explosion(31, 0.7); }},
      {"missile_impact.wav", [] { return Explosion(37, 0.45); }},
      {"powerup.wav", PowerUp},
      {"death.wav", Death},
      {"win.wav", Win},
      {"laser_hum.wav", LaserHum},
      {"comet_line.wav", [] { return Whistle(500, 1300, 0.6, 41); }},
      {"comet_asteroid.wav", [] { return Ping(1175, 0.2); }},
      {"comet_land.wav", [] { return Explosion(43, 0.5); }},
      {"missile_spawn.wav", [] { return Shoot(520, 1100); }},
      {"missile_phase1.wav", [] { return Whistle(380, 820, 0.8, 47); }},
      {"missile_stop.wav", [] { return Ping(880, 0.12); }},
      {"missile_anticipation.wav", [] { return Whistle(700, 1600, 0.35, 53); }},
      {"bomb_spawn.wav", BombSpawn},
      {"bomb_active_1_5.wav", [] { return BombFuse(1.5); }},
      {"bomb_active_2_5.wav", [] { return BombFuse(2.5); }},
      {"bomb_active_3.wav", [] { return BombFuse(3.0); }},
      {"bomb_anticipation.wav", [] { return RisingWhine(400, 1200, 0.6); }},
      {"doom_spawn.wav", [] { return RisingWhine(110, 220, 0.5); }},
      {"doom_land.wav", [] { return Explosion(41, 0.5); }},
      {"countdown_1.wav", [] { return Beep(1320, 0.14); }},
      {"countdown_2.wav", [] { return Beep(990, 0.12); }},
      {"countdown_3.wav", [] { return Beep(880, 0.12); }},
      {"countdown_4.wav", [] { return Beep(784, 0.12); }},
      {"countdown_5.wav", [] { return Beep(660, 0.12); }},
      {"countdown_spawn.wav", Drop},
      {"dash.wav", DashWhoosh},
      {"dash_cancel.wav", DashCancel},
      {"ghost_hold.wav", GhostHold},
      {"ghost_release.wav", GhostRelease},
      {"spinner_spawn.wav", [] { return Glide(300, 900, 0.35, false, 0.25, 0.05, 0.15, 0.5, 41); }},
      {"spinner_fade.wav", [] { return Glide(700, 250, 0.3, false, 0.3, 0.01, 0.1, 0.45, 43); }},
      {"slow_spinner.wav", [] { return Glide(160, 320, 0.9, false, 0.2, 0.2, 0.5, 0.45, 47); }},
      {"quick_line_move.wav", [] { return Glide(1200, 400, 0.12, true, 0.4, 0.003, 0.04, 0.45, 53); }},
      {"shooty_lines_spawn.wav", [] { return Glide(500, 800, 0.08, false, 0.1, 0.003, 0.03, 0.4, 59); }},
      {"shooty_lines_anticipation.wav", [] { return Glide(220, 660, 1.1, true, 0.15, 0.6, 0.6, 0.4, 61); }},
      {"shooty_lines_first_fire.wav", [] { return Shoot(1700, 450); }},
      {"shooty_lines_fire.wav", [] { return Shoot(1500, 520); }},
      {"rain_bullet_fire.wav", [] { return Glide(900, 300, 0.15, true, 0.3, 0.002, 0.05, 0.45, 67); }},
      {"rain_line_loop.wav", RainLoop},
      {"four_shot_spawn.wav", [] { return Glide(400, 1000, 0.25, false, 0.05, 0.01, 0.1, 0.45, 71); }},
      {"four_shot_fire.wav", [] { return Shoot(1300, 380); }},
      {"triangle_slice.wav", TriangleSlice},
      {"pickup_health_idle.wav", PickupHealthIdle},
      {"laser_orb_pickup.wav", LaserOrbPickup},
      {"pickup_bounce.wav", PickupBounce},
      {"pickup_throw_1.wav", [] { return PickupThrow(1); }},
      {"pickup_throw_2.wav", [] { return PickupThrow(2); }},
      {"pickup_throw_3.wav", [] { return PickupThrow(3); }},
      {"flurry_ammo_pickup.wav", FlurryAmmoPickup},
  };
  int failures = 0;
  for (const Sound& s : sounds) {
    auto path = out / s.file;
    if (!WriteWav(path, s.make())) {
      std::fprintf(stderr, "rimrider_soundgen: cannot write %s\n", path.string().c_str());
      ++failures;
    }
  }
  std::printf("rimrider_soundgen: wrote %d files to %s\n", static_cast<int>(sounds.size()) - failures,
              out.string().c_str());
  return failures == 0 ? 0 : 1;
}
