#include "ui/FlexibleGridLayout.h"

#include <cmath>

namespace rr {

void FlexibleGridLayout::ApplyLayout(const Rect& rect) {
  const std::vector<RectTransform*> children = rectChildren();
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  if (fitType == FitType::Uniform || fitType == FitType::Width || fitType == FitType::Height)
    rows = columns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<float>(n))));
  // A fixed count below one would divide by zero: one row or column is the least a grid has.
  if (rows < 1) rows = 1;
  if (columns < 1) columns = 1;
  if (fitType == FitType::Width || fitType == FitType::FixedColumns) rows = (n + columns - 1) / columns;
  if (fitType == FitType::Height || fitType == FitType::FixedRows) columns = (n + rows - 1) / rows;

  const float w = rect.width(), h = rect.height();
  const auto cols = static_cast<float>(columns), rws = static_cast<float>(rows);
  float cellWidth = fitX ? w / cols - (spacing.x / cols) * (cols - 1) - padding.left / cols - padding.right / cols
                         : cellSize.x;
  const float cellHeight =
      fitY ? h / rws - (spacing.y / rws) * (rws - 1) - padding.top / rws - padding.bottom / rws : cellSize.y;
  Vector2 gap = spacing;
  if (maintainAspectRatio) {
    cellWidth = cellHeight;
    gap = {w - cellHeight * cols, h - cellHeight};
  }
  cellSize = {cellWidth, cellHeight};
  for (int i = 0; i < n; ++i) {
    const auto c = static_cast<float>(i % columns), r = static_cast<float>(i / columns);
    const float x = gap.x * c + std::trunc(cellWidth * c) + padding.left;
    const float y = gap.y * r + std::trunc(cellHeight * r) + padding.top;
    PlaceChild(*children[static_cast<size_t>(i)], rect, x, y, cellWidth, cellHeight);
  }
}

}  // namespace rr
