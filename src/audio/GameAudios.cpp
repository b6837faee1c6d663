/*
 * Each Awake overwrites the shared reference, so the latest component wins.
 */
#include "audio/GameAudios.h"

namespace busline {

void GameAudios::Awake() {
  Instance = this;
}

}  // namespace busline
