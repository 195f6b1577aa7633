// rimrider_contact: lays screenshots of fights out as one contact sheet, to see a campaign at a
// glance. Each shot is shrunk to a tile (area averaged, so thin trails and small bullets stay
// visible) and labelled under it with its level's number and English name from the game's
// "Level Name" table; the tiles fill the rows left to right in the order given.
//
//   rimrider_contact --out SHEET [--columns N] [--width PIXELS] LEVEL SHOT [LEVEL SHOT]...
//
// The labels are drawn by our own rasterizer with the game's fonts, so the same shots always
// make the same sheet. tools/contact_sheet.sh takes the shots and makes docs/images/campaign.png.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/draw/Color.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Graphics.h"
#include "platform/draw/ImageLibrary.h"
#include "platform/draw/RenderTarget.h"
#include "platform/text/Localization.h"
#include "platform/text/TextBlock.h"
#include "../common/Pictures.h"
#include "../common/ToolKit.h"

namespace {

using rr::tools::Picture;

constexpr int kDefaultColumns = 5;
constexpr int kDefaultWidth = 384;         // pixels of a tile's width
constexpr int kMinWidth = 64, kMaxWidth = 1280;
constexpr int kMaxColumns = 20;
constexpr int kGap = 8;                    // pixels between tiles and round the sheet
constexpr float kLabelSize = 1.0f / 19;    // the label's font size, of the tile's width
constexpr int kSmallestLabel = 8;        // font pixels a long name may shrink to
constexpr float kLabelHeight = 1.7f;       // the label's strip, in font sizes
constexpr float kLabelInset = 0.5f;        // the label's text from the tile's left edge, in font sizes
constexpr unsigned kBackground = 0x0E1216;  // between the tiles and under the labels
constexpr unsigned kLabelColor = 0xE8ECF0;
constexpr const char* kLabelLocale = "en";
constexpr const char* kLabelTable = "Level Name";

constexpr const char* kUsage =
    "usage: rimrider_contact --out SHEET [--columns N] [--width PIXELS] LEVEL SHOT [LEVEL SHOT]...\n"
    "  lays the screenshots SHOT out as one PNG, SHEET: N tiles a row (default 5), each PIXELS wide\n"
    "  (default 384) and labelled with LEVEL's number and English \"Level Name\"\n";

int Fail(const std::string& message) {
  std::cerr << "rimrider_contact: " << message << '\n';
  return 1;
}

int Usage(const std::string& message) {
  std::cerr << "rimrider_contact: " << message << '\n' << kUsage;
  return 2;
}

// A whole number from `min` to `max` spelt out in `text`, or -1.
int WholeNumber(const std::string& text, int min, int max) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int v = std::stoi(text);
  return v >= min && v <= max ? v : -1;
}

struct Shot {
  std::string level;  // the level's id, as given
  std::string file;
  std::string label;  // "3 · Bounce House"
  Picture pixels;
  int width = 0, height = 0;
};

// Reads a shot's pixels; false with `error` set when it cannot.
bool ReadShot(Shot& shot, std::string& error) {
  if (std::string why; !rr::ImageLibrary::Get().Open(&why)) {
    error = "cannot read " + shot.file + ": " + why;
    return false;
  }
  SDL_Surface* loaded = IMG_Load(shot.file.c_str());
  if (!loaded) {
    error = "cannot read " + shot.file + ": " + IMG_GetError();
    return false;
  }
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) {
    error = "cannot read " + shot.file + ": " + SDL_GetError();
    return false;
  }
  shot.width = s->w, shot.height = s->h;
  shot.pixels.resize(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch);
    std::copy(row, row + s->w, shot.pixels.begin() + static_cast<long>(y) * s->w);
  }
  SDL_FreeSurface(s);
  return true;
}

// Where everything goes on the sheet, pixels.
struct Layout {
  int columns = 0, rows = 0;
  int tileWidth = 0, tileHeight = 0;
  int labelSize = 0, labelHeight = 0;  // font pixels; the strip under a tile
  int width = 0, height = 0;           // the sheet's
  int X(size_t i) const { return kGap + static_cast<int>(i % columns) * (tileWidth + kGap); }
  int Y(size_t i) const { return kGap + static_cast<int>(i / columns) * (tileHeight + labelHeight + kGap); }
};

Layout LayOut(size_t tiles, int columns, int tileWidth, int shotWidth, int shotHeight) {
  Layout l;
  l.columns = static_cast<int>(std::min<size_t>(columns, tiles));
  l.rows = static_cast<int>((tiles + columns - 1) / columns);
  l.tileWidth = tileWidth;
  l.tileHeight = static_cast<int>(std::lround(static_cast<double>(tileWidth) * shotHeight / shotWidth));
  l.labelSize = std::max(10, static_cast<int>(std::lround(tileWidth * kLabelSize)));
  l.labelHeight = static_cast<int>(std::lround(l.labelSize * kLabelHeight));
  l.width = kGap + l.columns * (l.tileWidth + kGap);
  l.height = kGap + l.rows * (l.tileHeight + l.labelHeight + kGap);
  return l;
}

rr::DrawVertex Vertex(float x, float y, rr::Color c) {
  rr::DrawVertex v;
  v.position = {x, y};
  rr::DrawContext::Paint(v, {static_cast<uint8_t>(std::lround(c.r * 255)), static_cast<uint8_t>(std::lround(c.g * 255)),
                             static_cast<uint8_t>(std::lround(c.b * 255)), 255});
  return v;
}

// The background and the labels, drawn by the game's Graphics; the tiles go in afterwards.
Picture DrawLabels(const Layout& l, std::vector<Shot>& shots) {
  auto target = rr::OffscreenTarget::Create(l.width, l.height);
  if (!target) return {};
  rr::World world;
  rr::Graphics& graphics = world.Service<rr::Graphics>();
  graphics.SetTarget(target.get());
  std::vector<rr::TextBlock> labels(shots.size());
  rr::TextStyle style;
  style.wordWrap = false;
  style.verticalAlignment = rr::TextVerticalAlign::Middle;
  graphics.AddScreenPass(0, [&](rr::DrawContext& ctx) {
    const rr::Color bg = rr::Color::FromHex(kBackground);
    const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    const rr::DrawVertex sheet[4] = {Vertex(0, 0, bg), Vertex(w, 0, bg), Vertex(w, h, bg), Vertex(0, h, bg)};
    ctx.Quad(sheet);
    const float inset = std::round(l.labelSize * kLabelInset);
    for (size_t i = 0; i < shots.size(); ++i) {
      // A name too long for its tile is set smaller, and what still does not fit is cut at the
      // tile's edge rather than running into its neighbour's label.
      rr::TextLayoutOptions o;
      o.box = {static_cast<float>(l.tileWidth) - 2 * inset, static_cast<float>(l.labelHeight)};
      o.verticalAlign = rr::TextVerticalAlign::Middle;
      labels[i].SetText(shots[i].label);
      for (o.pixelSize = l.labelSize; o.pixelSize > kSmallestLabel; --o.pixelSize)
        if (labels[i].Layout(false, o).size.x <= o.box.x) break;
      labels[i].Layout(false, o);
      const float x = static_cast<float>(l.X(i)), y = static_cast<float>(l.Y(i) + l.tileHeight);
      const std::vector<rr::Vector2> strip = {{x, y}, {x + o.box.x + inset, y}, {x + o.box.x + inset, y + o.box.y}, {x, y + o.box.y}};
      ctx.SetClip(&strip, false);
      labels[i].Draw(ctx, style, rr::Color::FromHex(kLabelColor), 1, false, rr::Affine2::Translate({x + inset, y}), 1);
    }
    ctx.SetClip(nullptr, false);
  });
  graphics.DrawFrame();
  return target->ReadPixels();
}

int MakeSheet(const std::string& out, int columns, int tileWidth, std::vector<Shot>& shots) {
  rr::World names;
  rr::Localization& texts = names.Service<rr::Localization>();
  if (!texts.SelectLocale(kLabelLocale)) return Fail(std::string("the game has no texts in ") + kLabelLocale);
  for (Shot& shot : shots) {
    if (!texts.Has(kLabelTable, shot.level))
      return Fail("level " + shot.level + " has no \"" + kLabelTable + "\" in " + kLabelLocale);
    shot.label = shot.level + " \u00B7 " + texts.Get(kLabelTable, shot.level);
    if (std::string error; !ReadShot(shot, error)) return Fail(error);
    const Shot& first = shots.front();
    if (shot.width * first.height != shot.height * first.width)
      return Fail(shot.file + " is " + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ", " + first.file +
                  " " + std::to_string(first.width) + "x" + std::to_string(first.height) + ": the tiles need one shape");
  }
  const Layout l = LayOut(shots.size(), columns, tileWidth, shots.front().width, shots.front().height);
  Picture sheet = DrawLabels(l, shots);
  if (sheet.empty()) return Fail("cannot create the drawing surface");
  for (size_t i = 0; i < shots.size(); ++i) {
    const Shot& s = shots[i];
    const Picture tile = rr::tools::Shrink(s.pixels, s.width, 0, 0, static_cast<float>(s.width),
                                           static_cast<float>(s.height), l.tileWidth, l.tileHeight);
    for (int y = 0; y < l.tileHeight; ++y)
      std::copy_n(tile.data() + static_cast<size_t>(y) * l.tileWidth, l.tileWidth,
                  sheet.data() + static_cast<size_t>(l.Y(i) + y) * l.width + l.X(i));
  }
  if (!rr::tools::WritePng(sheet, l.width, l.height, out)) return Fail("cannot write " + out + ": " + IMG_GetError());
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(out, ec);
  std::printf("rimrider_contact: wrote %s (%dx%d, %zu tiles, %ju bytes)\n", out.c_str(), l.width, l.height, shots.size(),
              static_cast<uintmax_t>(ec ? 0 : bytes));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && (words[0] == "--help" || words[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::string out;
  int columns = kDefaultColumns, width = kDefaultWidth;
  std::vector<std::string> pairs;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool valued = w == "--out" || w == "--columns" || w == "--width";
    if (valued && i + 1 == words.size()) return Usage(w + " needs a value");
    if (w == "--out") {
      out = words[++i];
    } else if (w == "--columns") {
      if ((columns = WholeNumber(words[++i], 1, kMaxColumns)) < 0)
        return Usage("--columns needs a whole number from 1 to " + std::to_string(kMaxColumns) + ", got '" + words[i] + "'");
    } else if (w == "--width") {
      if ((width = WholeNumber(words[++i], kMinWidth, kMaxWidth)) < 0)
        return Usage("--width needs a whole number from " + std::to_string(kMinWidth) + " to " +
                     std::to_string(kMaxWidth) + ", got '" + words[i] + "'");
    } else if (w.starts_with("--")) {
      return Usage("unknown option '" + w + "'");
    } else {
      pairs.push_back(w);
    }
  }
  if (out.empty()) return Usage("--out is needed");
  if (pairs.empty() || pairs.size() % 2) return Usage("give each shot after its level: LEVEL SHOT [LEVEL SHOT]...");
  std::vector<Shot> shots;
  for (size_t i = 0; i < pairs.size(); i += 2) {
    if (WholeNumber(pairs[i], 0, 999999) < 0) return Usage("'" + pairs[i] + "' is not a level number");
    Shot& shot = shots.emplace_back();
    shot.level = pairs[i];
    shot.file = pairs[i + 1];
  }
  if (std::string why = rr::tools::CannotWrite(out); !why.empty()) return Fail("cannot write " + out + ": " + why);
  return MakeSheet(out, columns, width, shots);
}
