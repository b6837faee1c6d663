/*
 * Reads a bus's ownership from the store whenever it is enabled, first storing the designer's
 * state if there is none, and Unlock writes ownership back.
 */
#include "garage/VehicleLockingDetail.h"

#include "platform/storage/PlayerPrefs.h"

namespace busline {

using platform::PlayerPrefs;

void VehicleLockingDetail::OnEnable() {
  const bool stored = PlayerPrefs::HasKey(vehName);
  status = PlayerPrefs::GetString(vehName);
  if (!stored) {
    PlayerPrefs::SetString(vehName, unlock ? "true" : "false");
  }
  // Text other than these two words leaves `unlock` as it was.
  if (status == "true") {
    unlock = true;
  } else if (status == "false") {
    unlock = false;
  }
}

void VehicleLockingDetail::Unlock() {
  PlayerPrefs::SetString(vehName, "true");
  unlock = true;
}

}  // namespace busline
