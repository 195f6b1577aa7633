// GameGreys: what the six key greys stand for in this game. The engine knows the greys only by
// slot (platform/draw/Palette.h); the game draws its ship, the boss outline, the boss and its
// attacks, the interface and highlights each in its own slot, and every palette recolours
// them together. Game code names a grey through these, never through a slot number.
#pragma once

#include "platform/draw/Palette.h"

namespace rr::GameGreys {

inline constexpr KeyGrey Background = KeyGrey::Slot0;  // 0: the backdrop
inline constexpr KeyGrey Player = KeyGrey::Slot1;      // 0.2: the ship and its shots
inline constexpr KeyGrey Outline = KeyGrey::Slot2;     // 0.4: the outline the ship runs on
inline constexpr KeyGrey Enemy = KeyGrey::Slot3;       // 0.6: the boss and its attacks
inline constexpr KeyGrey UI = KeyGrey::Slot4;          // 0.8: the interface
inline constexpr KeyGrey Extra = KeyGrey::Slot5;       // 1: highlights and everything else

}  // namespace rr::GameGreys
