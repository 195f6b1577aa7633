#include "platform/physics/Layers.h"

#include <array>

#include "platform/base/Log.h"

namespace rr::Layers {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}

struct Matrix {
  std::array<uint32_t, 32> rows;  // bit b of row a: layers a and b touch
  uint32_t version = 0;
  Matrix() { rows.fill(kAll); }
};
Matrix& CollisionMatrix() {
  static Matrix m;
  return m;
}
bool InRange(int i) { return i >= 0 && i < 32; }
}  // namespace

void Define(int index, const std::string& name) {
  if (index < 0 || index >= 32) {
    Log::Warning("Layer index out of range: " + std::to_string(index));
    return;
  }
  Names()[static_cast<size_t>(index)] = name;
}

int Claim(const std::string& name, int preferred) {
  int layer = NameToLayer(name);
  if (layer >= 0) return layer;
  layer = preferred;
  for (int i = 31; !LayerToName(layer).empty() && i > 0; --i) layer = i;
  if (!LayerToName(layer).empty()) return -1;
  Define(layer, name);
  return layer;
}

int NameToLayer(const std::string& name) {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  // If two layers share a name, the lowest index wins.
  for (size_t i = 0; i < 32; ++i)
    if (Names()[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& LayerToName(int index) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string empty;
  return (index < 0 || index >= 32) ? empty : Names()[static_cast<size_t>(index)];
}

uint32_t GetMask(std::initializer_list<const char*> names) {
  uint32_t mask = 0;
  for (const char* n : names) {
    int l = NameToLayer(n);
    // Skipped because shifting by -1 would be undefined.
    if (l < 0) Log::Warning(std::string("Unknown layer: ") + n);
    else mask |= 1u << l;
  }
  return mask;
}

void IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!InRange(a) || !InRange(b)) {
    Log::Warning("Layer index out of range: " + std::to_string(InRange(a) ? b : a));
    return;
  }
  Matrix& m = CollisionMatrix();
  const uint32_t before = m.rows[static_cast<size_t>(a)];
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  // Ignoring 4 and 5 clears bit 5 of row 4 (0xFFFFFFDF) and bit 4 of row 5 (0xFFFFFFEF).
  if (ignore) {
    m.rows[static_cast<size_t>(a)] &= ~bitB;
    m.rows[static_cast<size_t>(b)] &= ~bitA;
  } else {
    m.rows[static_cast<size_t>(a)] |= bitB;
    m.rows[static_cast<size_t>(b)] |= bitA;
  }
  // Checking row a is enough: by symmetry, row b changes exactly when it does.
  if (m.rows[static_cast<size_t>(a)] != before) ++m.version;
}

// Not a plain negation of LayersCollide: both return false for an index out of range.
bool GetIgnoreLayerCollision(int a, int b) { return InRange(a) && InRange(b) && !LayersCollide(a, b); }

bool LayersCollide(int a, int b) {
  if (!InRange(a) || !InRange(b)) return false;
  return (CollisionMatrix().rows[static_cast<size_t>(a)] >> b) & 1u;
}

uint32_t CollisionMask(int layer) { return InRange(layer) ? CollisionMatrix().rows[static_cast<size_t>(layer)] : 0u; }

void ResetCollisionMatrix() {
  Matrix& m = CollisionMatrix();
  // A matrix that is already full keeps its version, which avoids a needless refilter.
  for (uint32_t r : m.rows)
    if (r != kAll) {
      m.rows.fill(kAll);
      ++m.version;
      return;
    }
}

uint32_t CollisionMatrixVersion() { return CollisionMatrix().version; }

}  // namespace rr::Layers
