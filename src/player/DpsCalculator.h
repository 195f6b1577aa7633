// DpsCalculator: a development readout of the damage dealt to the boss per second since the
// fight began, and its peak, drawn as a small boxed overlay ("DPS: 12.50", "Peak DPS: 20.00").
// It is in no scene by default.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace rr {

class BossHP;
class Text;

class DpsCalculator : public Component {
 public:
  float damageDealt = 0;
  float timePassed = 0;
  float maxhp = 0;
  Ref<BossHP> _bossHp;  // the boss's health (found at first frame when unset)
  float dps = 0;
  float peakDps = 0;

  /// The two overlay lines.
  std::string OverlayText() const;
  void OnStart() override;
  void OnUpdate() override;
  void OnGui() override;

 private:
  Ref<Text> _text;
};

}  // namespace rr
