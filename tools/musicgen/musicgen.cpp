// rimrider_musicgen: renders the game's music from its scores and writes the Ogg Vorbis files.
//
//   rimrider_musicgen AUDIO_FOLDER
//
// reads every score AUDIO_FOLDER/music/*.json (see MusicScore.h) and writes each track's file
// into AUDIO_FOLDER (the game's is assets/audio/, beside cues.json, whose "music" section lists
// the tracks). It prints each track's length, size and how close it comes to repeating within
// a minute.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/ToolKit.h"
#include "MusicScore.h"
#include "ScoreRenderer.h"
#include "platform/audio/OggVorbis.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  std::string argument;
  const int status = rr::tools::FolderArgument(
      argc, argv, "usage: rimrider_musicgen AUDIO_FOLDER   (the game's scores are assets/audio/music/*.json)\n", &argument);
  if (status >= 0) return status;
  const fs::path folder = argument;
  std::vector<fs::path> scores;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder / "music", ec))
    if (e.path().extension() == ".json") scores.push_back(e.path());
  std::sort(scores.begin(), scores.end());
  if (scores.empty()) {
    std::fprintf(stderr, "rimrider_musicgen: no scores in %s\n", (folder / "music").string().c_str());
    return 1;
  }
  int failures = 0;
  for (const fs::path& p : scores) {
    std::string error;
    std::optional<rr::music::Score> score = rr::music::LoadScore(p.string(), &error);
    if (!score) {
      std::fprintf(stderr, "rimrider_musicgen: %s\n", error.c_str());
      ++failures;
      continue;
    }
    const std::vector<float> samples = rr::music::Render(*score);
    const fs::path out = folder / score->file;
    if (!rr::OggVorbis::Encode(rr::music::ToPcm16(samples), 1, rr::music::kSampleRate, rr::music::kQuality,
                               out.string(), &error)) {
      std::fprintf(stderr, "rimrider_musicgen: %s\n", error.c_str());
      ++failures;
      continue;
    }
    const rr::music::Repeat rep = rr::music::RepeatCorrelation(samples, rr::music::kSampleRate);
    std::printf("%-12s %-22s %6.1f s %8ju bytes  closest repeat %.3f (at %.1f s, %.1f s back)\n", score->track.c_str(),
                score->file.c_str(), score->Seconds(), static_cast<uintmax_t>(fs::file_size(out, ec)),
                rep.correlation, rep.at, rep.lag);
  }
  return failures == 0 ? 0 : 1;
}
