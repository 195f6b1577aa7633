// Start-up's switch for usage reporting. Our engine gathers no analytics, device statistics or
// performance reports, so there is nothing to switch off; the call is kept so that start-up
// reads the same on every platform.
#pragma once

namespace rr::Utilities {

/// Switches off the engine's usage reporting: nothing to do here.
inline void DisableAnalytics() {}

}  // namespace rr::Utilities
