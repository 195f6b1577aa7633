#include "ScoreRenderer.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "../common/ToolKit.h"

namespace rr::music {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kVibratoHz = 5.0;
constexpr double kVibratoDelay = 0.2;  // seconds before a held note starts to waver

using rr::tools::Noise;

double OnePoleCoefficient(double hz) { return 1.0 - std::exp(-2 * kPi * hz / kSampleRate); }

double Oscillator(Wave w, double phase) {
  const double f = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(2 * kPi * f);
    case Wave::Triangle: return 4.0 * std::fabs(f - 0.5) - 1.0;
    case Wave::Square: return f < 0.5 ? 1.0 : -1.0;
    case Wave::Saw: return 2.0 * f - 1.0;
    case Wave::Pulse: return f < 0.25 ? 1.0 : -1.0;
  }
  return 0;
}

// The ring the track is mixed into: every write wraps, so the loop closes on itself.
struct Ring {
  std::vector<double> s;
  void Add(size_t at, double v) { s[at % s.size()] += v; }
};

// One note of an instrument from sample `start`, held `seconds`, then released.
void AddNote(Ring& ring, size_t start, double seconds, double hz, const Instrument& in, double velocity = 1.0) {
  hz *= std::pow(2.0, in.octave);
  const double length = seconds + in.release;
  const size_t count = static_cast<size_t>(length * kSampleRate);
  const double lp = in.lowpass > 0 ? OnePoleCoefficient(in.lowpass) : 1.0;
  double phase = 0, phase2 = 0.25, y = 0, held = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / kSampleRate;
    double level;
    if (t < seconds) {
      const double rise = in.attack > 0 ? std::min(1.0, t / in.attack) : 1.0;
      const double fall = in.sustain + (1.0 - in.sustain) * std::exp(-std::max(0.0, t - in.attack) / in.decay);
      level = held = rise * fall;
    } else {
      level = held * (1.0 - (t - seconds) / in.release);
    }
    const double wobble = t > kVibratoDelay ? 1.0 + in.vibrato * std::sin(2 * kPi * kVibratoHz * t) : 1.0;
    double v = Oscillator(in.wave, phase);
    if (in.detune > 0) v = 0.5 * (v + Oscillator(in.wave, phase2));
    phase += hz * wobble / kSampleRate;
    phase2 += hz * (1.0 + in.detune) * wobble / kSampleRate;
    y += lp * (v - y);
    ring.Add(start + i, in.gain * velocity * level * y);
  }
}

enum class Drum { Kick, Snare, Hat };

void AddDrum(Ring& ring, size_t start, Drum d, double gain) {
  Noise noise(d == Drum::Snare ? 17u : 29u);  // one noise per drum: a hit sounds the same each time
  double lp = 0, phase = 0;
  const double length = d == Drum::Kick ? 0.25 : d == Drum::Snare ? 0.2 : 0.06;
  const size_t count = static_cast<size_t>(length * kSampleRate);
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / kSampleRate;
    const double tail = std::min(1.0, (length - t) / 0.01);
    double v = 0;
    switch (d) {
      case Drum::Kick:
        v = std::sin(2 * kPi * phase) * std::exp(-t / 0.12);
        phase += (48 + 110 * std::exp(-t * 28)) / kSampleRate;
        break;
      case Drum::Snare: {
        const double n = noise.Next();
        lp += OnePoleCoefficient(5000) * (n - lp);
        v = (0.8 * lp * std::exp(-t / 0.07) + 0.5 * std::sin(2 * kPi * phase) * std::exp(-t / 0.04));
        phase += 185.0 / kSampleRate;
        break;
      }
      case Drum::Hat: {
        const double n = noise.Next();
        lp += OnePoleCoefficient(7000) * (n - lp);
        v = (n - lp) * std::exp(-t / 0.018);
        break;
      }
    }
    ring.Add(start + i, gain * v * tail);
  }
}

// The chord tone a bass step names.
double BassTone(const Chord& c, char step) {
  switch (step) {
    case '3': return c.tones[1];
    case '5': return c.tones[2];
    case '7': return c.tones.size() > 3 ? c.tones[3] : c.tones[0] * 2;
    case '8': return c.tones[0] * 2;
    default: return c.tones[0];
  }
}

double ArpTone(const Chord& c, char step) {
  const int i = step - '0';
  const int n = static_cast<int>(c.tones.size());
  return c.tones[i % n] * std::pow(2.0, i / n);
}

// Plays one bar of steps ("." holds the step before, anything in `rests` is silence).
template <class ToneOf>
void AddSteps(Ring& ring, const std::string& steps, size_t barStart, double stepSeconds, const Instrument& in,
              ToneOf tone) {
  const int n = static_cast<int>(steps.size());
  for (int k = 0; k < n; ++k) {
    const char c = steps[k];
    if (c == '.' || c == '-') continue;
    int end = k + 1;
    while (end < n && steps[end] == '.') ++end;
    const size_t at = barStart + static_cast<size_t>(std::lround(k * stepSeconds * kSampleRate));
    AddNote(ring, at, (end - k) * stepSeconds, tone(c), in);
  }
}

void AddDrumSteps(Ring& ring, const std::string& steps, size_t barStart, double stepSeconds, Drum d, double gain) {
  for (size_t k = 0; k < steps.size(); ++k) {
    if (steps[k] == '.') continue;
    const size_t at = barStart + static_cast<size_t>(std::lround(k * stepSeconds * kSampleRate));
    AddDrum(ring, at, d, steps[k] == 'x' ? gain : 0.5 * gain);
  }
}

// --- the repeat check --------------------------------------------------------------------------

using Complex = std::complex<double>;

void Fft(std::vector<Complex>& a, bool inverse) {
  const size_t n = a.size();
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2 * kPi / double(len) * (inverse ? 1 : -1);
    const Complex wl(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      Complex w(1);
      for (size_t j = 0; j < len / 2; ++j) {
        const Complex u = a[i + j], v = a[i + j + len / 2] * w;
        a[i + j] = u + v;
        a[i + j + len / 2] = u - v;
        w *= wl;
      }
    }
  }
  if (inverse)
    for (Complex& x : a) x /= double(n);
}

}  // namespace

std::vector<float> Render(const Score& score) {
  const double beat = score.SecondsPerBeat();
  const double step = beat / 4;
  const size_t total = static_cast<size_t>(std::lround(score.Seconds() * kSampleRate));
  Ring ring{std::vector<double>(total, 0.0)};
  auto sampleOf = [](double seconds) { return static_cast<size_t>(std::lround(seconds * kSampleRate)); };
  const auto& ins = score.instruments;
  int bar = 0;
  for (const Section& sec : score.form) {
    const double sectionStart = bar * score.beatsPerBar * beat;
    for (int b = 0; b < sec.bars; ++b) {
      const Chord& chord = sec.chords[b];
      const double barStart = sectionStart + b * score.beatsPerBar * beat;
      const size_t at = sampleOf(barStart);
      if (sec.pad)
        for (float hz : chord.tones) AddNote(ring, at, score.beatsPerBar * beat, hz, ins.at("pad"), 0.6);
      if (!sec.bass.empty()) AddSteps(ring, sec.bass, at, step, ins.at("bass"), [&](char c) { return BassTone(chord, c); });
      if (!sec.arp.empty()) AddSteps(ring, sec.arp, at, step, ins.at("arp"), [&](char c) { return ArpTone(chord, c); });
      if (sec.groove) {
        AddDrumSteps(ring, sec.groove->kick, at, step, Drum::Kick, score.kick);
        AddDrumSteps(ring, sec.groove->snare, at, step, Drum::Snare, score.snare);
        AddDrumSteps(ring, sec.groove->hat, at, step, Drum::Hat, score.hat);
      }
    }
    for (const Note& n : sec.melody) AddNote(ring, sampleOf(sectionStart + n.beat * beat), n.beats * beat, n.hz, ins.at("lead"));
    for (const Note& n : sec.counter) AddNote(ring, sampleOf(sectionStart + n.beat * beat), n.beats * beat, n.hz, ins.at("counter"));
    bar += sec.bars;
  }
  double loudest = 0;
  for (double v : ring.s) loudest = std::max(loudest, std::fabs(v));
  std::vector<float> out(total);
  const double k = loudest > 0 ? score.peak / loudest : 0.0;
  for (size_t i = 0; i < total; ++i) out[i] = static_cast<float>(ring.s[i] * k);
  return out;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

Repeat RepeatCorrelation(const std::vector<float>& samples, int rate, double windowSeconds, double maxLagSeconds,
                         double hopSeconds) {
  constexpr int kDecimate = 4;
  std::vector<double> y(samples.size() / kDecimate);
  for (size_t i = 0; i < y.size(); ++i) {
    double sum = 0;
    for (int k = 0; k < kDecimate; ++k) sum += samples[i * kDecimate + k];
    y[i] = sum / kDecimate;
  }
  const double r = double(rate) / kDecimate;
  const size_t n = y.size();
  const size_t W = static_cast<size_t>(windowSeconds * r);
  const size_t maxLag = std::min(static_cast<size_t>(maxLagSeconds * r), n > W ? n - W : 0);
  Repeat best;
  if (n == 0 || W == 0 || maxLag < W) return best;
  // z holds the track from maxLag before the window to the window's end; the stretch `d`
  // back starts at z[maxLag - d].
  const size_t zn = maxLag + W;
  size_t fftSize = 1;
  while (fftSize < zn + W) fftSize <<= 1;
  std::vector<double> prefix(zn + 1), prefix2(zn + 1);
  const size_t hop = std::max<size_t>(1, static_cast<size_t>(hopSeconds * r));
  std::vector<Complex> X(fftSize);
  for (size_t t = 0; t < n; t += hop) {
    // One transform for both real sequences: z in the real part, the window in the imaginary.
    std::fill(X.begin(), X.end(), Complex(0));
    for (size_t k = 0; k < zn; ++k) {
      const double v = y[(t + n * 2 - maxLag + k) % n];
      X[k] = v;
      prefix[k + 1] = prefix[k] + v;
      prefix2[k + 1] = prefix2[k] + v * v;
    }
    double sw = 0, sw2 = 0;
    for (size_t i = 0; i < W; ++i) {
      const double v = y[(t + i) % n];
      X[i] += Complex(0, v);
      sw += v;
      sw2 += v * v;
    }
    const double varW = sw2 - sw * sw / double(W);
    if (varW <= 1e-12) continue;
    Fft(X, false);
    // Z·conj(W) from the packed transform: Z = (X[k] + conj X[-k]) / 2, W = (X[k] - conj X[-k]) / 2i.
    std::vector<Complex> P(fftSize);
    for (size_t k = 0; k < fftSize; ++k) {
      const Complex a = X[k], b = std::conj(X[(fftSize - k) % fftSize]);
      const Complex zk = (a + b) * 0.5, wk = (a - b) * Complex(0, -0.5);
      P[k] = zk * std::conj(wk);
    }
    Fft(P, true);
    const std::vector<Complex>& Z = P;
    for (size_t d = W; d <= maxLag; ++d) {
      const size_t m = maxLag - d;
      const double ss = prefix[m + W] - prefix[m], ss2 = prefix2[m + W] - prefix2[m];
      const double varS = ss2 - ss * ss / double(W);
      if (varS <= 1e-12) continue;
      const double c = (Z[m].real() - sw * ss / double(W)) / std::sqrt(varW * varS);
      if (c > best.correlation) best = {c, double(t) / r, double(d) / r};
    }
  }
  return best;
}

}  // namespace rr::music
