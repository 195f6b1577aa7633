// Images: PNG files loaded once (SDL2_image) and kept as texture sources for every target.
// A relative path is looked up under the assets folder. A file that cannot be read is
// reported once with its path and the reason, and draws nothing.
#pragma once

#include <string>

namespace rr {

class TextureSource;

namespace Images {
/// The image at `path` (cached), or nullptr if it cannot be loaded.
const TextureSource* Load(const std::string& path);
/// Drops every cached image (tests).
void Clear();
}  // namespace Images

}  // namespace rr
