/*
 * Shows a localized caption that fades away. OnCreate finds the text, hides it and routes string
 * changes into it; DisplayAttempts then fills in the number and starts the fade.
 */
#include "fight/UI_AttemptTracker.h"

#include "platform/core/GameObject.h"
#include "platform/text/Text.h"
#include "platform/tween/Tweens.h"

namespace rr {

void UI_AttemptTracker::OnCreate() {
  _tmp = gameObject().GetComponent<Text>();
  if (!_tmp) _tmp = gameObject().GetComponentInChildren<Text>(true);
  if (_tmp) _tmp->SetAlpha(0);
  _text.onStringChanged = [this](const std::string& s) {
    if (_tmp) _tmp->SetText(s);
  };
}

void UI_AttemptTracker::DisplayAttempts(int attempts) {
  _text.Bind({"UI Text", "Attempt Tracker Start"});
  _text.SetVariable("attempt", attempts);
  _text.RefreshString();
  if (!_tmp) return;
  // A fade left from an earlier call would go on lowering the new caption's alpha.
  Tweens::KillTarget(_tmp);
  _tmp->SetAlpha(1);
  Own(Tweens::FadeTo(_tmp, 0.0f, FADE_TIME).SetEase(Ease::InCubic));
}

}  // namespace rr
