#include "progress/ModulePageInfo.h"

#include <nlohmann/json.hpp>

#include "platform/base/Format.h"
#include "platform/base/JsonFile.h"
#include "progress/DataManager.h"

namespace rr {

UnlockStatus ModulePageInfo::GetUnlockedStatus(DataManager& data) const {
  bool owned = false, selected = false;
  if (attackType == PlayerAttackType::Unimplemented) {
    if (movementType == PlayerMovementType::Unimplemented) return UnlockStatus::Locked;
    owned = data.GetMovementUnlocked(movementType);
    selected = data.EverSelectedMovement(movementType);
  } else {
    owned = data.GetAttackUnlocked(attackType);
    selected = data.EverSelectedAttack(attackType);
  }
  if (!owned) return UnlockStatus::Locked;
  return selected ? UnlockStatus::Unlocked : UnlockStatus::Unlockable;
}

std::vector<ModulePageInfo> ModulePageInfo::Load(const std::string& path, std::vector<std::string>& problems) {
  std::vector<ModulePageInfo> pages;
  JsonError error;
  auto doc = JsonFile::Read(path, &error);
  if (!doc) {
    problems.push_back(error.ToString());
    return pages;
  }
  if (!doc->is_object() || !doc->contains("pages") || !(*doc)["pages"].is_array()) {
    problems.push_back(path + ": expected {\"pages\": [...]}");
    return pages;
  }
  const auto& list = (*doc)["pages"];
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& v = list[i];
    const std::string entry = Format("{0}: pages[{1}]", path, i);
    if (!v.is_object() || !v.contains("moduleName") || !v["moduleName"].is_string()) {
      problems.push_back(entry + ": expected an object with \"moduleName\"");
      continue;
    }
    ModulePageInfo p;
    p.moduleName = v["moduleName"].get<std::string>();
    p.moduleInfo = v.value("moduleInfo", "");
    p.sampleVideo = v.value("sampleVideo", "");
    p.moduleIcon = v.value("moduleIcon", "");
    p.moduleIconBackground = v.value("moduleIconBackground", "");
    p.tutorialSceneId = v.value("tutorialSceneId", 0);
    if (v.contains("levelIdsToUnlock") && v["levelIdsToUnlock"].is_array())
      for (const auto& e : v["levelIdsToUnlock"])
        if (e.is_number_integer()) p.levelIdsToUnlock.push_back(e.get<int32_t>());
    if (v.contains("attack")) {
      auto t = v["attack"].is_string() ? AttackTypeFromString(v["attack"].get<std::string>()) : std::nullopt;
      if (!t) {
        problems.push_back(entry + ": \"attack\" = " + v["attack"].dump() + " is not an attack module");
        continue;
      }
      p.attackType = *t;
    }
    if (v.contains("movement")) {
      auto t = v["movement"].is_string() ? MovementTypeFromString(v["movement"].get<std::string>()) : std::nullopt;
      if (!t) {
        problems.push_back(entry + ": \"movement\" = " + v["movement"].dump() + " is not a movement module");
        continue;
      }
      p.movementType = *t;
    }
    if ((p.attackType == PlayerAttackType::Unimplemented) == (p.movementType == PlayerMovementType::Unimplemented)) {
      problems.push_back(entry + ": names " +
                         (p.attackType == PlayerAttackType::Unimplemented ? "no module" : "two modules") +
                         "; exactly one of \"attack\" and \"movement\" is expected");
      continue;
    }
    pages.push_back(std::move(p));
  }
  return pages;
}

}  // namespace rr
