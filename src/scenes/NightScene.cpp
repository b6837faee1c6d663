/*
 * Builds the night open world through DrivingScene, with career off and night on.
 */
#include "scenes/NightScene.h"

#include "scenes/DrivingScene.h"

namespace busline {

platform::SceneBuilder NightScene::Builder() {
  return DrivingScene::Builder({.name = kName, .career = false, .night = true});
}

}  // namespace busline
