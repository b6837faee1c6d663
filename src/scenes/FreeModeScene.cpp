/*
 * Hands out the shared town's builder with career off and night at its default.
 */
#include "scenes/FreeModeScene.h"

#include "scenes/DrivingScene.h"

namespace busline {

platform::SceneBuilder FreeModeScene::Builder() {
  return DrivingScene::Builder({kName, false});
}

}  // namespace busline
