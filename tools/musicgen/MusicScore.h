// MusicScore: one music track written as data, the JSON scores under assets/audio/music/.
// A score names its track and output file, a tempo, a meter, its instruments and drum grooves,
// and a list of sections (bars of chords with a melody, a counter-melody, a bass line, an
// arpeggio, a pad and a groove, each optional) played in the order of its "form":
//
//   {"track": "Menu", "file": "music_menu.ogg", "tempo": 96, "beatsPerBar": 4, "peak": 0.6,
//    "instruments": {"lead": {"wave": "triangle", "attack": 0.01, "decay": 0.6, "gain": 0.3}},
//    "grooves": {"main": {"kick": "x...x...x...x...", "snare": "....x.......x...", "hat": "x.o.x.o.x.o.x.o."}},
//    "drums": {"kick": 0.5, "snare": 0.3, "hat": 0.1},
//    "bassLines": {"pulse": "1...1...5...1.8."}, "arps": {"up": "0123012301230123"},
//    "sections": {"a": {"bars": 4, "chords": "Am F C G", "melody": "A4/2 C5/1 E5/1 ...",
//                       "bass": "pulse", "arp": "up", "pad": true, "groove": "main"}},
//    "form": ["a", ...]}
//
// Melodies are space-separated notes "PITCH/BEATS" (pitch "C4", "F#5", "Bb3", or "r" for a
// rest; beats a decimal) filling the section exactly. Bass lines, arpeggios and drum parts are
// one bar of 16th-note steps: a bass step is a chord tone ("1" root, "3" third, "5" fifth, "7"
// seventh, "8" root an octave up), "-" a rest and "." holds; an arpeggio step is the index of a
// chord tone counted upwards (0..7) or "."; a drum step is "x" (full), "o" (soft) or ".".
// Chords, one per bar: a root ("C", "F#", "Bb") and a kind ("" major, "m", "7", "m7", "maj7",
// "sus4", "dim"). Every problem names the file and the entry.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rr::music {

enum class Wave { Sine, Triangle, Square, Saw, Pulse };

struct Instrument {
  Wave wave = Wave::Triangle;
  float attack = 0.01f;   // seconds of the rise
  float decay = 0.5f;     // seconds: time constant of the fall after the attack
  float sustain = 0.0f;   // 0..1: level the fall settles at while the note is held
  float release = 0.05f;  // seconds of the fade after the note ends
  float gain = 0.3f;      // linear, before the track's normalising
  float lowpass = 0.0f;   // Hz, one-pole; 0: none
  float detune = 0.0f;    // a second oscillator this fraction above the pitch (0: none)
  float vibrato = 0.0f;   // depth as a fraction of the pitch, at 5 Hz after 0.2 s
  int octave = 0;         // octaves added to every note it plays
};

struct Note {
  double beat = 0;      // start, in beats from the section's start
  double beats = 0;     // length in beats
  float hz = 0;
};

struct Chord {
  std::vector<float> tones;  // Hz from the root upwards, root in octave 3
};

struct Groove {
  std::string kick, snare, hat;  // one bar of steps each (empty: that drum is silent)
};

struct Section {
  std::string name;
  int bars = 0;
  std::vector<Chord> chords;    // one per bar
  std::vector<Note> melody;     // on "lead"
  std::vector<Note> counter;    // on "counter"
  std::string bass;             // a bass line's steps, or empty
  std::string arp;              // an arpeggio's steps, or empty
  bool pad = false;             // the chords held on "pad"
  std::optional<Groove> groove;
};

struct Score {
  std::string path;    // the score's file, for messages
  std::string track;   // the music player's track name
  std::string file;    // the Ogg Vorbis file it is rendered to, beside cues.json
  float tempo = 120;   // beats per minute
  int beatsPerBar = 4;
  float peak = 0.6f;   // loudest sample after normalising, of full scale
  float kick = 0.5f, snare = 0.3f, hat = 0.1f;  // drum gains, linear ("drums" in the score)
  std::map<std::string, Instrument> instruments;  // "lead", "counter", "bass", "arp", "pad"
  std::vector<Section> form;  // the sections in playing order (repeats copied)

  int StepsPerBar() const { return beatsPerBar * 4; }
  double SecondsPerBeat() const { return 60.0 / tempo; }
  int TotalBars() const;
  double Seconds() const { return TotalBars() * beatsPerBar * SecondsPerBeat(); }
};

/// Reads a score; on failure returns nullopt with `error` naming the file and the entry.
std::optional<Score> ParseScore(const std::string& text, const std::string& path, std::string* error);
std::optional<Score> LoadScore(const std::string& path, std::string* error);
/// Frequency of a pitch name ("A4" = 440 Hz); nullopt when it is not one.
std::optional<float> PitchHz(const std::string& name);

}  // namespace rr::music
