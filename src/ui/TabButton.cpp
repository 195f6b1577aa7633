#include "ui/TabButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Images.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "ui/ScreenLayout.h"
#include "ui/TabGroup.h"

namespace rr {

namespace {
constexpr Vector2 kTabSize{150, 96};       // canvas units
constexpr float kNameSize = 20;
constexpr float kBlockerHeight = 8;        // the strip that joins the tab to the page
constexpr float kNameBelowIcon = -30;      // the name's height under a picture

void BuildTab(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = kTabSize;
  auto* tab = root.AddComponent<TabButton>();
  GameObject* bg = ScreenLayout::Node(&root, "Background", {0, 0}, kTabSize);
  bg->GetComponent<RectTransform>()->Stretch();
  bg->AddComponent<Image>()->color = KeyColor(GameGreys::Outline);
  const Vector2 icon{TabButton::ICON_SIZE, TabButton::ICON_SIZE};
  GameObject* shadow = ScreenLayout::Node(&root, "Module Image Shadow",
                                          {TabButton::SHADOW_OFFSET, 16 - TabButton::SHADOW_OFFSET}, icon);
  auto* shadowImage = shadow->AddComponent<Image>();
  shadowImage->color = KeyColor(GameGreys::Background, TabButton::SHADOW_ALPHA);
  shadowImage->raycastTarget = false;
  GameObject* mark = ScreenLayout::Node(&root, "Module Image", {0, 16}, icon);
  auto* markImage = mark->AddComponent<Image>();
  markImage->color = KeyColor(GameGreys::UI);
  markImage->raycastTarget = false;
  GameObject* name = ScreenLayout::Node(&root, "Name", {0, kNameBelowIcon}, {kTabSize.x - 8, 30});
  ScreenLayout::AddText(name, kNameSize, GameGreys::UI);
  GameObject* blocker = ScreenLayout::Node(&root, "Border Blocker", {0, -(kTabSize.y + kBlockerHeight) / 2},
                                           {kTabSize.x, kBlockerHeight});
  auto* blockerImage = blocker->AddComponent<Image>();
  blockerImage->raycastTarget = false;
  blocker->SetActive(false);
  tab->borderBlocker = blockerImage;
}
}  // namespace

void TabButton::RegisterTemplate() { Templates::Register({TEMPLATE, BuildTab}); }

void TabButton::FindParts() {
  auto image = [this](const char* name) -> Image* {
    GameObject* child = gameObject().FindChild(name);
    return child ? child->GetComponent<Image>() : nullptr;
  };
  if (!background) background = image("Background");
  if (!moduleImage) moduleImage = image("Module Image");
  if (!moduleImageShadow) moduleImageShadow = image("Module Image Shadow");
  if (!_name)
    if (GameObject* n = gameObject().FindChild("Name")) _name = n->GetComponent<Text>();
}

void TabButton::OnCreate() {
  FindParts();
  _nameText.onStringChanged = [this](const std::string& s) {
    if (_name) _name->SetText(s);
  };
}

void TabButton::OnStart() {
  FindParts();
  if (!_tabGroup && gameObject().parent()) _tabGroup = gameObject().parent()->GetComponent<TabGroup>();
  if (_tabGroup) _tabGroup->Subscribe(this);
}

void TabButton::SetIcon(const std::string& newIcon) {
  FindParts();
  _icon = newIcon;
  const TextureSource* picture = newIcon.empty() ? nullptr : Images::Load(newIcon);
  for (Image* image : {moduleImage.get(), moduleImageShadow.get()})
    if (image) {
      image->texture = picture;
      image->gameObject().SetActive(picture != nullptr);
    }
  // Without a picture the name alone stands in the middle of the tab.
  if (_name)
    if (auto* rt = _name->gameObject().GetComponent<RectTransform>()) rt->anchoredPosition = {0, picture ? kNameBelowIcon : 0};
}

void TabButton::SetName(const std::string& key) {
  FindParts();
  _nameText.Bind({"UI Text", key}, world().Find<Localization>());
  _nameText.RefreshString();
}

void TabButton::OnPointerClick(Vector2) {
  if (_tabGroup) _tabGroup->OnTabSelected(this);
}

void TabButton::OnPointerEnter() {
  if (_tabGroup) _tabGroup->OnTabEnter(this);
}

void TabButton::OnPointerExit() {
  if (_tabGroup) _tabGroup->ResetTabs();
}

}  // namespace rr
