// rimrider_contact, the contact sheet maker, run as a designer would: bad runs are refused with
// the reason and the status and leave no sheet behind; good shots come out as tiles in rows,
// shrunk without bleeding into each other, each over its label.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "app/RimriderRunKit.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kBackground = 0xFF0E1216;  // the sheet between tiles and under labels

class ContactCommandTest : public test::RimriderRun {
 protected:
  ContactCommandTest() : RimriderRun("rimrider_contact_") {}
  std::string Expand(std::string text) const {
    for (size_t at; (at = text.find("DIR")) != std::string::npos;) text.replace(at, 3, dir.string());
    return text;
  }
  test::RunOutcome Contact(const std::string& args) { return Run(Expand(args), "", {}, "", RIMRIDER_CONTACT_BIN); }

  // Writes a `w` × `h` picture coloured by `colour(x, y)` (0xAARRGGBB) as DIR/`name`.
  void WriteShot(const std::string& name, int w, int h, const std::function<uint32_t(int, int)>& colour) {
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = colour(x, y);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    ASSERT_EQ(IMG_SavePNG(s, (dir / name).c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
  }
};

// The pixels of a PNG as 0xAARRGGBB, with its size.
struct Sheet {
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

Sheet ReadSheet(const fs::path& file) {
  Sheet sheet;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return sheet;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  sheet.w = s->w, sheet.h = s->h;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      sheet.pixels.push_back(static_cast<const uint32_t*>(s->pixels)[static_cast<size_t>(y) * (s->pitch / 4) + x]);
  SDL_FreeSurface(s);
  return sheet;
}

constexpr uint32_t kRed = 0xFFC03020, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

TEST_F(ContactCommandTest, RefusesBadRunsAndWritesNothing) {
  WriteShot("wide.png", 64, 36, [](int, int) { return kRed; });
  WriteShot("square.png", 40, 40, [](int, int) { return kRed; });
  std::ofstream(dir / "text.png") << "not a picture";
  struct Case {
    const char* args;
    int status;
    const char* message;
  };
  for (const Case& c : std::vector<Case>{
           {"", 2, "rimrider_contact: --out is needed\nusage: rimrider_contact --out SHEET"},
           {"--out DIR/s.png", 2, "rimrider_contact: give each shot after its level: LEVEL SHOT [LEVEL SHOT]..."},
           {"--out DIR/s.png 1 DIR/wide.png 2", 2, "rimrider_contact: give each shot after its level"},
           {"--out DIR/s.png --tiles 3 1 DIR/wide.png", 2, "rimrider_contact: unknown option '--tiles'"},
           {"--out DIR/s.png 1 DIR/wide.png --width", 2, "rimrider_contact: --width needs a value"},
           {"--out DIR/s.png --columns 0 1 DIR/wide.png", 2,
            "rimrider_contact: --columns needs a whole number from 1 to 20, got '0'"},
           {"--out DIR/s.png --width 2000 1 DIR/wide.png", 2,
            "rimrider_contact: --width needs a whole number from 64 to 1280, got '2000'"},
           {"--out DIR/s.png DIR/wide.png 1", 2, "rimrider_contact: 'DIR/wide.png' is not a level number"},
           {"--out DIR/no/s.png 1 DIR/wide.png", 1, "rimrider_contact: cannot write DIR/no/s.png: no folder DIR/no"},
           {"--out DIR 1 DIR/wide.png", 1, "rimrider_contact: cannot write DIR: it is a folder"},
           {"--out DIR/s.png 998 DIR/wide.png", 1, "rimrider_contact: level 998 has no \"Level Name\" in en"},
           {"--out DIR/s.png 1 DIR/none.png", 1, "rimrider_contact: cannot read DIR/none.png: "},
           {"--out DIR/s.png 1 DIR/text.png", 1, "rimrider_contact: cannot read DIR/text.png: "},
           {"--out DIR/s.png 1 DIR/wide.png 2 DIR/square.png", 1,
            "rimrider_contact: DIR/square.png is 40x40, DIR/wide.png 64x36: the tiles need one shape"},
       }) {
    SCOPED_TRACE(c.args);
    test::RunOutcome r = Contact(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.output.find(Expand(c.message)), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(dir / "s.png"));
  }
}

TEST_F(ContactCommandTest, LaysShotsOutInRowsOverTheirLabels) {
  // Shrunk ten times: the black half ends exactly at the tile's middle column.
  WriteShot("red.png", 640, 360, [](int, int) { return kRed; });
  WriteShot("halves.png", 640, 360, [](int x, int) { return x < 320 ? kBlack : kWhite; });
  test::RunOutcome r = Contact("--out DIR/s.png --columns 2 --width 64 1 DIR/red.png 2 DIR/halves.png 19 DIR/red.png");
  ASSERT_EQ(r.status, 0) << r.output;
  // Tiles 64 × 36 under 8-pixel gaps, each over a 17-pixel label strip (10-pixel text).
  EXPECT_NE(r.output.find(Expand("rimrider_contact: wrote DIR/s.png (152x130, 3 tiles, ")), std::string::npos) << r.output;
  const Sheet s = ReadSheet(dir / "s.png");
  ASSERT_EQ(s.w, 152);
  ASSERT_EQ(s.h, 130);
  struct Probe {
    int x, y;
    uint32_t colour;
  };
  for (const Probe& p : std::vector<Probe>{
           {0, 0, kBackground}, {151, 129, kBackground},  // round the sheet
           {8, 8, kRed}, {71, 43, kRed},                   // tile 1, first row, its corners
           {72, 20, kBackground},                          // the gap between the first row's tiles
           {80, 8, kBlack}, {111, 43, kBlack}, {112, 8, kWhite}, {143, 43, kWhite},
           {8, 69, kRed}, {71, 104, kRed},                 // tile 19 starts the second row
           {80, 69, kBackground}, {100, 100, kBackground}, // nothing after the last tile
       }) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(s.At(p.x, p.y), p.colour);
  }
  // Each label is text in its strip under its tile (pixels brighter than the sheet), starting near
  // the tile's left edge and not reaching past its right one.
  for (const auto& [left, top] : std::vector<std::pair<int, int>>{{8, 44}, {80, 44}, {8, 105}}) {
    SCOPED_TRACE(testing::Message() << "label at " << left << "," << top);
    int first = s.w, lit = 0;
    for (int y = top; y < top + 17; ++y)
      for (int x = left; x < left + 64; ++x)
        if ((s.At(x, y) & 0xFF) > 0x60) first = std::min(first, x), ++lit;
    EXPECT_GT(lit, 10);
    EXPECT_LE(first, left + 8);
    for (int y = top; y < top + 17; ++y) EXPECT_EQ(s.At(left + 63, y), kBackground);
  }
}

}  // namespace
}  // namespace rr
