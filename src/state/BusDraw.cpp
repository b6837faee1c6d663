#include "state/BusDraw.h"

#include "platform/core/Random.h"

namespace busline {

// Drawing from the others, rather than drawing again until a draw differs, ends even where
// there is no other bus.
int BusDraw::OtherThan(int buses, int excluded) {
  const bool excludedInRange = excluded >= 0 && excluded < buses;
  const int choices = excludedInRange ? buses - 1 : buses;
  if (choices < 1) {
    return -1;
  }
  const int drawn = platform::Random::Range(0, choices);
  return excludedInRange && drawn >= excluded ? drawn + 1 : drawn;
}

}  // namespace busline
