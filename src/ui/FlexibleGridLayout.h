// FlexibleGridLayout: a grid layout that fits its cells to its rectangle: square-ish (Uniform),
// by a fixed number of rows or columns, or with cells of a set size; optionally square cells
// spread across the row (maintainAspectRatio), as the swap page's two buttons of an owned
// module are. The margins are the group's `padding`. Only the active children are placed, in
// child order, row by row.
//
// The spacing that square cells spread with is worked out for each pass and not kept, so the
// authored spacing holds again when the cells stop being square.
#pragma once

#include <cstdint>

#include "platform/ui/LayoutGroup.h"

namespace rr {

class FlexibleGridLayout : public LayoutGroup {
 public:
  enum class FitType { Uniform = 0, Width = 1, Height = 2, FixedRows = 3, FixedColumns = 4 };

  FitType fitType = FitType::Uniform;
  int32_t rows = 0;            // set by the fit, or authored for FixedRows
  int32_t columns = 0;         // set by the fit, or authored for FixedColumns
  Vector2 cellSize{0, 0};      // canvas units; the last pass's cells (authored where not fitted)
  Vector2 spacing{0, 0};       // canvas units between cells
  bool fitX = true;            // cells share the width (else cellSize.x)
  bool fitY = true;            // cells share the height (else cellSize.y)
  bool maintainAspectRatio = false;  // square cells as tall as the fitted height

  void ApplyLayout(const Rect& rect) override;
};

}  // namespace rr
