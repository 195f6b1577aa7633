#include "fight/NG_FinishLevel1.h"

#include "fight/FightServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"

namespace rr {

void NG_FinishLevel1::OnStart() {
  if (!text) text = gameObject().GetComponentInChildren<Text>();
  if (text) {
    _text = text->text();
    text->SetText("");
  }
  // Zero scale hides the button without deactivating it, ready for the tween to grow it to 1.
  if (continueBtn) continueBtn->transform().SetLocalScale({0, 0, 0});

  Sequence s = Own(Tweens::NewSequence());
  if (text) {
    // The text's own typing runs at a constant rate; the markup is never typed.
    s.InsertCallback(0, [this] {
      // Checked again because the callback runs later, when the text may be gone.
      if (!text) return;
      text->SetText(_text);
      text->TypeOut(TYPE_TIME);
    });
    const float tilt = Random::Range(0, 2) == 0 ? -TILT : TILT;
    s.Insert(0, Tweens::RotateLocalTo(&text->gameObject(), {0, 0, tilt}, TILT_TIME));
  }
  if (continueBtn) s.Insert(BUTTON_AT, Tweens::ScaleTo(continueBtn.get(), 1.0f, BUTTON_TIME).SetEase(Ease::OutBack));
}

void NG_FinishLevel1::ChangeToMissionSelect() {
  SwitchScene(world(), MISSION_SELECT_SCENE, LEAVE_FADE_IN, LEAVE_FADE_OUT);
}

}  // namespace rr
