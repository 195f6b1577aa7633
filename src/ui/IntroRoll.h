// IntroRoll: the controller of "m_Intro", the logo roll between the intro clip and the main
// menu. It owns the roll and the wait that follows it:
//
//   first frame   the text and both logos hidden; the developer logo starts turning (−360° about
//                 the view axis every SPIN_TIME s, for ever, on real time); `_startTime` noted
//   0.2 / 0.7 / 1.2 s   the developer logo, the publisher logo, the text appear (`_tween`)
//   then          AuthenticateAndLoadMainMenu, re-checking every CHECK_INTERVAL s of real time:
//                 the localization has finished initialising → "m_Menu" loads in the background,
//                 held back → the advertisement manager is initialised → the load has reached
//                 90 % → the palette manager's node goes (the menu brings its own) and the menu
//                 switches in.
//
// While the advertisements are not initialised, the network-issue dialog opens when they have
// failed or when more than `disconnectTimer` s have passed since `_startTime`; its one button
// quits the game with exit status −1. A later check that finds the dialog already up ends the
// wait there: only the dialog leads on. A press during the roll completes it at once; the wait
// after it still waits for what it must.
//
// The template "IntroRoll" (RegisterTemplate) is the roll's canvas: the "Rimrider" wordmark (the
// publisher logo) and "the Rimrider team" (the text). The scene gives it the developer logo (our
// ring and ship, drawn in the world), the dialog and the palette manager's node.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

namespace rr {

class AdManager;
class ModalWindowPanel;

class IntroRoll : public Component {
 public:
  static constexpr const char* SCENE = "m_Intro";
  static constexpr const char* TEMPLATE = "IntroRoll";
  static constexpr const char* NEXT_SCENE = "m_Menu";
  static constexpr float DEVELOPER_AT = 0.2f;     // seconds into the roll
  static constexpr float PUBLISHER_AT = 0.7f;     // seconds into the roll
  static constexpr float TEXT_AT = 1.2f;          // seconds into the roll
  static constexpr float SPIN_TIME = 3.0f;        // seconds per turn of the developer logo
  static constexpr float CHECK_INTERVAL = 0.1f;   // seconds of real time between checks
  static constexpr float ACTIVATION_PROGRESS = 0.9f;  // the held-back load is ready
  static constexpr int NETWORK_QUIT_CODE = -1;    // exit status of "Quit Game"

  // Authored.
  Ref<GameObject> text;
  Ref<GameObject> developerLogo;
  Ref<GameObject> logoPublisher;
  Ref<ModalWindowPanel> modalWindowPanel;
  Ref<AdManager> adManager;     // the kept-alive manager, found on the first frame when not set
  Ref<GameObject> paletteManager;  // the scene's palette manager node, removed before the menu
  float disconnectTimer = 20;   // seconds since the roll began before advertisements count as lost

  Sequence _tween;              // the running roll
  float _startTime = 0;         // seconds since launch (real time) when the roll began

  /// Shows the network-issue dialog (no title, "Network Issue Message", "Quit Game").
  void ShowNetworkIssue();
  /// The held-back load of the menu, once started.
  bool menuRequested() const { return _menuRequested; }

  static void RegisterTemplate();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  Routine AuthenticateAndLoadMainMenu();
  bool DialogShown() const;
  bool _menuRequested = false;
  bool _waiting = false;  // the roll is over; AuthenticateAndLoadMainMenu runs
};

}  // namespace rr
