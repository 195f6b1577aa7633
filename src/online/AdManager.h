// AdManager: the game's one way to rewarded videos (revive, module rentals, map-section
// unlocks). One instance lives for the whole run (SingleInstance, kept across scene
// switches); components reach it with Find<AdManager>().
//
// On its first frame it makes the edition's provider (the desktop provider, unless one was
// given before) and waits until the provider reports initialized or failed: failed logs
// "Ad provider failed to initialize." and sets HasFailed, otherwise Initialized is set.
// Requests still go to the provider after a failed start-up.
//
// LoadAndShowRewardVideo is a routine the caller starts (it then belongs to the caller and
// stops with it). Whatever the provider does, `onVideoAdComplete` runs at most once and only
// when the video was watched, `onVideoAdFailed` at most once and only when it was not, and
// never both; without a provider the request fails at once.
#pragma once

#include <memory>
#include <string>

#include "online/IAdProvider.h"
#include "platform/core/SingleInstance.h"

namespace rr {

class AdManager : public SingleInstance<AdManager> {
 public:
  using Action = IAdProvider::Action;

  // Placements of the game's rewarded videos.
  static constexpr const char* REVIVE_PLACEMENT = "146";          // revive after a loss
  static constexpr const char* RENT_PLACEMENT = "146";            // renting a module
  static constexpr const char* SWAP_RENTAL_PLACEMENT = "147";     // renting while another rental runs
  static constexpr const char* UNLOCK_SECTION_PLACEMENT = "148";  // unlocking a map section

  /// The platform behind the videos; made on the first frame when none was given.
  std::unique_ptr<IAdProvider> adProvider;

  bool Initialized() const { return _initialized; }
  bool HasFailed() const { return _hasFailed; }

  /// Shows a rewarded video for a placement; see the banner for what runs when.
  Routine LoadAndShowRewardVideo(std::string placementId, Action onVideoAdComplete, Action onVideoAdFailed = nullptr);

  /// Makes the kept-alive manager of this World, unless one exists.
  static void AddTo(World& world);

  void OnCreate() override;
  void OnStart() override;

 private:
  Routine StartProvider();

  bool _initialized = false;
  bool _hasFailed = false;
};

}  // namespace rr
