// PaletteManager: the palette list of a scene and the palette in force. It shows a palette by
// setting the World's palette state (every drawable is drawn in a key grey that the state maps
// to the palette's colours), blends from one palette to another over one second
// ("TransitionPalette": a blend asked for during a blend continues from the half-blended
// colours), and keeps the number of the chosen palette in the player's data. The main menu
// always shows palette MENU_PALETTE without changing the saved choice. F1 blends to the next
// palette (a development aid).
//
// One per World (`_`, Find<PaletteManager>()); it is the fight's PaletteControl. The list is
// assets/palettes/palettes.json (PaletteList) unless `palettes` is filled before creation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fight/FightServices.h"
#include "platform/core/SingleInstance.h"
#include "platform/draw/Palette.h"
#include "platform/tween/Tween.h"
#include "presentation/GameGreys.h"

namespace rr {

class PaletteManager : public SingleInstance<PaletteManager>, public PaletteControl {
 public:
  // The key greys, by slot: what code that colours at run time uses.
  static constexpr Color backgroundColor = KeyColor(GameGreys::Background);
  static constexpr Color playerColor = KeyColor(GameGreys::Player);
  static constexpr Color outlineColor = KeyColor(GameGreys::Outline);
  static constexpr Color enemyColor = KeyColor(GameGreys::Enemy);
  static constexpr Color uiColor = KeyColor(GameGreys::UI);
  static constexpr Color extraColor = KeyColor(GameGreys::Extra);

  static constexpr float TRANSITION_TIME = 1.0f;  // seconds of a blend
  static constexpr int32_t MENU_PALETTE = 5;      // the palette of "m_Menu"
  static constexpr const char* MENU_SCENE = "m_Menu";
  static constexpr const char* TRANSITION_ID = "TransitionPalette";

  // Authored.
  std::vector<Palette> palettes;      // palette number = index; empty: read from the palette file
  std::vector<std::string> names;     // the palettes' names, same order
  int32_t currentId = 0;              // cursor for the next palette when none is named
  int32_t startPalette = -1;          // without a data manager: the palette shown at creation (-1: none)

  void OnCreate() override;
  void OnUpdate() override;

  /// palettes[id]; an id outside the list logs "Wrong palette id: <id>" and answers null.
  const Palette* GetPaletteById(int32_t id) const;
  /// The index of `palette` in the list (the entry itself, not an equal copy); -1 if none.
  int32_t GetIdFromPalette(const Palette* palette) const;
  /// Changes to palette number `id`: instantly when `instant` (or when nothing is shown yet),
  /// else blended over TRANSITION_TIME; `force` even when it is already the palette in force.
  void TransitionPaletteCheap(int32_t id, bool instant, bool force) override;
  /// Changes to `transitionTo` (an entry of the list; null: the palette after the cursor).
  void TransitionPaletteCheap(const Palette* transitionTo, bool instant);
  /// Shows `customPalette`'s colours.
  void ApplyMaterial(const Palette& customPalette);
  /// Shows currentPalette if it changed since the last switch, and saves its number.
  void SwitchPalette();

  const Palette* CurrentPalette() const { return _currentPalette; }
  /// The working copy of a running blend (null outside a blend).
  const Palette* transitionPalette() const { return _transitioning ? &_transitionPalette : nullptr; }

  Color EnemyColor() const override;
  Color BackgroundColor() const override;

 private:
  /// The palette a change is measured against: the blend's destination while blending.
  const Palette* Destination() const { return _transitioning ? _target : _currentPalette; }
  void ChangeTo(const Palette* target, bool instant);
  void SaveId(int32_t id);
  bool InMenu() const;

  const Palette* _previousPalette = nullptr;
  const Palette* _currentPalette = nullptr;
  const Palette* _target = nullptr;
  Palette _transitionPalette;
  bool _transitioning = false;
  Sequence _blend;
};

}  // namespace rr
