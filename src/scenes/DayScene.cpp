/*
 * Builds the shared driving scene under this name with career play off.
 */
#include "scenes/DayScene.h"

#include "scenes/DrivingScene.h"

namespace busline {

platform::SceneBuilder DayScene::Builder() {
  return DrivingScene::Builder({kName, false});
}

}  // namespace busline
