#include "ui/UI_ModulePage.h"

#include <cassert>
#include <stdexcept>

#include "platform/base/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/ui/Button.h"
#include "platform/video/VideoPlayer.h"
#include "progress/DataManager.h"
#include "progress/RentalLabel.h"
#include "ui/FlexibleGridLayout.h"

namespace rr {

namespace {
void Show(GameObject* g, bool on) {
  if (g) g->SetActive(on);
}
void Show(Button* b, bool on) {
  if (b) b->gameObject().SetActive(on);
}
void BindTo(LocalizedText& binding, Ref<Text> field, const std::string& key, Localization* texts) {
  binding.onStringChanged = [field](const std::string& s) {
    if (field) field->SetText(s);
  };
  binding.Bind({UI_ModulePage::TEXT_TABLE, key}, texts);
}
}  // namespace

DataManager* UI_ModulePage::Data() const { return Find<DataManager>(); }

const ModulePageInfo* UI_ModulePage::GetCurrentModulePageInfo() const {
  if (_current < 0 || _current >= static_cast<int>(modulePageInfos.size())) return nullptr;
  return &modulePageInfos[static_cast<size_t>(_current)];
}

UnlockStatus UI_ModulePage::Status() const {
  const ModulePageInfo* info = GetCurrentModulePageInfo();
  DataManager* data = Data();
  return info && data ? info->GetUnlockedStatus(*data) : UnlockStatus::Locked;
}

void UI_ModulePage::Populate(int index) {
  if (index < 0 || index >= static_cast<int>(modulePageInfos.size()))
    throw std::out_of_range(Format("UI_ModulePage: no page {0} of {1}", index, modulePageInfos.size()));
  _current = index;
  const ModulePageInfo& info = modulePageInfos[static_cast<size_t>(index)];
  Localization* texts = Find<Localization>();
  BindTo(_name, moduleName, info.moduleName, texts);
  _name.RefreshString();
  BindTo(_description, moduleDescription, info.moduleInfo, texts);
  _description.RefreshString();
  if (videoPlayer) {
    videoPlayer->clip = info.sampleVideo;
    videoPlayer->loop = true;
    videoPlayer->Restart();
  }
  const UnlockStatus s = Status();
  Show(rentButton.get(), s == UnlockStatus::Locked);
  Show(lockedButton.get(), s == UnlockStatus::Locked);
  if (s == UnlockStatus::Locked) ShowLevelsToUnlock();
  if (buttonGrid) buttonGrid->maintainAspectRatio = s == UnlockStatus::Unlocked;
  Show(unlockButton.get(), s == UnlockStatus::Unlockable);
  Show(swapButton.get(), s == UnlockStatus::Unlocked);
  Show(tutorialButton.get(), s == UnlockStatus::Unlocked);
  UpdateEquipPanel();
  UpdateRentButton();
}

void UI_ModulePage::UpdateEquipPanel() {
  const UnlockStatus s = Status();
  const bool equipped = IsModuleEquipped();
  if (swapButton) swapButton->interactable = !equipped;
  Show(lockedText.get(), s == UnlockStatus::Locked);
  Show(availableText.get(), s == UnlockStatus::Unlockable);
  Show(unlockedText.get(), s == UnlockStatus::Unlocked && !equipped);
  Show(equippedText.get(), s == UnlockStatus::Unlocked && equipped);
}

bool UI_ModulePage::IsModuleEquipped() const {
  const ModulePageInfo* info = GetCurrentModulePageInfo();
  DataManager* data = Data();
  if (!info || !data) return false;
  return (info->attackType != PlayerAttackType::Unimplemented && info->attackType == data->GetAttackType()) ||
         (info->movementType != PlayerMovementType::Unimplemented && info->movementType == data->GetAbilityType());
}

void UI_ModulePage::DeleteLevelsToUnlock() {
  if (!lockedText || lockedText->children().size() < 2) return;
  GameObject* holder = lockedText->children()[1];
  for (GameObject* child : std::vector<GameObject*>(holder->children())) {
    child->SetActive(false);
    child->SetParent(nullptr, false);
    world().Destroy(child);
  }
}

void UI_ModulePage::ShowLevelsToUnlock() {
  const ModulePageInfo* info = GetCurrentModulePageInfo();
  DataManager* data = Data();
  if (!info || !lockedText || lockedText->children().size() < 2) return;
  DeleteLevelsToUnlock();
  // A module no completion total unlocks (it can only be rented) shows no count.
  if (info->levelIdsToUnlock.empty()) return;
  const Template* made = Templates::Find(levelsNeededTemplate);
  assert(made && "UI_ModulePage: the levels-needed template is registered with the screen");
  if (!made) return;
  GameObject* count = Instantiate(*made, lockedText->children()[1]);
  if (auto* text = count->GetComponent<Text>())
    text->SetText(Format("{0}/{1}", data ? data->GetCompletionCount() : 0, info->levelIdsToUnlock.front()));
}

void UI_ModulePage::UpdateRentButton() {
  const ModulePageInfo* info = GetCurrentModulePageInfo();
  DataManager* data = Data();
  if (!info || !data) return;
  const bool thisRented =
      data->IsRenting() &&
      ((data->GetRentalType() == RENTED_ATTACK && info->attackType != PlayerAttackType::Unimplemented &&
        info->attackType == data->GetAttackType()) ||
       (data->GetRentalType() == RENTED_MOVEMENT && info->movementType != PlayerMovementType::Unimplemented &&
        info->movementType == data->GetAbilityType()));
  BindTo(_rent, rentLabel, "Rent", Find<Localization>());
  _rent.ClearVariables();
  if (thisRented) RentalLabel::BindRenting(_rent, data->GetRentalCount(), Find<Localization>());
  else _rent.RefreshString();
  if (rentButton) rentButton->interactable = !thisRented;
}

}  // namespace rr
