// The 50 interface texts that the drawing benchmarks put on screen: 24-pixel lines of Latin
// and Chinese in a grid over the whole 1280×720 canvas, the load of a busy HUD and menu.
#pragma once

#include <string>

#include "platform/ui/Canvas.h"
#include "platform/draw/Palette.h"
#include "platform/ui/RectTransform.h"
#include "platform/text/Text.h"
#include "platform/core/World.h"

namespace rr::bench {

constexpr int kBenchTexts = 50;

inline void AddBenchTexts(World& w) {
  GameObject* root = w.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  const char* lines[] = {"Attempt 12", "BEST 1:23:457", "尝试次数 12", "Continue", "Rank S — 评级"};
  for (int i = 0; i < kBenchTexts; ++i) {
    GameObject* g = w.CreateObject("Text", root);
    auto* rt = g->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {20.0f + static_cast<float>(i % 5) * 250.0f, 20.0f + static_cast<float>(i / 5) * 68.0f};
    rt->sizeDelta = {240, 60};
    auto* t = g->AddComponent<Text>();
    t->SetText(std::string(lines[i % 5]) + " #" + std::to_string(i));
    t->fontSize = 24;
    t->color = KeyColor(KeyGrey::Slot4);
  }
}

}  // namespace rr::bench
