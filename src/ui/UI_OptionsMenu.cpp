#include "ui/UI_OptionsMenu.h"

#include <tuple>
#include <utility>

#include "online/DesktopProfile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/draw/DisplayControl.h"
#include "platform/text/Localization.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "presentation/GameGreys.h"
#include "progress/DataManager.h"
#include "ui/GameOptions.h"
#include "ui/ScreenLayout.h"
#include "ui/UI_Slider.h"

namespace rr {

namespace {
// The layout, in canvas units of the 1280 × 720 reference screen.
constexpr int kSortingOrder = 460;       // above the pause screen, below the dialog
constexpr float kBackdropAlpha = 0.96f;  // the screen beneath shows faintly
constexpr float kTitleSize = 56, kCaptionSize = 30, kValueSize = 26, kHintSize = 20, kBackSize = 28;
constexpr float kTitleY = 300, kFirstRowY = 230, kRowSpacing = 52, kBackY = -258, kHintY = -322;
constexpr float kControlHeight = 44, kBackWidth = 240, kBackHeight = 56;
constexpr float kMarkerMargin = 40, kMarkerHeight = 50, kMarkerAlpha = 0.18f;
constexpr const char* kUiTable = "UI Text";

using Option = UI_OptionsMenu::Option;
using ScreenLayout::AddButton;
using ScreenLayout::AddText;
using ScreenLayout::Node;

// A row whose control is a button showing the row's value, lined up with the volume rows.
UI_OptionsMenu::Row ChoiceRow(GameObject& root, Option option, const char* name, const char* captionKey, float y) {
  using namespace ScreenLayout;
  GameObject* row = Node(&root, name, {0, y}, {ROW_WIDTH, ROW_HEIGHT});
  Text* caption = AddText(Node(row, "Caption", {ROW_CAPTION_X, 0}, {ROW_CAPTION_WIDTH, ROW_HEIGHT}), kCaptionSize,
                          GameGreys::UI, captionKey);
  caption->alignment = TextAlign::Right;
  Button* button = AddButton(row, "Control", nullptr, {ROW_CONTROL_WIDTH, kControlHeight}, kValueSize);
  Text* value = button->gameObject().FindChild("Label")->GetComponent<Text>();
  value->color = KeyColor(GameGreys::Extra);
  return {option, row, button, value};
}

void BuildPage(GameObject& root) {
  CanvasGroup* group = ScreenLayout::HiddenOverlay(root, kSortingOrder, kBackdropAlpha);
  auto* page = root.AddComponent<UI_OptionsMenu>();
  page->group = group;
  GameObject* marker = Node(&root, "Focus", {0, kFirstRowY}, {ScreenLayout::ROW_WIDTH + kMarkerMargin, kMarkerHeight});
  auto* bar = marker->AddComponent<Image>();
  bar->color = KeyColor(GameGreys::UI, kMarkerAlpha);
  bar->raycastTarget = false;
  page->focusMarker = marker;
  AddText(Node(&root, "Title", {0, kTitleY}, {800, 80}), kTitleSize, GameGreys::Extra, "Options");

  Ref<UI_OptionsMenu> self = page;
  float y = kFirstRowY;
  auto next = [&y] { return std::exchange(y, y - kRowSpacing); };
  for (auto [option, name, caption] : {std::tuple{Option::Music, "Music", "Music Volume"},
                                       std::tuple{Option::Effects, "SFX", "Effects Volume"}}) {
    Slider* slider = ScreenLayout::VolumeRow(root, name, caption, next());
    slider->onValueChanged.AddListener([self, option = option](float) {
      if (self) self->Step(option, 0);
    });
    page->rows.push_back({option, slider->gameObject().parent(), slider, nullptr});
  }
  for (auto [option, name, caption] : {std::tuple{Option::Window, "Window", "Options Window"},
                                       std::tuple{Option::Display, "Display", "Options Display"},
                                       std::tuple{Option::Vsync, "Vsync", "Options Vsync"},
                                       std::tuple{Option::ButtonKey, "ButtonKey", "Options Button Key"},
                                       std::tuple{Option::ReduceMotion, "ReduceMotion", "Options Reduce Motion"},
                                       std::tuple{Option::DisplayName, "DisplayName", "Options Display Name"},
                                       std::tuple{Option::Telemetry, "Telemetry", "Options Telemetry"}}) {
    UI_OptionsMenu::Row row = ChoiceRow(root, option, name, caption, next());
    static_cast<Button*>(row.control.get())->onClick.AddListener([self, option = option] {
      if (self) self->Use(option);
    });
    page->rows.push_back(row);
  }
  GameObject* back = Node(&root, "BackRow", {0, kBackY}, {kBackWidth, kBackHeight});
  Button* backButton = AddButton(back, "Back", "Back", {kBackWidth, kBackHeight}, kBackSize);
  backButton->onClick.AddListener([self] {
    if (self) self->Close();
  });
  page->rows.push_back({Option::Back, back, backButton, nullptr});
  AddText(Node(&root, "Hint", {0, kHintY}, {1200, 40}), kHintSize, GameGreys::Outline, "Options Hint");
}

// `text` without its last UTF-8 character.
void DropLastCharacter(std::string& text) {
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
}
}  // namespace

void UI_OptionsMenu::RegisterTemplate() { Templates::Register({TEMPLATE, BuildPage}); }

void UI_OptionsMenu::OnCreate() {
  RegisterAs<UI_OptionsMenu>();
  for (Option volume : {Option::Music, Option::Effects})
    if (const Row* row = RowOf(volume); row && row->control) {
      Ref<UI_Slider> label = row->control->gameObject().GetComponent<UI_Slider>();
      (volume == Option::Music ? _musicLabel : _sfxLabel) = label;
    }
}

void UI_OptionsMenu::OnDestroy() {
  // The keys go back to the game even when the page goes with its scene in mid-name.
  if (_mode == Mode::Typing) Input::SetTextEntry(false);
}

// ---- open and close ------------------------------------------------------------------------

void UI_OptionsMenu::Open() {
  if (_open) return;
  _open = true;
  _openedFrame = world().time().frameCount;
  _mode = Mode::Browsing;
  _focus = 0;
  Refresh();
  if (!group) return;
  Tweens::Kill(CLOSING_ID);
  group->interactable = true;
  group->blocksRaycasts = true;
  Own(Tweens::FadeTo(group.get(), 1.0f, FADE_TIME)).SetRealtime().SetId(OPENING_ID);
}

void UI_OptionsMenu::Close() {
  if (!_open) return;
  _open = false;
  _closedFrame = world().time().frameCount;
  if (_mode == Mode::Typing) Input::SetTextEntry(false);
  _mode = Mode::Browsing;  // a binding or a name being typed is given up
  if (!group) return;
  Tweens::Kill(OPENING_ID);
  group->interactable = false;
  group->blocksRaycasts = false;
  Own(Tweens::FadeTo(group.get(), 0.0f, FADE_TIME)).SetRealtime().SetId(CLOSING_ID);
}

bool UI_OptionsMenu::HoldsKeys() const { return _open || _closedFrame == world().time().frameCount; }

// ---- every frame ---------------------------------------------------------------------------

void UI_OptionsMenu::OnUpdate() {
  if (!_open) return;
  if (const auto* localization = Find<Localization>(); localization && localization->selectedLocaleIndex() != _locale)
    Refresh();  // the language changed: the values follow
  SetValue(Option::Window, ValueText(Option::Window));  // F11 switches it too
  if (_openedFrame == world().time().frameCount) return;  // the key that opened the page is spent
  switch (_mode) {
    case Mode::Browsing: ReadBrowsingKeys(); break;
    case Mode::Binding: ReadBinding(); break;
    case Mode::Typing: ReadTyping(); break;
  }
  PlaceMarker();
}

void UI_OptionsMenu::ReadBrowsingKeys() {
  FollowPointer();
  if (rows.empty()) return;
  const int count = static_cast<int>(rows.size());
  const Option option = rows[static_cast<size_t>(_focus)].option;
  if (Input::GetKeyDown(Key::Escape)) Close();
  else if (Input::GetKeyDown(Key::Up)) _focus = (_focus + count - 1) % count;
  else if (Input::GetKeyDown(Key::Down)) _focus = (_focus + 1) % count;
  else if (Input::GetKeyDown(Key::Left)) Step(option, -1);
  else if (Input::GetKeyDown(Key::Right)) Step(option, +1);
  else if (Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Input::ButtonKey()) || Input::GetPadDown()) Use(option);
}

void UI_OptionsMenu::FollowPointer() {
  // The row under the pointer takes the focus, so that the keys go on from where the mouse is.
  if (!Input::GetPointerDown()) return;
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].control && rows[i].control->isPointerInside()) _focus = static_cast<int>(i);
}

void UI_OptionsMenu::ReadBinding() {
  const Key key = Input::FirstKeyDown();
  if (key == Key::Escape || Input::GetPointerDown()) {
    _mode = Mode::Browsing;  // cancelled: the key stays
  } else if (key != Key::Count) {
    GameOptions::SetButtonKey(world(), key);  // a key the game keeps: one warning, the old key stays
    _mode = Mode::Browsing;
  } else {
    return;
  }
  SetValue(Option::ButtonKey, ValueText(Option::ButtonKey));
}

void UI_OptionsMenu::ReadTyping() {
  if (Input::GetTextKeyDown(Key::Escape)) return FinishTyping(false);
  // Enter keeps the name, and so does a click anywhere, as in any text field.
  if (Input::GetTextKeyDown(Key::Enter) || Input::GetPointerDown()) return FinishTyping(true);
  if (Input::GetTextKeyDown(Key::Backspace)) DropLastCharacter(_typed);
  const std::string& typed = Input::Typed();
  // The name may not grow past what the leaderboard keeps.
  if (!typed.empty() && _typed.size() + typed.size() <= DesktopProfile::MAX_NAME_BYTES) _typed += typed;
  SetValue(Option::DisplayName, ValueText(Option::DisplayName));
}

void UI_OptionsMenu::FinishTyping(bool keep) {
  _mode = Mode::Browsing;
  Input::SetTextEntry(false);
  if (keep) GameOptions::SetDisplayName(_typed);  // a refused name is warned about and not kept
  SetValue(Option::DisplayName, ValueText(Option::DisplayName));
}

void UI_OptionsMenu::PlaceMarker() {
  if (!focusMarker || rows.empty()) return;
  const Row& row = rows[static_cast<size_t>(_focus)];
  if (!row.root) return;
  const auto* at = row.root->GetComponent<RectTransform>();
  auto* marker = focusMarker->GetComponent<RectTransform>();
  if (at && marker) marker->anchoredPosition = {0, at->anchoredPosition.y};
}

// ---- the rows ------------------------------------------------------------------------------

const UI_OptionsMenu::Row* UI_OptionsMenu::RowOf(Option option) const {
  for (const Row& row : rows)
    if (row.option == option) return &row;
  return nullptr;
}

UI_OptionsMenu::Option UI_OptionsMenu::focused() const {
  return rows.empty() ? Option::Back : rows[static_cast<size_t>(_focus)].option;
}

void UI_OptionsMenu::Focus(Option option) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].option == option) _focus = static_cast<int>(i);
  PlaceMarker();
}

void UI_OptionsMenu::Use(Option option) {
  if (_mode != Mode::Browsing) return;
  Focus(option);
  switch (option) {
    case Option::Music:
    case Option::Effects:
      break;
    case Option::ButtonKey:
      _mode = Mode::Binding;
      _openedFrame = world().time().frameCount;  // the press that started it binds nothing
      SetValue(option, ValueText(option));
      break;
    case Option::DisplayName:
      _mode = Mode::Typing;
      Input::SetTextEntry(true);  // the letters of the name are no key commands
      _typed = GameOptions::DisplayName();
      _openedFrame = world().time().frameCount;
      SetValue(option, ValueText(option));
      break;
    case Option::Back:
      Close();
      break;
    default:
      Step(option, +1);
      break;
  }
}

void UI_OptionsMenu::Step(Option option, int step) {
  World& w = world();
  switch (option) {
    case Option::Music:
    case Option::Effects: {
      const Row* row = RowOf(option);
      auto* slider = row ? static_cast<Slider*>(row->control.get()) : nullptr;
      if (!slider) return;
      // A key step moves the slider, which comes back here with a step of 0 to store it.
      if (step != 0) return slider->SetValue(slider->value() + static_cast<float>(step));
      const float volume = slider->value() / UI_Slider::MAX_VALUE;
      if (option == Option::Music) GameOptions::SetMusicVolume(w, volume);
      else GameOptions::SetSfxVolume(w, volume);
      if (UI_Slider* label = (option == Option::Music ? _musicLabel : _sfxLabel).get()) label->SetValue();
      return;
    }
    case Option::Window: GameOptions::SetFullScreen(w, !GameOptions::FullScreen()); break;
    case Option::Display: {
      const DisplayControl* display = Find<DisplayControl>();
      const int count = display ? static_cast<int>(display->Displays().size()) : 0;
      if (count < 2) return;  // one display: nothing to choose
      GameOptions::SetDisplay(w, (display->CurrentDisplay() + step + count) % count);
      break;
    }
    case Option::Vsync: GameOptions::SetVsync(w, !GameOptions::Vsync()); break;
    case Option::ReduceMotion: GameOptions::SetReduceMotion(w, !GameOptions::ReduceMotion()); break;
    case Option::Telemetry: GameOptions::SetTelemetryOn(w, !GameOptions::TelemetryOn()); break;
    case Option::ButtonKey:
    case Option::DisplayName:
    case Option::Back:
      return;
  }
  SetValue(option, ValueText(option));
}

void UI_OptionsMenu::Refresh() {
  if (const auto* localization = Find<Localization>()) _locale = localization->selectedLocaleIndex();
  if (const DataManager* dm = Find<DataManager>())
    for (auto [option, volume] : {std::pair{Option::Music, dm->GetMusicVolumeSetting()},
                                  std::pair{Option::Effects, dm->GetSfxVolumeSetting()}})
      if (const Row* row = RowOf(option); row && row->control)
        static_cast<Slider*>(row->control.get())->SetValueWithoutNotify(volume * UI_Slider::MAX_VALUE);
  if (_musicLabel) _musicLabel->SetValue();
  if (_sfxLabel) _sfxLabel->SetValue();
  for (const Row& row : rows)
    if (row.value) row.value->SetText(ValueText(row.option));
  // A single display leaves nothing to choose: its row is shown dimmed.
  if (const Row* row = RowOf(Option::Display); row && row->control) {
    const DisplayControl* display = Find<DisplayControl>();
    row->control->interactable = display && display->Displays().size() > 1;
  }
  PlaceMarker();
}

std::string UI_OptionsMenu::Word(const char* key) const {
  auto* localization = Find<Localization>();
  return localization ? localization->Get(kUiTable, key) : key;
}

std::string UI_OptionsMenu::ValueText(Option option) const {
  auto onOff = [this](bool on) { return Word(on ? "Options On" : "Options Off"); };
  switch (option) {
    case Option::Music:
    case Option::Effects: {
      const Row* row = RowOf(option);
      return row && row->control ? UI_Slider::LabelFor(static_cast<Slider*>(row->control.get())->value()) : "";
    }
    case Option::Window: return Word(GameOptions::FullScreen() ? "Options Full Screen" : "Options Windowed");
    case Option::Display: {
      const DisplayControl* display = Find<DisplayControl>();
      const std::vector<std::string> names = display ? display->Displays() : std::vector<std::string>{};
      const int at = display ? display->CurrentDisplay() : 0;
      if (at >= 0 && at < static_cast<int>(names.size())) {
        const std::string& name = names[static_cast<size_t>(at)];
        return names.size() > 1 ? "< " + name + " >" : name;  // the arrows say Left and Right change it
      }
      auto* localization = Find<Localization>();
      return localization ? localization->Get(kUiTable, "Options Display Number", {{"number", std::to_string(at + 1)}})
                          : std::to_string(at + 1);
    }
    case Option::Vsync: return onOff(GameOptions::Vsync());
    case Option::ButtonKey:
      return _mode == Mode::Binding ? Word("Options Press Key") : KeyName(Input::ButtonKey());
    case Option::ReduceMotion: return onOff(GameOptions::ReduceMotion());
    case Option::DisplayName: {
      if (_mode == Mode::Typing) return _typed + "_";
      const std::string name = GameOptions::DisplayName();
      return name.empty() ? Word("Options No Name") : name;
    }
    case Option::Telemetry: return onOff(GameOptions::TelemetryOn());
    case Option::Back: return Word("Back");
  }
  return "";
}

void UI_OptionsMenu::SetValue(Option option, const std::string& text) {
  if (const Row* row = RowOf(option); row && row->value) row->value->SetText(text);
}

}  // namespace rr
