/*
 * Keeps one palette in force and changes it at once or by a blend. Requests by number and by
 * pointer both save the choice first and then meet in ChangeTo, which applies the target directly
 * or tweens a working copy that ApplyMaterial publishes to the World. The current and target
 * palettes are held as pointers, normally into `palettes`, so that vector must not be resized once
 * one of them is set.
 */
#include "progress/PaletteManager.h"

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "progress/DataManager.h"
#include "progress/PaletteList.h"

namespace rr {

void PaletteManager::OnCreate() {
  // An instance that fails the claim stops here, before it can register itself or touch the
  // palette.
  if (!ClaimInstance()) return;
  RegisterAs<PaletteControl>();
  if (palettes.empty()) {
    for (PaletteEntry& e : PaletteList::LoadDefault()) {
      palettes.push_back(e.palette);
      names.push_back(e.name);
    }
  }
  if (palettes.empty()) return;  // the file's warning said why; the greys stay
  if (DataManager* data = Find<DataManager>()) {
    int32_t id = InMenu() ? MENU_PALETTE : data->GetCurrentPaletteId();
    if (!GetPaletteById(id)) id = 0;  // a saved number the list no longer has: the first palette
    // Outside the menu this also saves the number, so a fallback to 0 replaces the unusable one in
    // the record.
    TransitionPaletteCheap(id, true, true);
  } else {
    if (startPalette >= 0) _currentPalette = GetPaletteById(startPalette);
    SwitchPalette();
  }
}

void PaletteManager::OnUpdate() {
  if (Input::GetKeyDown(Key::F1)) TransitionPaletteCheap(nullptr, false);
}

const Palette* PaletteManager::GetPaletteById(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= palettes.size()) {
    Log::Error("Wrong palette id: " + std::to_string(id));
    return nullptr;
  }
  return &palettes[static_cast<size_t>(id)];
}

int32_t PaletteManager::GetIdFromPalette(const Palette* palette) const {
  for (size_t i = 0; i < palettes.size(); ++i)
    if (&palettes[i] == palette) return static_cast<int32_t>(i);
  return -1;
}

void PaletteManager::TransitionPaletteCheap(int32_t id, bool instant, bool force) {
  // Measured against the destination, so repeating a request during its own blend neither restarts
  // the blend nor saves again.
  if (!force && Destination() && id == GetIdFromPalette(Destination())) return;
  const Palette* target = GetPaletteById(id);
  if (!target) return;  // logged; the change does not happen and nothing is saved
  SaveId(id);
  ChangeTo(target, instant);
}

void PaletteManager::TransitionPaletteCheap(const Palette* transitionTo, bool instant) {
  if (transitionTo && transitionTo == Destination()) return;
  const Palette* target = transitionTo;
  if (!target) {
    if (palettes.empty()) return;
    // Only this path moves the cursor. With 6 palettes, 5 goes to 6 % 6 = 0; a cursor of -3 gives
    // -2 % 6 = -2, which the next line lifts to 4. The 64-bit sum cannot overflow.
    currentId = static_cast<int32_t>((static_cast<int64_t>(currentId) + 1) % static_cast<int64_t>(palettes.size()));
    if (currentId < 0) currentId += static_cast<int32_t>(palettes.size());
    target = &palettes[static_cast<size_t>(currentId)];
  }
  // A palette that is not an entry of the list has no number: it is shown but not saved.
  if (int32_t id = GetIdFromPalette(target); id >= 0) SaveId(id);
  ChangeTo(target, instant);
}

void PaletteManager::ChangeTo(const Palette* target, bool instant) {
  if (instant || !_currentPalette) {
    // An instant change also ends a blend, which would otherwise finish on its own target.
    _blend.Kill();
    _transitioning = false;
    _currentPalette = target;
    ApplyMaterial(*target);
    return;
  }
  // During a blend the working copy already holds the half-blended colours; copying again would
  // make the screen jump back to the old palette.
  if (!_transitioning) _transitionPalette = *_currentPalette;
  _transitioning = true;
  _target = target;
  // The old blend must end before the new one starts, or both would write the same slots.
  Tweens::Kill(TRANSITION_ID);
  _blend = Own(Tweens::NewSequence());
  _blend.SetId(TRANSITION_ID);
  for (size_t slot = 0; slot < kKeyGreyCount; ++slot) {
    _blend.Join(Tweens::ColorTo(
        this, [this, slot] { return _transitionPalette.slots[slot]; },
        [this, slot](Color c) { _transitionPalette.slots[slot] = c; }, target->slots[slot], TRANSITION_TIME));
  }
  _blend.OnUpdate([this] { ApplyMaterial(_transitionPalette); });
  _blend.OnComplete([this, target] {
    _transitioning = false;
    _target = nullptr;
    // Until this point _currentPalette is still the palette the blend left; only Destination()
    // knows the new one.
    _currentPalette = target;
    ApplyMaterial(*target);
  });
}

void PaletteManager::ApplyMaterial(const Palette& customPalette) { world().Service<PaletteState>().current = customPalette; }

void PaletteManager::SwitchPalette() {
  if (!_currentPalette || _currentPalette == _previousPalette) return;
  _previousPalette = _currentPalette;
  if (Find<DataManager>()) SaveId(GetIdFromPalette(_currentPalette));
  ApplyMaterial(*_currentPalette);
}

// Sprites are drawn in key greys that the palette maps: the keys show the current colours.
Color PaletteManager::EnemyColor() const { return enemyColor; }
Color PaletteManager::BackgroundColor() const { return backgroundColor; }

void PaletteManager::SaveId(int32_t id) {
  // Drops the -1 of an unlisted palette, and keeps the menu's palette from overwriting the
  // player's choice.
  if (id < 0 || InMenu()) return;
  if (DataManager* data = Find<DataManager>()) data->SetCurrentPaletteId(id);
}

bool PaletteManager::InMenu() const { return world().activeScene() == MENU_SCENE; }

}  // namespace rr
