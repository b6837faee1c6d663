/*
 * Builds the shared driving scene under this name with career play on.
 */
#include "scenes/CareerDayScene.h"

#include "scenes/DrivingScene.h"

namespace busline {

platform::SceneBuilder CareerDayScene::Builder() {
  return DrivingScene::Builder({kName, true});
}

}  // namespace busline
