// The screens of the menu scene on one canvas named "Main": the main panel, the modes with their
// locks, the day or night choice, the career level list, the settings, the coins offer, the exit
// confirmation and the two bars. Controls carry stable names ("Main/modesMenu/Career") so that
// tests and the autopilot press them as a player would.
#pragma once

#include <string>
#include <vector>

#include "menu/ControlsPage.h"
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
    platform::GameObject* lock = nullptr;  // a button: tapped, it says what unlocks the mode
    platform::GameObject* effect = nullptr;
    platform::GameObject* badge = nullptr;
    platform::GameObject* marker = nullptr;
  };

  struct Menu {
    MainScene refs;  // what the menu's controller is wired with
    platform::GameObject* canvas = nullptr;
    ControlsPage* controlsPage = nullptr;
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

  // What each of the menu's buttons does on its controller, each named by its path.
  static void Wire(const Menu& menu, Main& controller);

 private:
  UiKit ui;
  Menu built;
};

}  // namespace busline
