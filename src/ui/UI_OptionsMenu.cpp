#include "ui/UI_OptionsMenu.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "ui/ScreenLayout.h"

namespace rr {

namespace {
// The layout, in canvas units of the 1280 × 720 reference screen.
constexpr int kSortingOrder = 460;       // above the pause screen, below the dialog
constexpr float kBackdropAlpha = 0.92f;  // the screen beneath shows faintly
constexpr float kTitleSize = 64, kLabelSize = 28;
constexpr float kTitleY = 280, kBackY = -300;
constexpr float kButtonWidth = 240, kButtonHeight = 60;

using ScreenLayout::AddButton;
using ScreenLayout::AddText;
using ScreenLayout::Node;

void BuildPage(GameObject& root) {
  ScreenLayout::OverlayRoot(root, kSortingOrder);
  auto* group = root.AddComponent<CanvasGroup>();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  auto* page = root.AddComponent<UI_OptionsMenu>();
  page->group = group;

  GameObject* backdrop = Node(&root, "Backdrop");
  backdrop->GetComponent<RectTransform>()->Stretch();
  backdrop->AddComponent<Image>()->color = KeyColor(GameGreys::Background, kBackdropAlpha);
  AddText(Node(&root, "Title", {0, kTitleY}, {800, 90}), kTitleSize, GameGreys::Extra, "Options");

  Ref<UI_OptionsMenu> self = page;
  GameObject* back = Node(&root, "BackRow", {0, kBackY}, {kButtonWidth, kButtonHeight});
  AddButton(back, "Back", "Back", {kButtonWidth, kButtonHeight}, kLabelSize)->onClick.AddListener([self] {
    if (self) self->Close();
  });
}
}  // namespace

void UI_OptionsMenu::RegisterTemplate() { Templates::Register({TEMPLATE, BuildPage}); }

void UI_OptionsMenu::OnCreate() { RegisterAs<UI_OptionsMenu>(); }

void UI_OptionsMenu::OnUpdate() {
  if (!_open) return;
  if (_openedThisFrame) {
    _openedThisFrame = false;
    return;
  }
  if (Input::GetKeyDown(Key::Escape)) Close();
}

void UI_OptionsMenu::Open() {
  if (_open) return;
  _open = true;
  _openedThisFrame = true;
  if (group) {
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
}

void UI_OptionsMenu::Close() {
  if (!_open) return;
  _open = false;
  if (group) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

}  // namespace rr
