// The interface layer: rectangle layout under anchors, layout groups, canvas order, pointer
// routing to controls, and the "pointer over interface" answer.
#include <gtest/gtest.h>

#include "platform/ui/InterfaceFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/text/Text.h"

using namespace rr;
using rr::test::InterfaceFixture;
using rr::test::Near;

namespace {
// One row of the placement table. The rows are filled by position, so the order of these fields is
// part of the table's format. Anchors and pivot are fractions from 0 to 1, while positions and
// sizes are in the parent's units.
struct PlaceCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Both are expected in the parent's coordinates. The pivot is a point measured from the parent's
  // own origin, not from its corner.
  Vector2 wantPivot, wantSize;
};
}  // namespace

// The expected values follow one rule per axis. The size is the anchor span times the parent's
// size, plus sizeDelta. The pivot lands at the parent's minimum plus the parent's size times the
// anchor point, plus anchoredPosition, where the anchor point lies between anchorMin and anchorMax
// at the fraction given by the pivot.
TEST(RectLayout, AnchorsPivotPositionAndSize) {
  // Parent rectangle 400 × 200 with its lower-left corner at (-200, -100) (a centred pivot).
  const Rect parent{{-200, -100}, {400, 200}};
  // Worked row, "horizontal stretch at the top": x is -200 + 400 × 0.5 = 0 and y is -100 + 200 × 1
  // - 10 = 90. The width is 400 × (1 - 0) + 0 = 400 and the height is 200 × (1 - 1) + 30 = 30. In
  // the last row the x span is 0 - 1, so the width is -400: a negative size is passed on, neither
  // clamped nor swapped.
  const PlaceCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
      {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, -20}, {100, 50}, {30, -20}, {100, 50}},
      {"lower-left corner, pivot at its corner", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {100, 50}, {-190, -95}, {100, 50}},
      {"upper-right corner, pivot at its corner", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {100, 50}, {190, 95}, {100, 50}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {400, 200}},
      {"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {380, 160}},
      {"horizontal stretch at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {0, 90}, {400, 30}},
      {"left half", {0, 0}, {0.5f, 1}, {0, 0.5f}, {0, 0}, {0, 0}, {-200, 0}, {200, 200}},
      {"off-centre pivot moves the box, not the point", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {0, 0}, {100, 50}},
      {"inverted anchors give a negative span", {1, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-400, 200}},
  };
  // The row's name goes with each check, so a failure tells which case broke.
  for (const auto& c : cases) {
    RectPlacement p = PlaceRect(parent, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta);
    EXPECT_EQ(p.pivotPosition, c.wantPivot) << c.name;
    EXPECT_EQ(p.size, c.wantSize) << c.name;
  }
}

// Follows one element through two levels of parents, from canvas units with y up to screen pixels
// with y down, then checks that scaling leaves the pivot where it is.
TEST_F(InterfaceFixture, ElementRectanglesFollowTheCanvasAndParents) {
  // The canvas is the 320 × 180 screen; a panel on the right half; a button in its lower-left.
  GameObject* panel = world.CreateObject("Panel", &canvas->gameObject());
  auto* prt = panel->AddComponent<RectTransform>();
  // Anchored from the middle to the right edge over the full height. With a zero sizeDelta the
  // panel is exactly its anchor span, 160 × 180.
  prt->SetAnchors({0.5f, 0}, {1, 1});
  prt->sizeDelta = {0, 0};
  GameObject* button = Element("Button", panel, 10, 20, 60, 30);
  // The matrix takes points measured from the element's pivot. The button's pivot is its
  // lower-left corner, so (0, 0) is that corner: x is 160 + 10 = 170 and y is 180 - 20 = 160.
  Affine2 m = button->GetComponent<RectTransform>()->localToScreen();
  // The button's lower-left corner is at canvas (170, 20): screen (170, 160).
  Vector2 ll = m({0, 0});
  EXPECT_FLOAT_EQ(ll.x, 170);
  EXPECT_FLOAT_EQ(ll.y, 160);
  EXPECT_EQ(button->GetComponent<RectTransform>()->rect().size, (Vector2{60, 30}));
  EXPECT_EQ(prt->rect().size, (Vector2{160, 180}));

  // A scaled element grows about its pivot (a dialog box opening).
  auto* brt = button->GetComponent<RectTransform>();
  // Moving the pivot to the centre would shift the box, so the position is moved by half the size
  // as well: (10, 20) + (30, 15) = (40, 35).
  brt->pivot = {0.5f, 0.5f};
  brt->anchoredPosition = {40, 35};  // same centre as before
  button->transform().SetLocalScale({0.5f, 0.5f, 1});
  // From here (0, 0) means the centre and (30, 15) the upper-right corner before scaling. At scale
  // 0.5 that corner is 15 to the right and 7.5 up, and up is a smaller screen y, hence the
  // reversed subtraction below.
  Vector2 c = brt->localToScreen()({0, 0}), corner = brt->localToScreen()({30, 15});
  EXPECT_FLOAT_EQ(c.x, 200);
  EXPECT_FLOAT_EQ(corner.x - c.x, 15);
  EXPECT_FLOAT_EQ(c.y - corner.y, 7.5f);
}

// The fixture's canvases switch scaling off, so this test switches it on itself. The reference has
// the same shape as the screen: 320 / 640 and 180 / 360 both give 0.5, and no choice between width
// and height can affect the result.
TEST_F(InterfaceFixture, CanvasScalesTheReferenceResolutionToTheScreen) {
  canvas->scaleWithScreenSize = true;
  canvas->referenceResolution = {640, 360};  // the 320 × 180 screen is half of it
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_EQ(canvas->canvasSize(), (Vector2{640, 360}));
  // Canvas point (320, 180) is the centre of the 640 × 360 canvas. Halved it is (160, 90), and 180
  // - 90 = 90 after the y flip, so the centre also lands on the centre of the screen.
  GameObject* e = Element("Corner", &canvas->gameObject(), 320, 180, 10, 10);
  Vector2 p = e->GetComponent<RectTransform>()->localToScreen()({0, 0});
  EXPECT_FLOAT_EQ(p.x, 160);
  EXPECT_FLOAT_EQ(p.y, 90);
}

// Children are created with positions and sizes that the groups must override, and the rectangles
// are read after a frame has run with them in place.
TEST_F(InterfaceFixture, LayoutGroupsPlaceActiveChildren) {
  GameObject* list = Element("List", &canvas->gameObject(), 0, 0, 100, 120);
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: 100 - 5 - 5 leaves the inner width of 90, and the 10 is
  // the gap above the first child.
  v->padding = {5, 5, 10, 0};
  v->spacing = 4;
  GameObject* a = Element("A", list, 0, 0, 30, 20);
  GameObject* hidden = Element("Hidden", list, 0, 0, 30, 20);
  // Switched off before the layout frame. If it still took a slot, B would sit 24 units lower (20
  // high plus 4 spacing).
  hidden->SetActive(false);
  GameObject* b = Element("B", list, 0, 0, 30, 25);
  world.Frame();
  // Returns both corners in canvas units. Subtracting from 180 undoes the screen's y flip, and x
  // needs no change because the canvas is 1:1 with the screen.
  auto top = [](GameObject* g) {  // lower-left and upper-right in canvas units
    Affine2 m = g->GetComponent<RectTransform>()->localToScreen();
    Rect r = g->GetComponent<RectTransform>()->rect();
    Vector2 lo = m(r.min), hi = m(r.max());
    return std::pair<Vector2, Vector2>{{lo.x, 180 - lo.y}, {hi.x, 180 - hi.y}};
  };
  // A: top 10 below the list's top (120), full inner width 90 from x 5.
  EXPECT_EQ(top(a).first, (Vector2{5, 90}));
  // The width of 30 given to A is stretched to 90, while its height of 20 is kept: 110 - 20 = 90
  // for the lower edge.
  EXPECT_EQ(top(a).second, (Vector2{95, 110}));
  // B follows A after the spacing, skipping the inactive child.
  EXPECT_EQ(top(b).second, (Vector2{95, 86}));
  // B's top is 90 - 4 = 86 and its own height of 25 brings the bottom to 61.
  EXPECT_EQ(top(b).first, (Vector2{5, 61}));

  // A grid of 40 × 30 cells, two columns, filling rows left to right.
  GameObject* grid = Element("Grid", &canvas->gameObject(), 150, 0, 100, 100);
  // Cells step by size plus spacing, 40 + 10 = 50 across and 30 + 5 = 35 down, starting from the
  // grid's upper-left corner at (150, 100). The number of columns is left at the component's
  // default.
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {40, 30};
  g->spacing = {10, 5};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  std::vector<GameObject*> cells;
  // The 1 × 1 size is a dummy: the grid gives each child its cellSize, as the upper-right corner
  // of the third cell shows.
  for (int i = 0; i < 3; ++i) cells.push_back(Element("Cell", grid, 0, 0, 1, 1));
  auto* h = Element("Row", &canvas->gameObject(), 0, 150, 200, 30)->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->childAlignment = ChildAlignment::MiddleRight;
  // Leaves the children their own heights of 10 and 20. Stretched to the row's 30, they would
  // leave nothing for the middle alignment to show.
  h->controlChildHeight = false;
  GameObject* r1 = Element("R1", &h->gameObject(), 0, 0, 50, 10);
  GameObject* r2 = Element("R2", &h->gameObject(), 0, 0, 30, 20);
  world.Frame();
  EXPECT_EQ(top(cells[0]).first, (Vector2{150, 70}));
  EXPECT_EQ(top(cells[1]).first, (Vector2{200, 70}));
  // The third cell wraps to the second row: its top is 100 - 35 = 65 and its bottom 65 - 30 = 35.
  EXPECT_EQ(top(cells[2]).first, (Vector2{150, 35}));
  EXPECT_EQ(top(cells[2]).second, (Vector2{190, 65}));
  // Right-aligned row: 50 + 10 + 30 = 90 units ending at x 200; each child centred vertically.
  EXPECT_EQ(top(r1).first, (Vector2{110, 160}));
  // The row spans y 150 to 180 with its middle at 165, so R2, 20 high, ends at 175 and R1, 10
  // high, starts at 160.
  EXPECT_EQ(top(r2).second, (Vector2{200, 175}));
}

// The boxes overlap between 50 and 100 on both axes. Pixel (75, 75) lies in the overlap and shows
// which canvas won, while (25, 25) lies in the lower box alone.
TEST_F(InterfaceFixture, HigherSortingOrderDrawsOnTopWhateverTheCreationOrder) {
  Canvas* popup = NewCanvas("Popup", 100);
  Box("Under", &canvas->gameObject(), 0, 0, 100, 100, KeyColor(KeyGrey::Slot1));
  Box("Over", &popup->gameObject(), 50, 50, 100, 100, KeyColor(KeyGrey::Slot5));
  // The popup was created second with order 100. Lowering it below the main canvas's 0 shows that
  // the order is read again for a frame and is not fixed at creation.
  popup->sortingOrder = -1;  // first behind...
  world.Frame();
  EXPECT_TRUE(Near(Pixel(75, 75), KeyColor(KeyGrey::Slot1)));
  popup->sortingOrder = 100;  // ...then on top
  world.Frame();
  EXPECT_TRUE(Near(Pixel(75, 75), KeyColor(KeyGrey::Slot5)));
  EXPECT_TRUE(Near(Pixel(25, 25), KeyColor(KeyGrey::Slot1)));
  // A faded group shows what lies under it.
  popup->gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  // PixelAt reads what was last drawn, so each change needs a frame before it can be checked.
  world.Frame();
  EXPECT_TRUE(Near(Pixel(75, 75), KeyColor(KeyGrey::Slot1)));
}

// One button goes through all the cases, so `calls` is cleared between them and holds just what
// the latest clicks added.
TEST_F(InterfaceFixture, ButtonClickRunsActionsThatCanBeRemovedAndReplaced) {
  Image* img = Box("Button", &canvas->gameObject(), 10, 10, 80, 40, KeyColor(KeyGrey::Slot4));
  auto* button = img->gameObject().AddComponent<Button>();
  std::vector<std::string> calls;
  // The returned number is the handle for removing this one action. The second listener's number
  // is not kept because it goes away with RemoveAllListeners.
  int first = button->onClick.AddListener([&] { calls.push_back("first"); });
  button->onClick.AddListener([&] { calls.push_back("second"); });
  world.Frame();

  Click(50, 30);
  // Listeners run in the order they were added.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

  calls.clear();
  EXPECT_TRUE(button->onClick.RemoveListener(first));
  // Removing the same handle twice is harmless and reports that nothing was found.
  EXPECT_FALSE(button->onClick.RemoveListener(first));
  Click(50, 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));

  // Remove all and replace by one.
  calls.clear();
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { calls.push_back("replacement"); });
  Click(50, 30);
  EXPECT_EQ(calls, (std::vector<std::string>{"replacement"}));

  // Pressed on the button, released elsewhere: no click. Pressed elsewhere, released on it: none.
  calls.clear();
  // The button covers x 10 to 90 and y 10 to 50, so (200, 150) is well outside. Press and release
  // go in separate frames, as in Click.
  input.Down(Screen(50, 30));
  world.Frame();
  input.Up(Screen(200, 150));
  world.Frame();
  // The reverse order matters too: a button that looked at the release alone would fire here.
  input.Down(Screen(200, 150));
  world.Frame();
  input.Up(Screen(50, 30));
  world.Frame();
  EXPECT_TRUE(calls.empty());

  // Not interactable (itself or through a group): no click.
  button->interactable = false;
  Click(50, 30);
  // Switched back on so that the group alone blocks the second click. One check at the end covers
  // both clicks, since nothing clears `calls` in between.
  button->interactable = true;
  img->gameObject().AddComponent<CanvasGroup>()->interactable = false;
  Click(50, 30);
  EXPECT_TRUE(calls.empty());
}

// The list is changed by an action while Invoke is still walking it.
TEST(ActionList, ActionThatRemovesItselfWhileRunningDoesNotDisturbTheOthers) {
  ActionList<> list;
  std::vector<int> calls;
  int self = 0;
  // The action captures `self` by reference, because the handle is known only once AddListener has
  // returned. By the time Invoke runs, it holds the real number.
  self = list.AddListener([&] {
    calls.push_back(1);
    list.RemoveListener(self);
  });
  list.AddListener([&] { calls.push_back(2); });
  list.Invoke();
  list.Invoke();
  // The first Invoke gives 1 and 2, the second just 2. If the removal made the walk skip the next
  // action, the result would be 1, 2.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
}

// Each step is one frame, and the state is read after it. (20, 20) is inside the button and (200,
// 100) is outside.
TEST_F(InterfaceFixture, ButtonStateFollowsHoverAndPress) {
  auto* button = Box("Button", &canvas->gameObject(), 10, 10, 80, 40, KeyColor(KeyGrey::Slot4))->gameObject().AddComponent<Button>();
  world.Frame();
  EXPECT_EQ(button->state(), Selectable::State::Normal);
  input.Move(Screen(20, 20));
  world.Frame();
  EXPECT_EQ(button->state(), Selectable::State::Highlighted);
  input.Down(Screen(20, 20));
  world.Frame();
  EXPECT_EQ(button->state(), Selectable::State::Pressed);
  // Release and move are queued together and arrive in this order in one frame. The state must
  // reflect where the pointer ended up, not the release over the button.
  input.Up(Screen(20, 20));
  input.Move(Screen(200, 100));
  world.Frame();
  EXPECT_EQ(button->state(), Selectable::State::Normal);
}

TEST_F(InterfaceFixture, PointerOverInterfaceAnswersTheEngineQuery) {
  Image* panel = Box("Panel", &canvas->gameObject(), 0, 0, 100, 50, KeyColor(KeyGrey::Slot4));
  Image* decoration = Box("Decoration", &canvas->gameObject(), 200, 0, 50, 50, KeyColor(KeyGrey::Slot4));
  // The image is still drawn but no longer counts for the pointer.
  decoration->raycastTarget = false;
  Image* lifted = Box("Lets Through", &canvas->gameObject(), 0, 100, 50, 50, KeyColor(KeyGrey::Slot4));
  // Here the image stays a target, and it is the group above it that lets the pointer through.
  lifted->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
  // The question is asked from OnUpdate, as game code would ask it, so the answer must already
  // reflect the pointer move delivered in that same frame. One answer is stored per frame,
  // matching the points one to one.
  struct Probe : Component {
    std::vector<bool> seen;
    void OnUpdate() override { seen.push_back(Input::IsPointerOverInterface()); }
  };
  auto* probe = world.CreateObject("Probe")->AddComponent<Probe>();
  // In order: the panel, the empty space beside it, the decoration, and the box in the
  // pass-through group.
  const Vector2 points[] = {Screen(50, 25), Screen(150, 25), Screen(225, 25), Screen(25, 125)};
  for (Vector2 p : points) {
    input.Move(p);
    world.Frame();
  }
  // Over the panel only: a plain image counts; no element, a non-target one or a group that
  // lets the pointer through do not.
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false, false, false}));
  // A hidden panel is not under the pointer.
  panel->gameObject().SetActive(false);
  // The same point that gave true before, so the different answer comes from the panel being
  // hidden.
  input.Move(points[0]);
  world.Frame();
  EXPECT_FALSE(probe->seen.back());
}

// Both buttons cover the same square, so the canvas order alone decides. Both counters are checked
// each time, because a click must reach one button and not the other.
TEST_F(InterfaceFixture, FrontCanvasTakesThePointer) {
  auto* back = Box("Back", &canvas->gameObject(), 0, 0, 100, 100, KeyColor(KeyGrey::Slot4))->gameObject().AddComponent<Button>();
  Canvas* popup = NewCanvas("Popup", 100);
  auto* front = Box("Front", &popup->gameObject(), 0, 0, 100, 100, KeyColor(KeyGrey::Slot4))->gameObject().AddComponent<Button>();
  int backClicks = 0, frontClicks = 0;
  back->onClick.AddListener([&] { ++backClicks; });
  front->onClick.AddListener([&] { ++frontClicks; });
  Click(50, 50);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // A nested canvas lifted above the pop-up takes it back (an element highlighted on top).
  auto* lift = back->gameObject().AddComponent<Canvas>();
  // With overrideSorting on, the nested canvas uses its own order of 200 rather than its parent's
  // 0, which puts it above the popup's 100.
  lift->overrideSorting = true;
  lift->sortingOrder = 200;
  Click(50, 50);
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(frontClicks, 1);
}

// The three controls stand apart on one canvas, so the clicks meant for one do not touch the
// others. Each control is checked through its listener and its own state.
TEST_F(InterfaceFixture, ToggleSliderAndDropdownTakeThePointer) {
  GameObject* root = &canvas->gameObject();
  auto* toggle = Box("Toggle", root, 0, 0, 30, 30, KeyColor(KeyGrey::Slot4))->gameObject().AddComponent<Toggle>();
  Image* check = Box("Check", &toggle->gameObject(), 5, 5, 20, 20, KeyColor(KeyGrey::Slot5));
  toggle->graphic = check;
  std::vector<bool> toggled;
  toggle->onValueChanged.AddListener([&](bool on) { toggled.push_back(on); });
  world.Frame();
  // The check mark follows the toggle's initial "off" after one frame, before any click.
  EXPECT_FALSE(check->enabled());
  Click(15, 15);
  Click(15, 15);
  EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
  toggle->SetIsOn(false);  // unchanged: no action
  EXPECT_EQ(toggled.size(), 2u);

  auto* slider = Box("Slider", root, 100, 0, 200, 20, KeyColor(KeyGrey::Slot2))->gameObject().AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 5;
  // Values are rounded to whole steps between 0 and 5. The track runs from x 100 to 300, so x 160
  // is 60 / 200 = 0.3, and 0.3 × 5 = 1.5.
  slider->wholeNumbers = true;
  GameObject* fill = Element("Fill", &slider->gameObject(), 0, 0, 0, 0);
  slider->fillRect = fill->GetComponent<RectTransform>();
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  input.Down(Screen(160, 10));  // 30 % along: 1.5 rounds to 2
  world.Frame();
  // x 400 is beyond both the track and the 320-pixel screen. The slider must keep following the
  // pointer it was pressed with, even when that pointer has left it.
  input.Move(Screen(400, 10));  // dragged past the end: clamped to 5
  world.Frame();
  input.Up(Screen(400, 10));
  world.Frame();
  // Two values for three frames: the release at the same place reports nothing new.
  EXPECT_EQ(values, (std::vector<float>{2, 5}));
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1.0f);
  // NaN compares false with everything, so an ordinary pair of limit checks could let it through.
  // The value was 5 before, so 0 shows that it was really replaced.
  slider->SetValue(std::nanf(""));  // a bad value lands on the minimum
  EXPECT_EQ(slider->value(), 0);

  auto* dd = Box("Dropdown", root, 100, 140, 100, 30, KeyColor(KeyGrey::Slot4))->gameObject().AddComponent<Dropdown>();
  dd->options = {"English", "中文"};
  dd->itemHeight = 30;
  std::vector<int> chosen;
  dd->onValueChanged.AddListener([&](int i) { chosen.push_back(i); });
  Click(150, 155);
  // An assertion rather than an expectation, since the clicks that follow mean nothing if the list
  // did not open.
  ASSERT_TRUE(dd->isExpanded());
  // The control's bottom is at 140 and entries are 30 high, so the second one spans y 80 to 110
  // and 95 is its middle. The listener gets the index from zero, hence 1.
  Click(150, 95);  // second entry: 30..60 units below the control's bottom (140)
  EXPECT_EQ(chosen, (std::vector<int>{1}));
  EXPECT_FALSE(dd->isExpanded());
  Click(150, 155);
  Click(10, 170);  // outside: closes, no change
  world.Frame();
  EXPECT_FALSE(dd->isExpanded());
  EXPECT_EQ(chosen.size(), 1u);
}

// Fixes the order inside a frame, so that an OnUpdate already sees what a click of the same frame
// has changed.
TEST_F(InterfaceFixture, ClickIsHandledBeforeThePerFrameCallsOfItsFrame) {
  std::vector<std::string> calls;
  struct Recorder : Component {
    std::vector<std::string>* calls = nullptr;
    void OnUpdate() override { calls->push_back("update"); }
  };
  // The pointer is set before the first frame, because OnUpdate uses it without a check.
  world.CreateObject("Recorder")->AddComponent<Recorder>()->calls = &calls;
  auto* b = Box("Button", &canvas->gameObject(), 0, 0, 50, 50, KeyColor(KeyGrey::Slot4))->gameObject().AddComponent<Button>();
  b->onClick.AddListener([&] { calls.push_back("click"); });
  input.Down(Screen(10, 10));
  world.Frame();
  // The press frame has already recorded an "update". Clearing it leaves the release frame alone,
  // which is where the click happens.
  calls.clear();
  input.Up(Screen(10, 10));
  world.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "update"}));
}

// The hit test answers from the elements of the last layout phase: what was drawn is what the
// pointer can hit. A switched element counts at once; a moved one once it is laid out again.
TEST_F(InterfaceFixture, HitTestAnswersFromTheLastLayoutAndNeverLaysOut) {
  auto& events = world.Service<EventSystem>();
  Image* panel = Box("Panel", &canvas->gameObject(), 0, 0, 100, 50, KeyColor(KeyGrey::Slot4));
  GameObject* list = Element("List", &canvas->gameObject(), 200, 0, 100, 100);
  list->AddComponent<VerticalLayoutGroup>();
  world.Frame();
  EXPECT_TRUE(events.IsPointerOver(Screen(50, 25)));
  // Moved between frames: still where it was drawn until the next layout phase.
  panel->rectTransform().anchoredPosition = {0, 100};
  EXPECT_TRUE(events.IsPointerOver(Screen(50, 25)));
  world.Frame();
  EXPECT_FALSE(events.IsPointerOver(Screen(50, 25)));
  EXPECT_TRUE(events.IsPointerOver(Screen(50, 125)));
  // Switched off: gone at once, whatever asks.
  panel->gameObject().SetActive(false);
  EXPECT_FALSE(events.IsPointerOver(Screen(50, 125)));
  // A new child of a layout group is hit where it stands; only the layout phase places it.
  Image* item = Box("Item", list, 0, 0, 30, 30, KeyColor(KeyGrey::Slot4));
  EXPECT_EQ(events.Raycast(Screen(215, 15)).graphic, item);
  EXPECT_EQ(item->rectTransform().anchorMin, (Vector2{0, 0})) << "a hit test ran the layout";
  world.Frame();
  EXPECT_EQ(item->rectTransform().anchorMin, (Vector2{0, 1}));
  EXPECT_EQ(events.Raycast(Screen(250, 85)).graphic, item);
  EXPECT_EQ(events.Raycast(Screen(215, 15)).graphic, nullptr);
}

// A still pointer over a still interface asks nothing: the targets keep their version, the
// hovered handler hears one enter; a panel closing under the pointer still takes the hover.
TEST_F(InterfaceFixture, StillPointerOverStillInterfaceAsksNothing) {
  struct Hover : PointerHandler {
    int enters = 0, exits = 0;
    void OnPointerEnter() override { ++enters; }
    void OnPointerExit() override { ++exits; }
  };
  auto& events = world.Service<EventSystem>();
  Image* back = Box("Back", &canvas->gameObject(), 0, 0, 100, 100, KeyColor(KeyGrey::Slot4));
  auto* backHover = back->gameObject().AddComponent<Hover>();
  Image* front = Box("Front", &canvas->gameObject(), 0, 0, 100, 100, KeyColor(KeyGrey::Slot4));
  auto* frontHover = front->gameObject().AddComponent<Hover>();
  input.Move(Screen(50, 50));
  world.Frame();
  world.Frame();
  const uint64_t version = events.targetsVersion();
  for (int i = 0; i < 10; ++i) world.Frame();
  EXPECT_EQ(events.targetsVersion(), version);
  EXPECT_EQ(frontHover->enters, 1);
  EXPECT_EQ(backHover->enters, 0);
  front->gameObject().SetActive(false);
  world.Frame();
  EXPECT_EQ(frontHover->exits, 1);
  EXPECT_EQ(backHover->enters, 1);
}

// The interface's pieces are found by their kind mark, exactly as a cast would find them.
TEST_F(InterfaceFixture, MarkedKindsAreFoundLikeACast) {
  static_assert(FoundByKind<Graphic> && FoundByKind<RectTransform> && FoundByKind<LayoutGroup>);
  static_assert(!FoundByKind<Image> && !FoundByKind<VerticalLayoutGroup>, "a subclass is found by a cast");
  GameObject* g = Element("Label", &canvas->gameObject(), 0, 0, 10, 10);
  auto* text = g->AddComponent<Text>();
  auto* v = g->AddComponent<VerticalLayoutGroup>();
  EXPECT_EQ(g->GetComponent<Graphic>(), text);
  EXPECT_EQ(g->GetComponent<Image>(), nullptr);
  EXPECT_EQ(g->GetComponent<LayoutGroup>(), v);
  EXPECT_EQ(g->GetComponent<HorizontalLayoutGroup>(), nullptr);
  EXPECT_EQ(g->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_EQ(canvas->gameObject().GetComponentInChildren<Graphic>(), text);
}

// A frame nothing draws (a headless run) still lays out the canvases with layout groups, and a
// hit test after it sees the elements where they are now.
TEST_F(InterfaceFixture, UnseenFramesStillLayOutAndHitTestsGatherAgain) {
  auto& events = world.Service<EventSystem>();
  GameObject* list = Element("List", &canvas->gameObject(), 0, 0, 100, 100);
  auto* v = list->AddComponent<VerticalLayoutGroup>();
  Image* item = Box("Item", list, 0, 0, 30, 30, KeyColor(KeyGrey::Slot4));
  Image* panel = Box("Panel", &canvas->gameObject(), 200, 0, 50, 50, KeyColor(KeyGrey::Slot4));
  world.Frame();
  // Without a target the screen is the default size: points are taken on it.
  world.Service<Graphics>().SetTarget(nullptr);
  auto at = [](float x, float y) { return Vector2{x, Graphics::kDefaultScreenSize.y - y}; };
  v->padding.top = 20;
  panel->rectTransform().anchoredPosition = {200, 100};
  world.Frame();
  EXPECT_FLOAT_EQ(item->rectTransform().anchoredPosition.y, -20 - 30) << "the unseen frame ran the layout";
  EXPECT_EQ(events.Raycast(at(225, 125)).graphic, panel);
  EXPECT_FALSE(events.IsPointerOver(at(225, 25)));
  EXPECT_EQ(events.Raycast(at(50, 65)).graphic, item);
}
