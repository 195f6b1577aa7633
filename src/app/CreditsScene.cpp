#include "app/CreditsScene.h"

#include <optional>
#include <string>
#include <vector>

#include "fight/SceneMng.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/draw/Camera.h"
#include "platform/text/Text.h"
#include "platform/ui/RectTransform.h"
#include "presentation/GameGreys.h"
#include "presentation/SetMusic.h"
#include "progress/DataManager.h"
#include "progress/PaletteManager.h"
#include "ui/CreditsData.h"
#include "ui/StaticLabel.h"
#include "ui/UI_Credits.h"

namespace rr::app {

namespace {
// The look of a line, in canvas units of the 1280 × 720 reference screen.
struct LineLook {
  float fontSize;
  float height;  // the room the line takes in the column
  KeyGrey grey;
};
constexpr float kColumnWidth = 1100;
constexpr const char* kCreditsTrack = "Credits";  // of the music player

LineLook LookOf(CreditsStyle style) {
  switch (style) {
    case CreditsStyle::Title: return {64, 110, GameGreys::Extra};
    case CreditsStyle::Heading: return {30, 64, GameGreys::Enemy};
    case CreditsStyle::Name: return {34, 46, GameGreys::UI};
    case CreditsStyle::Licence: return {22, 50, GameGreys::Outline};
    case CreditsStyle::Gap: return {0, 56, GameGreys::Background};
    case CreditsStyle::End: return {52, 90, GameGreys::Extra};
  }
  return {0, 0, GameGreys::Background};
}

// One line of the column, its top `top` units below the column's top.
void AddLine(World& w, GameObject* column, const CreditsLine& line, size_t index, float top) {
  const LineLook look = LookOf(line.style);
  GameObject* g = w.CreateObject("Line " + std::to_string(index), column);
  auto* rt = g->AddComponent<RectTransform>();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->pivot = {0.5f, 1};
  rt->anchoredPosition = {0, -top};
  rt->sizeDelta = {kColumnWidth, look.height};
  if (line.style == CreditsStyle::Gap) return;
  auto* text = g->AddComponent<Text>();
  text->fontSize = look.fontSize;
  text->alignment = TextAlign::Center;
  text->verticalAlignment = TextVerticalAlign::Middle;
  text->color = KeyColor(look.grey);
  text->raycastTarget = false;
  if (line.style == CreditsStyle::Licence) {
    auto* label = g->AddComponent<StaticLabel>();
    label->key = CreditsData::LICENCE_KEY;
    label->variables["licence"] = line.text;
  } else if (!line.key.empty()) {
    g->AddComponent<StaticLabel>()->key = line.key;
  } else {
    text->SetText(line.text);
  }
}
}  // namespace

void BuildCreditsScene(World& w) {
  std::vector<std::string> problems;
  std::optional<CreditsData> read = CreditsData::Load(Paths::Asset(CreditsData::ASSET), problems);
  for (const std::string& p : problems) Log::Error("Credits: " + p);
  if (!read) {
    read.emplace();
    read->lines.push_back({CreditsStyle::End, "Thanks for playing", ""});
  }
  BuildCreditsScene(w, *read);
}

void BuildCreditsScene(World& w, const CreditsData& credits) {
  SceneMng::AddTo(w);
  SetMusic::AddTo(w, kCreditsTrack);
  // Managers first: the save is read when the data manager is created.
  GameObject* managers = w.CreateObject("Managers");
  w.CreateObject("DataManager", managers)->AddComponent<DataManager>();
  w.CreateObject("PaletteManager", managers)->AddComponent<PaletteManager>();
  w.CreateObject("Main Camera")->AddComponent<Camera>();

  if (!Templates::Find(UI_Credits::TEMPLATE)) UI_Credits::RegisterTemplate();
  GameObject* canvas = Instantiate(*Templates::Find(UI_Credits::TEMPLATE), nullptr);
  canvas->SetActive(false);  // the labels are created once their keys are set
  auto* roll = canvas->GetComponent<UI_Credits>();
  GameObject* column = &roll->column->gameObject();
  float top = 0;
  for (size_t i = 0; i < credits.lines.size(); ++i) {
    const CreditsLine& line = credits.lines[i];
    AddLine(w, column, line, i, top);
    roll->endLineCentre = top + LookOf(line.style).height * 0.5f;  // the last line is the end line
    top += LookOf(line.style).height;
  }
  roll->column->sizeDelta = {kColumnWidth, top};
  canvas->SetActive(true);
}

}  // namespace rr::app
