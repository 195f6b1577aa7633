// Pictures: what the tools that make pictures of the game share: shrinking part of a screen
// picture by area averaging (every source pixel counts by the area it covers, so thin trails
// and small bullets stay visible at a fraction of the size), and writing ARGB pixels as a PNG.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace rr::tools {

using Picture = std::vector<uint32_t>;  // 0xAARRGGBB, row by row

/// One output column's (or row's) share of the source: the source pixels it covers and how much.
struct Taps {
  int first = 0;
  std::vector<float> weights;
};

/// The area each of `out` pixels covers of the source span [from, from + length), within the
/// source's `size` pixels.
inline std::vector<Taps> AreaTaps(float from, float length, int out, int size) {
  std::vector<Taps> taps(out);
  const float step = length / static_cast<float>(out);
  for (int i = 0; i < out; ++i) {
    const float a = from + step * static_cast<float>(i), b = a + step;
    Taps& t = taps[i];
    t.first = static_cast<int>(std::floor(a));
    for (int s = t.first; static_cast<float>(s) < b && s < size; ++s) {
      const float cover = std::min(b, static_cast<float>(s + 1)) - std::max(a, static_cast<float>(s));
      t.weights.push_back(cover / step);
    }
  }
  return taps;
}

/// The rectangle (x, y, w, h) of a picture `sourceWidth` pixels wide, shrunk to `outWidth` ×
/// `outHeight` pixels by area averaging (opaque).
inline Picture Shrink(const Picture& source, int sourceWidth, float x, float y, float w, float h, int outWidth,
                      int outHeight) {
  const int sourceHeight = static_cast<int>(source.size()) / sourceWidth;
  const std::vector<Taps> cols = AreaTaps(x, w, outWidth, sourceWidth), rows = AreaTaps(y, h, outHeight, sourceHeight);
  Picture out(static_cast<size_t>(outWidth) * outHeight);
  std::vector<float> line(static_cast<size_t>(outWidth) * 3);
  for (int oy = 0; oy < outHeight; ++oy) {
    std::fill(line.begin(), line.end(), 0.0f);
    const Taps& r = rows[oy];
    for (size_t ry = 0; ry < r.weights.size(); ++ry) {
      const uint32_t* src = source.data() + static_cast<size_t>(r.first + static_cast<int>(ry)) * sourceWidth;
      for (int ox = 0; ox < outWidth; ++ox) {
        const Taps& c = cols[ox];
        for (size_t cx = 0; cx < c.weights.size(); ++cx) {
          const uint32_t p = src[c.first + static_cast<int>(cx)];
          const float k = r.weights[ry] * c.weights[cx];
          line[ox * 3 + 0] += k * static_cast<float>((p >> 16) & 0xFF);
          line[ox * 3 + 1] += k * static_cast<float>((p >> 8) & 0xFF);
          line[ox * 3 + 2] += k * static_cast<float>(p & 0xFF);
        }
      }
    }
    for (int ox = 0; ox < outWidth; ++ox) {
      auto channel = [&](int c) { return static_cast<uint32_t>(std::clamp(std::lround(line[ox * 3 + c]), 0L, 255L)); };
      out[static_cast<size_t>(oy) * outWidth + ox] = 0xFF000000u | channel(0) << 16 | channel(1) << 8 | channel(2);
    }
  }
  return out;
}

/// Writes `width` × `height` ARGB pixels as a PNG; false if the file cannot be written.
inline bool WritePng(Picture& argb, int width, int height, const std::string& path) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(argb.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace rr::tools
