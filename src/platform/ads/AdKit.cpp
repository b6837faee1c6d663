/*
 * Keeps one program-wide pointer to the current kit, which must be installed before Get.
 */
#include "platform/ads/AdKit.h"

#include <cassert>

namespace platform {

void AdKit::Install(AdKit* kit) {
  installed = kit;
}

AdKit& AdKit::Get() {
  assert(installed &&
         "AdKit::Get: no advertising kit installed (the app or the test installs one)");
  return *installed;
}

}  // namespace platform
