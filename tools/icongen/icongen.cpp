// rimrider_icongen: draws the game's application icon with our own rasterizer and writes it in
// the hicolor theme's sizes as PNG files (transparent corners, 8-bit RGBA):
//
//   rimrider_icongen PALETTES_JSON OUTPUT_FOLDER
//
// writes OUTPUT_FOLDER/hicolor/<N>x<N>/apps/rimrider.png for every size in kSizes. The picture is
// a fight in miniature, in the first palette of PALETTES_JSON (assets/palettes/palettes.json):
// the boss's hexagon, the rim the ship runs along, the ship on it and two of its shots. Each size
// is drawn at kSupersample times its size and averaged down, so the edges are smooth; the same
// palette always gives the same bytes. The build runs it (the icons are not committed).
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/draw/SoftwareRaster.h"
#include "../common/Pictures.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};  // pixels, the hicolor sizes we ship
constexpr int kSupersample = 4;                                // samples per pixel along each axis
constexpr float kPi = 3.14159265f;

// The picture, in units of half the icon's side (the centre is 0, the edges ±1).
constexpr float kCorner = 0.22f;      // rounded corner radius of the background square
constexpr float kBossRadius = 0.40f;  // the boss's hexagon, centre to corner
constexpr float kRimRadius = 0.64f;   // the rim the ship runs along, centre to corner
constexpr float kRimWidth = 0.08f;
constexpr float kShipSize = 0.28f;    // the ship's triangle, tip to base
constexpr float kShotRadius = 0.055f;
constexpr float kShipAngle = 200.0f;  // degrees round the centre where the ship sits

struct Rgb {
  uint8_t r, g, b;
};

bool ParseHex(const std::string& text, Rgb& out) {
  if (text.size() != 7 || text[0] != '#') return false;
  unsigned v = 0;
  if (std::sscanf(text.c_str() + 1, "%6x", &v) != 1) return false;
  out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  return true;
}

struct Palette {
  Rgb background, player, outline, enemy, extra;
};

bool LoadPalette(const std::string& path, Palette& p, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot read";
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object() || !doc["palettes"].is_array() || doc["palettes"].empty()) {
    error = path + ": no \"palettes\" list";
    return false;
  }
  const nlohmann::json& first = doc["palettes"][0];
  struct Field {
    const char* key;
    Rgb* into;
  };
  for (const Field& f : {Field{"backgroundColor", &p.background}, Field{"playerColor", &p.player},
                         Field{"outlineColor", &p.outline}, Field{"enemyColor", &p.enemy},
                         Field{"extraColor", &p.extra}}) {
    if (!first.contains(f.key) || !first[f.key].is_string() || !ParseHex(first[f.key].get<std::string>(), *f.into)) {
      error = path + ": palette 0, \"" + f.key + "\" is not a colour \"#RRGGBB\"";
      return false;
    }
  }
  return true;
}

// Filled shapes in icon units, drawn as opaque triangles into a square buffer.
class Painter {
 public:
  Painter(rr::SoftwareRaster& raster, int side) : _raster(raster), _half(side * 0.5f) {}

  // A convex polygon as a fan from its first corner.
  void Polygon(const std::vector<rr::Vector2>& corners, Rgb c) {
    std::vector<rr::DrawVertex> v;
    for (const rr::Vector2& p : corners) v.push_back(Vertex(p, c));
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    _raster.Triangles(v.data(), v.size(), idx.data(), idx.size(), nullptr, /*blend=*/false);
  }
  // The band between two closed outlines with the same number of corners.
  void Band(const std::vector<rr::Vector2>& inner, const std::vector<rr::Vector2>& outer, Rgb c) {
    std::vector<rr::DrawVertex> v;
    for (size_t i = 0; i < inner.size(); ++i) {
      v.push_back(Vertex(inner[i], c));
      v.push_back(Vertex(outer[i], c));
    }
    std::vector<int> idx;
    const int n = static_cast<int>(inner.size());
    for (int i = 0; i < n; ++i) {
      const int a = 2 * i, b = 2 * ((i + 1) % n);
      idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    _raster.Triangles(v.data(), v.size(), idx.data(), idx.size(), nullptr, /*blend=*/false);
  }

 private:
  rr::DrawVertex Vertex(rr::Vector2 p, Rgb c) const {
    rr::DrawVertex v;
    v.position = {_half + p.x * _half, _half - p.y * _half};  // y up in icon units, down in pixels
    v.r = c.r, v.g = c.g, v.b = c.b, v.a = 255;
    return v;
  }
  rr::SoftwareRaster& _raster;
  float _half;
};

rr::Vector2 AtAngle(float degrees, float radius) {
  const float a = degrees * kPi / 180.0f;
  return {std::cos(a) * radius, std::sin(a) * radius};
}

std::vector<rr::Vector2> Regular(int corners, float radius, float firstDegrees) {
  std::vector<rr::Vector2> out;
  for (int i = 0; i < corners; ++i) out.push_back(AtAngle(firstDegrees + 360.0f * i / corners, radius));
  return out;
}

std::vector<rr::Vector2> RoundedSquare(float half, float corner) {
  std::vector<rr::Vector2> out;
  constexpr int kArcSteps = 8;
  const rr::Vector2 centres[] = {{half - corner, half - corner}, {-(half - corner), half - corner},
                                 {-(half - corner), -(half - corner)}, {half - corner, -(half - corner)}};
  for (int q = 0; q < 4; ++q)
    for (int s = 0; s <= kArcSteps; ++s) {
      rr::Vector2 d = AtAngle(90.0f * q + 90.0f * s / kArcSteps, corner);
      out.push_back({centres[q].x + d.x, centres[q].y + d.y});
    }
  return out;
}

// The point of the rim hexagon (corners at 0°, 60°, ...) in the direction `degrees`.
rr::Vector2 OnRim(float degrees, float radius) {
  const float sector = std::floor(degrees / 60.0f) * 60.0f;
  const rr::Vector2 a = AtAngle(sector, radius), b = AtAngle(sector + 60.0f, radius);
  const rr::Vector2 dir = AtAngle(degrees, 1.0f);
  // Where the ray from the centre meets the side a-b.
  const rr::Vector2 e{b.x - a.x, b.y - a.y};
  const float t = (a.x * e.y - a.y * e.x) / (dir.x * e.y - dir.y * e.x);
  return {dir.x * t, dir.y * t};
}

void Draw(rr::SoftwareRaster& raster, int side, const Palette& p) {
  raster.Clear(0x00000000u);  // transparent outside the rounded square
  Painter paint(raster, side);
  paint.Polygon(RoundedSquare(1.0f, kCorner), p.background);
  paint.Band(Regular(6, kRimRadius - kRimWidth / 2, 0), Regular(6, kRimRadius + kRimWidth / 2, 0), p.outline);
  paint.Polygon(Regular(6, kBossRadius, 0), p.enemy);

  // The ship on the rim, pointing along it, and two shots on their way to the boss.
  const rr::Vector2 at = OnRim(kShipAngle, kRimRadius);
  const float along = std::floor(kShipAngle / 60.0f) * 60.0f + 120.0f;  // the direction of the rim's side there
  const rr::Vector2 tip = AtAngle(along, kShipSize * 0.6f), back = AtAngle(along + 180.0f, kShipSize * 0.4f);
  const rr::Vector2 side1 = AtAngle(along + 90.0f, kShipSize * 0.35f), side2 = AtAngle(along - 90.0f, kShipSize * 0.35f);
  paint.Polygon({{at.x + tip.x, at.y + tip.y},
                 {at.x + back.x + side1.x, at.y + back.y + side1.y},
                 {at.x + back.x + side2.x, at.y + back.y + side2.y}},
                p.player);
  for (float share : {0.35f, 0.62f}) {
    const rr::Vector2 shot{at.x * (1 - share), at.y * (1 - share)};
    std::vector<rr::Vector2> dot = Regular(12, kShotRadius, 0);
    for (rr::Vector2& d : dot) d = {d.x + shot.x, d.y + shot.y};
    paint.Polygon(dot, p.extra);
  }
}

// Averages kSupersample² samples per pixel (in premultiplied alpha) into RGBA bytes.
std::vector<uint32_t> Downsample(const std::vector<uint32_t>& big, int side) {
  const int bigSide = side * kSupersample;
  std::vector<uint32_t> out(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const uint32_t px = big[static_cast<size_t>(y * kSupersample + sy) * bigSide + x * kSupersample + sx];
          const uint32_t pa = px >> 24;
          a += pa;
          r += ((px >> 16) & 0xFF) * pa;
          g += ((px >> 8) & 0xFF) * pa;
          b += (px & 0xFF) * pa;
        }
      const auto channel = [a](uint32_t sum) { return a ? (sum + a / 2) / a : 0; };
      const uint32_t alpha = (a + kSupersample * kSupersample / 2) / (kSupersample * kSupersample);
      out[static_cast<size_t>(y) * side + x] = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: rimrider_icongen PALETTES_JSON OUTPUT_FOLDER\n");
    return 2;
  }
  Palette palette;
  std::string error;
  if (!LoadPalette(argv[1], palette, error)) {
    std::fprintf(stderr, "rimrider_icongen: %s\n", error.c_str());
    return 1;
  }
  for (int side : kSizes) {
    const int bigSide = side * kSupersample;
    std::vector<uint32_t> big(static_cast<size_t>(bigSide) * bigSide);
    rr::SoftwareRaster raster({big.data(), bigSide, bigSide, bigSide});
    Draw(raster, bigSide, palette);
    std::vector<uint32_t> icon = Downsample(big, side);
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / "hicolor" / size / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (folder / "rimrider.png").string();
    if (ec || !rr::tools::WritePng(icon, side, side, path)) {
      std::fprintf(stderr, "rimrider_icongen: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
