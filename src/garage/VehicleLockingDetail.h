// On each showroom bus: its price and whether the player owns it, kept in the store under the
// bus's own name ("true" or "false"), written with the designer's state the first time.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace busline {

class VehicleLockingDetail : public platform::Component {
 public:
  std::string vehName;  // the stored key; the bus's name in the bus file
  int vehPrice = 0;
  bool unlock = false;  // owned; the designer's value stands until something is stored
  std::string status;   // the stored text last read

  // Owned from now on, for good.
  void Unlock();

 protected:
  void OnEnable() override;
};

}  // namespace busline
