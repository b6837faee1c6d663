// The scene references of the menu's controller: the menu's recipe (or a test's fixture) fills
// one of these and hands it over with `Main::Wire`. The level arrays run in parallel, one entry
// per level button; an empty reference is a part the scene does without.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace busline {

struct MainScene {
  platform::Ref<platform::GameObject> mainMenu;
  platform::Ref<platform::GameObject> modesMenu;
  platform::Ref<platform::GameObject> dayNightPanel;
  platform::Ref<platform::GameObject> careerModeLevels;
  platform::Ref<platform::ScrollRect> cM_ScrollerRect;
  platform::Ref<platform::RectTransform> cM_LevelContainer;
  std::vector<platform::Ref<platform::GameObject>> currentModeSprites;  // by mode number
  std::vector<platform::Ref<platform::GameObject>> careerLevels;
  std::vector<platform::Ref<platform::GameObject>> careerLevelsSelectedBG;
  std::vector<platform::Ref<platform::GameObject>> careerLevelsLockedBG;
  std::vector<platform::Ref<platform::Text>> careerLevelsStatus;
  std::vector<platform::Ref<platform::Image>> careerLevelSelected;
  platform::Ref<platform::Text> currency;
  platform::Ref<platform::GameObject> settings;
  platform::Ref<platform::GameObject> controls;  // the settings' controls page
  platform::Ref<platform::Button> sound;
  platform::Ref<platform::Button> music;
  platform::Ref<platform::Button> vibration;
  platform::SpritePtr sprOn;
  platform::SpritePtr sprOff;
  // The mark under each graphics preset's button, as GraphicsQuality::kPresets lists them.
  std::vector<platform::Ref<platform::GameObject>> graphicsChosen;
  // The mark under each language's button: the desktop's first, then Languages::Playable().
  std::vector<platform::Ref<platform::GameObject>> languageChosen;
  platform::Ref<platform::GameObject> loading;
  platform::Ref<platform::Image> loadingBar;
  platform::Ref<platform::Text> loadingPer;
  platform::Ref<platform::GameObject> loadingAdPanel;
  platform::Ref<platform::Image> loadingAdSlider;
  platform::Ref<platform::Text> loadingAdPer;
  platform::Ref<platform::GameObject> exitPanel;
  platform::Ref<platform::GameObject> WatchVideoPanel;
  platform::Ref<platform::GameObject> nightModeUnlockPanel;
  platform::Ref<platform::GameObject> nightModeLockBtn;
  platform::Ref<platform::Text> unlockVideoCount;
  platform::Ref<platform::GameObject> parkingLockPanel;
  platform::Ref<platform::GameObject> parkingUnlockParticle;
  platform::Ref<platform::GameObject> parkingNewIcon;
  platform::Ref<platform::GameObject> openWorldLockPanel;
  platform::Ref<platform::GameObject> openWorldUnlockParticle;
  platform::Ref<platform::GameObject> openWorldNewIcon;
  platform::Ref<platform::GameObject> freeModeLockPanel;
  platform::Ref<platform::GameObject> freeModeUnlockParticle;
  platform::Ref<platform::GameObject> freeModeNewIcon;
  std::string RateUs;
  std::string MoreGamesLink;
};

}  // namespace busline
