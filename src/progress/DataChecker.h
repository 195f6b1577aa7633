// DataChecker: a debugging component. On its first frame it logs the number of the equipped
// movement module as the data manager reports it; it changes nothing.
#pragma once

#include "platform/core/Component.h"

namespace rr {

class DataChecker : public Component {
 public:
  void OnStart() override;
};

}  // namespace rr
