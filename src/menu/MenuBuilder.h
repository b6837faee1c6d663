// The screens of the menu scene on one canvas named "Main": the main panel, the modes with their
// locks, the day or night choice, the career level list, the settings, the coins offer, the exit
// confirmation and the two bars. Controls carry stable names ("Main/modesMenu/Career") so that
// tests and the autopilot press them as a player would.
#pragma once

#include <vector>

#include "menu/MainScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "uikit/UiKit.h"

namespace busline {

class Main;

class MenuBuilder {
 public:
  // A mode's card on the modes panel and what it shows.
  struct ModeCard {
    platform::Button* button = nullptr;
    platform::GameObject* lock = nullptr;
    platform::GameObject* effect = nullptr;
    platform::GameObject* badge = nullptr;
    platform::GameObject* marker = nullptr;
  };

  struct Menu {
    MainScene refs;  // what the menu's controller is wired with
    platform::GameObject* canvas = nullptr;
    // The main panel and the top bar.
    platform::Button* play = nullptr;
    platform::Button* settings = nullptr;
    platform::Button* exit = nullptr;
    platform::Button* moreGames = nullptr;
    platform::Button* rateUs = nullptr;
    platform::Button* privacy = nullptr;
    platform::Button* freeCoins = nullptr;
    // The modes, by mode number: career, open world, parking, free mode.
    ModeCard career;
    ModeCard openWorld;
    ModeCard parking;
    ModeCard freeMode;
    platform::Button* modesBack = nullptr;
    platform::Button* day = nullptr;
    platform::Button* night = nullptr;
    platform::Button* nightLock = nullptr;
    platform::Button* dayNightBack = nullptr;
    std::vector<platform::Button*> levels;
    platform::Button* levelsBack = nullptr;
    // The graphics presets, as GraphicsQuality::kPresets lists them.
    std::vector<platform::Button*> graphicsPresets;
    platform::Button* settingsDone = nullptr;
    platform::Button* watchCoins = nullptr;
    platform::Button* closeCoins = nullptr;
    platform::Button* nightVideo = nullptr;
    platform::Button* closeNight = nullptr;
    platform::Button* exitYes = nullptr;
    platform::Button* exitNo = nullptr;
  };

  // The canvas with its backdrop. The parts follow in three calls, in this order (the order they
  // are drawn in), so that a background load can show its progress between them. Every panel but
  // the main one is built hidden, as the menu expects them at its start.
  explicit MenuBuilder(platform::Scene& scene);
  // The main panel, the modes and the day or night choice.
  void BuildScreens();
  // The career list with `levels` level buttons.
  void BuildLevels(int levels);
  // The coins over the screens, then the panels that cover everything: settings, offers, bars.
  void BuildOverlays();

  const Menu& menu() const { return built; }

  // What each of the menu's buttons does on its controller.
  static void Wire(const Menu& menu, Main& controller);

 private:
  UiKit ui;
  Menu built;
};

}  // namespace busline
