// UI_Notices: short messages to the player over whatever scene is showing ("The game could not
// be saved." with the file and the system's reason), on one object kept across scene switches,
// so that a notice raised while a scene ends is read in the next one. It is the World's
// PlayerNotices (progress/DataManagerHooks.h).
//
// A notice shows at the top of the screen on a dark band for `showSeconds` of real time (a
// frozen, lost fight still counts them down), then fades out over `fadeSeconds`. Later notices
// stack below the earlier ones, at most `maxNotices` (the oldest makes way); a text already
// showing is not shown a second time. Nothing here takes a click.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/SingleInstance.h"
#include "progress/DataManagerHooks.h"

namespace rr {

class GameObject;
class Text;
class World;

class UI_Notices : public SingleInstance<UI_Notices>, public PlayerNotices {
 public:
  static constexpr const char* TEMPLATE = "UI_Notices";
  /// Above the scene switch's fade (1000), below the designer's level error (2000).
  static constexpr int SORTING_ORDER = 1500;

  // Authored.
  float showSeconds = 8.0f;   // seconds (real time) a notice stays at full strength
  float fadeSeconds = 0.5f;   // seconds (real time) of its fade-out
  float fontSize = 20.0f;     // canvas units
  float margin = 16.0f;       // canvas units from the screen's top and sides, and between notices
  float padding = 10.0f;      // canvas units between a band's edge and its text
  float height = 92.0f;       // canvas units of one notice's band (its text wraps inside)
  float bandAlpha = 0.85f;    // opacity of the band behind the text
  int maxNotices = 3;         // shown at once

  void OnCreate() override;
  void ShowNotice(const std::string& text) override;
  /// The texts showing now, oldest first.
  std::vector<std::string> texts() const;

  /// Registers "UI_Notices": the kept-alive object with its canvas.
  static void RegisterTemplate();
  /// The notices of `world` (made from the template the first time).
  static void AddTo(World& world);

 private:
  struct Notice {
    Ref<GameObject> band;
    Ref<Text> text;
  };
  void Remove(GameObject* band);
  void Layout();

  std::vector<Notice> _notices;
};

}  // namespace rr
