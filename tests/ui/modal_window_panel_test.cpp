// The modal dialog: its three forms, buttons and labels, the real-time open and close, and
// pages that follow one another without the old close hiding the new page, and the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/ModalWindowPanel.h"

namespace rr::test {
namespace {

// Gives each test a fresh world holding one dialog made from its template, plus helpers to run
// frames and read what is shown.
class DialogTest : public ::testing::Test {
 protected:
  // The template has to be registered before Find, whose result is dereferenced at once.
  DialogTest() {
    ModalWindowPanel::RegisterTemplate();
    panel = Instantiate(*Templates::Find(ModalWindowPanel::TEMPLATE))->GetComponent<ModalWindowPanel>();
  }
  // Counts 60 frames to the second and rounds to the nearest: 0.15 s is 9 frames, 0.2 s is 12.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) w.Frame();
  }
  bool Shown(const Ref<Button>& b) const { return b->gameObject().activeSelf(); }
  float BoxScale() const { return panel->box->transform().localScale().x; }

  World w;
  ModalWindowPanel* panel = nullptr;
};

TEST_F(DialogTest, StartsHiddenAndTheFormsShowTheirButtons) {
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // The short form with one action shows confirm alone, under the default label.
  panel->ShowAsDialog({"UI Text", "Age Reminder Title"}, {"UI Text", "Age Reminder 1"}, [] {});
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_TRUE(Shown(panel->confirmButton));
  EXPECT_FALSE(Shown(panel->declineButton));
  EXPECT_FALSE(Shown(panel->alternateButton));
  EXPECT_EQ(panel->confirmLabel().entry(), (LocalizedString{"UI Text", "Continue"}));
  EXPECT_TRUE(panel->headerArea->activeSelf());
  EXPECT_FALSE(panel->horizontalLayoutArea->activeSelf());
  EXPECT_FALSE(panel->heroImage->gameObject().activeSelf());
  EXPECT_EQ(panel->heroText->text(), panel->message().text()) << "the message is on screen";

  // The same panel is reused without closing, so each call must also undo what the previous one
  // showed, here the header. A second action brings in decline with its default label.
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, [] {}, [] {});
  EXPECT_FALSE(panel->headerArea->activeSelf()) << "no title, no header";
  EXPECT_TRUE(Shown(panel->declineButton));
  EXPECT_EQ(panel->declineLabel().entry(), (LocalizedString{"UI Text", "Back"}));

  // A button follows its action, not its label: decline has the label "Cancel" but an empty action
  // and stays hidden. Confirm is the exception and shows even without an action.
  panel->ShowAsDialog({}, {"UI Text", "Rent Swap Notification"}, {"UI Text", "Rent"}, {"UI Text", "Cancel"},
                      {"UI Text", "Next"}, {}, {}, [] {});
  EXPECT_TRUE(Shown(panel->confirmButton)) << "confirm always shows";
  EXPECT_FALSE(Shown(panel->declineButton));
  EXPECT_TRUE(Shown(panel->alternateButton));
  EXPECT_EQ(panel->alternateLabel().entry(), (LocalizedString{"UI Text", "Next"}));
}

TEST_F(DialogTest, OpensAndClosesOnRealTimeWhileTheGameIsFrozen) {
  // Game time stands still from here on, so an animation driven by it would never leave scale 0.
  Time::SetTimeScale(0);
  int confirmed = 0;
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, [&] { ++confirmed; });
  EXPECT_EQ(BoxScale(), 0.0f);
  // 9 frames in, the box is partly open; after 12 more, 21 in all, it has reached full size.
  Seconds(0.15f);
  EXPECT_GT(BoxScale(), 0.0f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(BoxScale(), 1.0f);

  // The action runs inside Press, before any frame passes; only the closing takes time. The panel
  // is still active after 12 frames and gone after 21.
  panel->confirmButton->Press();
  EXPECT_EQ(confirmed, 1);
  Seconds(0.2f);
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "still closing";
  Seconds(0.15f);
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // A press while the box is still opening closes it for good.
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, [] {});
  Seconds(0.1f);
  panel->Confirm();
  Seconds(0.5f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_EQ(BoxScale(), 0.0f);
  // The scale is set through a static call, not on this test's world, so it is put back for the
  // tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(DialogTest, AnEmptyActionJustCloses) {
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, {"UI Text", "Ok"}, {}, {}, {}, {}, {});
  Seconds(0.4f);
  panel->Confirm();
  Seconds(0.4f);
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(DialogTest, AConfirmThatOpensTheNextPageKeepsThePanelUp) {
  int finished = 0;
  // The first page's action opens the second from inside Confirm, so the panel's content and
  // action are replaced while the old action is still running.
  panel->ShowAsDialog({"UI Text", "Privacy Policy Header"}, {"UI Text", "Privacy Policy 1"}, [&] {
    panel->ShowAsDialog({"UI Text", "Age Reminder Title"}, {"UI Text", "Age Reminder 1"}, [&] { ++finished; });
  });
  Seconds(0.4f);
  panel->Confirm();  // page 2 opens, then the button's own close is asked for
  // 60 frames, far longer than a close takes, so a leftover close would have hidden the panel by
  // now.
  Seconds(1.0f);
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "the pending close never hid the new page";
  EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
  EXPECT_EQ(panel->title().entry(), (LocalizedString{"UI Text", "Age Reminder Title"}));

  // Runs the second page's action, not the first's, which would have opened page two again.
  panel->Confirm();
  EXPECT_EQ(finished, 1);
  Seconds(0.4f);
  EXPECT_FALSE(panel->gameObject().activeSelf());

  // A new dialog while the old one is closing opens again with the new content.
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, [] {});
  Seconds(0.4f);
  panel->Confirm();
  // Only 6 frames into a close that is known to be still running after 12.
  Seconds(0.1f);
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 2"}, [] {});
  Seconds(0.5f);
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(BoxScale(), 1.0f);
}

// Keys for the dialog tests, delivered at the next frame.
class KeyInput : public InputSource {
 public:
  std::vector<InputEvent> next;
  void Poll(double, std::vector<InputEvent>& out) override {
    out.insert(out.end(), next.begin(), next.end());
    next.clear();
  }
};

TEST_F(DialogTest, EnterPressesTheFocusedButtonAndTheArrowsMoveTheFocus) {
  KeyInput keys;
  w.SetInputSource(&keys);
  std::string pressed;
  auto show = [&](bool decline) {
    pressed.clear();
    panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, {"UI Text", "Next"}, {"UI Text", "Back"},
                        {"UI Text", "Cancel"}, [&] { pressed += "confirm "; },
                        decline ? ModalWindowPanel::Action([&] { pressed += "decline "; }) : nullptr,
                        [&] { pressed += "alternate "; });
    Seconds(0.4f);
  };
  auto key = [&](InputEvent::Kind kind, Key k = Key::Space) {
    keys.next.push_back({kind, k, {}});
    w.Frame();
    keys.next.push_back({kind == InputEvent::Kind::KeyDown ? InputEvent::Kind::KeyUp : InputEvent::Kind::PadUp, k, {}});
    w.Frame();
  };
  auto press = [&](Key k) { key(InputEvent::Kind::KeyDown, k); };

  show(true);
  EXPECT_EQ(panel->focused(), -1);
  press(Key::Enter);
  EXPECT_EQ(pressed, "confirm ") << "Enter alone: the confirm button";
  press(Key::Enter);
  EXPECT_EQ(pressed, "confirm ") << "a closing dialog takes no keys";

  show(true);
  key(InputEvent::Kind::PadDown);
  EXPECT_EQ(pressed, "") << "the gamepad's button is the ship's until the arrows are used";
  const Color face = panel->declineButton->targetGraphic->color;
  struct Step {
    Key key;
    int focused;
  } steps[] = {{Key::Right, 0}, {Key::Right, 1}, {Key::Right, 2}, {Key::Right, 0}, {Key::Left, 2}};
  for (const Step& s : steps) {
    press(s.key);
    EXPECT_EQ(panel->focused(), s.focused);
  }
  EXPECT_NE(panel->alternateButton->targetGraphic->color, face) << "the focused face stands out";
  EXPECT_EQ(panel->declineButton->targetGraphic->color, face);
  key(InputEvent::Kind::PadDown);
  EXPECT_EQ(pressed, "alternate ");

  show(false);  // no decline button: the focus steps over it
  EXPECT_EQ(panel->alternateButton->targetGraphic->color, face) << "a new page shows no focus";
  press(Key::Right);
  press(Key::Right);
  EXPECT_EQ(panel->focused(), 2);
  press(Key::Enter);
  EXPECT_EQ(pressed, "alternate ");

  // A button that opens the next page leaves the keys working on it.
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, {"UI Text", "Next"}, {}, {}, [&] {
    panel->ShowAsDialog({}, {"UI Text", "Age Reminder 2"}, {"UI Text", "Previous"}, {}, {"UI Text", "Continue"},
                        [&] { pressed = "previous"; }, nullptr, [&] { pressed = "continue"; });
  }, nullptr, nullptr);
  Seconds(0.4f);
  press(Key::Enter);
  Seconds(0.4f);
  EXPECT_EQ(panel->message().entry().key, "Age Reminder 2");
  press(Key::Left);
  EXPECT_EQ(panel->focused(), 0);
  press(Key::Left);
  EXPECT_EQ(panel->focused(), 2);
  press(Key::Enter);
  EXPECT_EQ(pressed, "continue");

  // One answer per dialog and per key press: a second press of a closing dialog, or a scene
  // that also hears the key (the map) pressing in the same frame, does nothing more.
  int answers = 0;
  panel->ShowAsDialog({}, {"UI Text", "Age Reminder 1"}, [&] {
    ++answers;
    panel->ShowAsDialog({}, {"UI Text", "Age Reminder 2"}, [&] { ++answers; });
  });
  Seconds(0.4f);
  panel->PressFocused();
  panel->PressFocused();
  EXPECT_EQ(answers, 1) << "the second page waits for a press of its own";
  w.Frame();
  panel->Confirm();
  panel->Confirm();
  EXPECT_EQ(answers, 2);
}

}  // namespace
}  // namespace rr::test
