// The scene references of the garage's controller: the garage's recipe (or a test's fixture)
// fills one of these and hands it over with `Garage::Wire`. The bus arrays run in parallel, one
// entry per bus in showroom order; an empty reference is a part the scene does without.
#pragma once

#include <string>
#include <vector>

#include "garage/DragRotateObject.h"
#include "garage/UIDrage.h"
#include "garage/UpgradeSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace busline {

struct GarageScene {
  std::vector<platform::Ref<platform::GameObject>> gameVehicle;
  platform::Ref<platform::Transform> vehicleStartPos;
  platform::Ref<platform::GameObject> next;
  platform::Ref<platform::GameObject> prev;
  platform::Ref<platform::Button> play;
  platform::Ref<platform::Text> priceText;
  platform::Ref<platform::GameObject> unlockPanelForVideos;
  platform::Ref<platform::Text> unlockVideoCountText;
  platform::Ref<platform::Text> currency;
  platform::Ref<platform::GameObject> watchVideoPanel;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::Image> loadingBar;
  platform::Ref<platform::Text> loadingPer;
  UpgradeSystem upgradeSystem;
  platform::Ref<UIDrage> uIDrage;
  std::vector<platform::Ref<DragRotateObject>> targetObject;
  platform::Ref<platform::AudioSource> hornSound;
  platform::Ref<platform::Text> busName;  // shows busTitles of the bus shown
  std::vector<std::string> busTitles;

  // The upgrade panel.
  platform::Ref<platform::Image> speedFill, breakFill, gripFill, handleFill, durabiltyFill;
  platform::Ref<platform::Image> speedNextFill, breakNextFill, gripNextFill, handleNextFill,
      durabiltyNextFill;
  platform::Ref<platform::Text> speedUpgradeText, brakeUpgradeText, gripUpgradeText,
      handlingUpgradeText;
  platform::Ref<platform::Text> speedUpgradePrice, brakeUpgradePrice, gripUpgradePrice,
      handlingUpgradePrice;
  platform::Ref<platform::Button> speedUpgradeButton, brakeUpgradeButton, gripUpgradeButton,
      handlingUpgradeButton;
};

}  // namespace busline
