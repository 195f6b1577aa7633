/*
 * Lays out a group's children in two passes: measure the whole block, then give each child its
 * slot. ApplyLayout takes the usable children from rectChildren, shrinks the rectangle by the
 * padding, and asks AlignmentOffset how far to shift the block inside that space. PlaceChild then
 * writes each slot into the child's anchors, size and position. Slots are computed with y growing
 * downwards, and only PlaceChild turns them into the y-up space of RectTransform.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace rr {

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (GameObject* c : gameObject().children())
    if (c->activeSelf() && !c->destroyPending())
      if (RectTransform* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void LayoutGroup::PlaceChild(RectTransform& child, const Rect& rect, float x, float y, float width, float height) {
  // Top-left anchors: the anchor point is the parent's top-left corner.
  child.anchorMin = child.anchorMax = {0, 1};
  child.sizeDelta = {width, height};
  // The anchored position locates the pivot, so the pivot's share of the size is added to the
  // corner. With x = 10, width 100 and pivot.x 0.5 it is 60. The vertical share is 1 - pivot.y,
  // because y here runs down from the top while the pivot is measured from the bottom.
  child.anchoredPosition = {x + width * child.pivot.x, -(y + height * (1.0f - child.pivot.y))};
  (void)rect;
}

Vector2 LayoutGroup::AlignmentOffset(Vector2 content, Vector2 space) const {
  int a = static_cast<int>(childAlignment);
  // Relies on ChildAlignment listing its values row by row, three to a row: MiddleRight is 5, so
  // fx = 1 and fy = 0.5. Content larger than the space gives a negative offset, so a centred block
  // overflows equally on both sides.
  float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
  return {(space.x - content.x) * fx, (space.y - content.y) * fy};
}

namespace {
Vector2 Inner(const Rect& r, const Padding& p) {
  return {std::max(0.0f, r.size.x - p.left - p.right), std::max(0.0f, r.size.y - p.top - p.bottom)};
}
}  // namespace

void VerticalLayoutGroup::ApplyLayout(const Rect& rect) {
  auto kids = rectChildren();
  if (kids.empty()) return;
  Vector2 inner = Inner(rect, padding);
  float n = static_cast<float>(kids.size());
  // The gaps lie only between children: 3 children in 100 units with spacing 5 get (100 - 10) / 3
  // = 30 each. The block then fills the inner height, so vertical alignment has no effect.
  float ch = (inner.y - spacing * (n - 1)) / n;  // child height when the group sets it
  float total = spacing * (n - 1);
  for (RectTransform* k : kids) total += controlChildHeight ? ch : k->sizeDelta.y;
  float y = padding.top + AlignmentOffset({0, total}, {0, inner.y}).y;
  for (RectTransform* k : kids) {
    float w = controlChildWidth ? inner.x : k->sizeDelta.x;
    float h = controlChildHeight ? ch : k->sizeDelta.y;
    float x = padding.left + AlignmentOffset({w, 0}, {inner.x, 0}).x;
    PlaceChild(*k, rect, x, y, w, h);
    y += h + spacing;
  }
}

void HorizontalLayoutGroup::ApplyLayout(const Rect& rect) {
  auto kids = rectChildren();
  if (kids.empty()) return;
  Vector2 inner = Inner(rect, padding);
  float n = static_cast<float>(kids.size());
  float cw = (inner.x - spacing * (n - 1)) / n;  // child width when the group sets it
  float total = spacing * (n - 1);
  for (RectTransform* k : kids) total += controlChildWidth ? cw : k->sizeDelta.x;
  float x = padding.left + AlignmentOffset({total, 0}, {inner.x, 0}).x;
  for (RectTransform* k : kids) {
    float w = controlChildWidth ? cw : k->sizeDelta.x;
    float h = controlChildHeight ? inner.y : k->sizeDelta.y;
    float y = padding.top + AlignmentOffset({0, h}, {0, inner.y}).y;
    PlaceChild(*k, rect, x, y, w, h);
    x += w + spacing;
  }
}

void GridLayoutGroup::ApplyLayout(const Rect& rect) {
  auto kids = rectChildren();
  if (kids.empty()) return;
  Vector2 inner = Inner(rect, padding);
  int n = static_cast<int>(kids.size());
  int columns;
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
  } else if (constraint == Constraint::FixedRowCount) {
    int rows = std::max(1, constraintCount);
    // Rounds up, so the row count is an upper limit: 5 children with 4 rows give 2 columns, which
    // fill only 3 rows.
    columns = (n + rows - 1) / rows;
  } else {
    float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, hence the extra spacing: 320 units with cells of 100
    // and spacing 10 give 330 / 110 = 3 columns. The small addend keeps an exact fit from losing a
    // column to float rounding.
    columns = step > 0 ? static_cast<int>(std::floor((inner.x + spacing.x + 0.001f) / step)) : 1;
    columns = std::clamp(columns, 1, n);
  }
  // Columns that would stay empty are dropped, so the block is aligned by the width it really
  // uses.
  columns = std::min(columns, n);
  int rows = (n + columns - 1) / columns;
  Vector2 block{columns * cellSize.x + (columns - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
  Vector2 off = AlignmentOffset(block, inner);
  for (int i = 0; i < n; ++i) {
    int c = i % columns, r = i / columns;
    PlaceChild(*kids[static_cast<size_t>(i)], rect, padding.left + off.x + c * (cellSize.x + spacing.x),
               padding.top + off.y + r * (cellSize.y + spacing.y), cellSize.x, cellSize.y);
  }
}

}  // namespace rr
