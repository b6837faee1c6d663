// Builds the game's UI into a scene in one look: objects placed in their parent's rectangle,
// full-screen shades, titled panels, pictures, pads, bars, labels, buttons, toasts and loading
// screens. Every scene's builder uses it, so that the menus, the garage and the driving HUD
// read alike. Names given here become the path a test or the autopilot presses.
#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "uikit/Look.h"
#include "uikit/Placement.h"

namespace busline {

class UiKit {
 public:
  // The scene belongs to the build that makes the kit, and outlives it.
  explicit UiKit(platform::Scene& target) : scene(target) {}

  // What a scene shows when it cannot be built: on a canvas of its own name, the reason, and
  // nothing to play.
  static void Notice(platform::Scene& scene, std::string canvasName, std::string message);

  platform::GameObject* Object(platform::GameObject& parent, std::string name,
                               const Placement& placement, bool active = true);

  // A hidden panel covering the screen in `shade`.
  platform::GameObject* Screen(platform::GameObject& parent, std::string name, glm::vec4 shade);

  // A hidden panel shading the screen, with a titled card behind its controls. The controls
  // stay children of the panel, so their paths do not change with the look.
  platform::GameObject* Panel(platform::GameObject& parent, std::string name, glm::vec2 cardSize,
                              std::string title);

  // Decoration: never takes the pointer from the control it belongs to.
  platform::Image* Picture(platform::GameObject& parent, std::string name,
                           const Placement& placement, platform::SpritePtr sprite, glm::vec4 color);

  // A control the player presses or holds: it takes the pointer.
  platform::Image* Pad(platform::GameObject& parent, std::string name, const Placement& placement,
                       platform::SpritePtr sprite);

  // A filled bar, empty at first, on a darker track.
  platform::Image* Bar(platform::GameObject& parent, std::string name, const Placement& placement,
                       glm::vec4 color);

  platform::Text* Label(platform::GameObject& parent, std::string name, const Placement& placement,
                        std::string text, int fontSize = Look::kBodySize,
                        platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter);

  // A button with a caption that shrinks to fit.
  platform::Button* Control(platform::GameObject& parent, std::string name,
                            const Placement& placement, std::string caption, glm::vec4 color,
                            platform::SpritePtr sprite = Look::kRounded, bool active = true);

  // A large button without a caption, for a card that lays out its own pictures and labels.
  platform::Button* Tile(platform::GameObject& parent, std::string name, const Placement& placement,
                         glm::vec4 color, bool active = true);

  // A dark rounded strip behind a figure and its icon.
  platform::GameObject& Chip(platform::GameObject& parent, std::string name,
                             const Placement& placement);
  // A gold coin at the left end of a chip.
  void CoinIcon(platform::GameObject& chip);
  // Coins that burst out of `placement`'s centre each time `parent` is shown (a pay panel).
  void PayBurst(platform::GameObject& parent, const Placement& placement);

  // A hidden message strip at the top of the screen.
  platform::GameObject* Toast(platform::GameObject& parent, std::string name, std::string message,
                              glm::vec4 color);

  // A hidden panel with a message and two buttons side by side, "Yes" and "No", No its way back
  // (a screen's wiring table finds them by those names).
  platform::GameObject& Offer(platform::GameObject& parent, std::string name, std::string title,
                              std::string message, std::string yesCaption, glm::vec4 yesColor,
                              std::string noCaption);

  // The coin balance at the top right: a chip with the coin and the figure, which it returns.
  platform::Text* CoinBalance(platform::GameObject& bar);

  // A captioned bar low on a loading screen.
  platform::Image* LoadingBar(platform::GameObject& panel, std::string caption);

 private:
  // A button on its own image, with nothing on it.
  platform::Button* Plain(platform::GameObject& parent, std::string name,
                          const Placement& placement, glm::vec4 color, platform::SpritePtr sprite,
                          bool active);

  platform::Scene& scene;
};

}  // namespace busline
