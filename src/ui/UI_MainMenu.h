// UI_MainMenu: the controller of "m_Menu", the main menu. It owns the main page and the way
// from it: play, options, quit, the privacy dialog's two pages and the consent toggle.
//
// First frame: it waits until the player data has loaded, then shows "v" and the build's
// version, opens the privacy dialog when the policy has not been seen, sets the consent toggle
// to the stored acceptance and runs its change once. The toggle stores the acceptance, switches
// the sign-in manager's node on only while it is on, and logs "Privacy policy toggle changed
// to " and the value. Its label, the consent sentence, links the two agreement pages
// (AgreementLinks; a page whose address is not set is named without a link).
//
// Privacy dialog: page 1 "Privacy Policy 1", "Next" → page 2; page 2 "Privacy Policy 2 Android",
// "Previous" → page 1, "Accept" (the decline button) stores the policy as seen, "Cancel" (the
// alternate button) stores it as not seen and quits, so it comes back at the next launch.
//
// Play (Level1OrMissionSelect): without the policy accepted, a dialog asks for it ("Accept"
// turns the toggle on, "Reject" stores the refusal and quits); with it, once the sign-in
// manager is active and initialised, "m_MissionSelect" when level 1 is completed, else
// "m_Level_What" (also without player data), through the scene manager (0.3 s / 0.1 s).
// Enter and the gamepad's button play too, while no dialog or options page is up.
//
// The layout is the template "UI_MainMenu" (RegisterTemplate): the page with the wordmark, the
// play, options and quit buttons, the consent box and sentence, the version, the language list
// and the age reminder's badge, on its own canvas. The scene gives it the dialog and the options
// page.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace rr {

class CanvasGroup;
class ModalWindowPanel;
class Text;
class Toggle;
class UI_OptionsMenu;

class UI_MainMenu : public Component {
 public:
  static constexpr const char* SCENE = "m_Menu";
  static constexpr const char* TEMPLATE = "UI_MainMenu";
  static constexpr const char* FIRST_LEVEL_SCENE = "m_Level_What";
  static constexpr const char* MAP_SCENE = "m_MissionSelect";
  static constexpr int FIRST_LEVEL = 1;       // once it is completed, play leads to the map
  static constexpr float FADE_IN = 0.3f;      // seconds, to the next scene
  static constexpr float FADE_OUT = 0.1f;     // seconds, back over it
  static constexpr const char* TOGGLE_LOG = "Privacy policy toggle changed to ";

  // Authored.
  bool hasLoggedIn = false;
  float timeSpent = 0;                    // seconds in the menu
  Ref<GameObject> mainMenu;               // the main page
  Ref<UI_OptionsMenu> optionsMenu;        // the options page
  Ref<Text> versionText;
  Ref<Text> logText;
  Ref<ModalWindowPanel> modalWindowPanel;
  Ref<Toggle> privacyPolicyToggle;
  Ref<Text> privacyPolicyLabel;           // the toggle's label: the consent sentence
  Ref<CanvasGroup> chinaRequirements;     // holds the toggle and its label
  Ref<GameObject> authManager;            // the sign-in manager's node; found on the first frame

  /// The play button.
  void Level1OrMissionSelect();
  /// Loads `sceneName` through the scene manager with the menu's fades.
  void StartGame(const std::string& sceneName);
  /// The options page on, the main page off.
  void LoadOptions();
  /// The main page back.
  void BackToMain();
  void QuitGame();
  void OpenLink(const std::string& url);
  void ShowPrivacyPage1();
  void ShowPrivacyPage2();
  /// What the consent toggle does with its new value.
  void OnPrivacyToggleChanged(bool on);
  /// The consent sentence in the current language, with its links.
  std::string ConsentSentence() const;

  /// The player data has loaded and the page is set up.
  bool ready() const { return _ready; }

  static void RegisterTemplate();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  Routine SetUp();
  void ShowConsentSentence();
  bool _ready = false;
  bool _optionsShown = false;
  int _localeListener = 0;
};

}  // namespace rr
