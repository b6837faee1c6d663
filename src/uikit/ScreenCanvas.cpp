/*
 * Puts an event system and a canvas into the scene, gives the canvas its keyboard focus and, if
 * asked, the backdrop, then returns it for the caller to fill.
 */
#include "uikit/ScreenCanvas.h"

#include "platform/ui/ButtonNavigator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "uikit/Backdrop.h"

namespace busline {

platform::GameObject& ScreenCanvas::Build(platform::Scene& scene, UiKit& ui, std::string name,
                                          bool backdrop) {
  scene.CreateObject("EventSystem")->AddComponent<platform::EventSystem>();
  platform::GameObject& canvas = *scene.CreateObject(std::move(name));
  // Halfway between the width and the height, so that a narrow window keeps large text.
  canvas.AddComponent<platform::Canvas>()->matchWidthOrHeight = 0.5f;
  AddKeyboardFocus(canvas);
  if (backdrop) {
    // Built before the canvas is handed back, so the controls the caller adds come later and lie
    // over it.
    Backdrop::Build(ui, canvas);
  }
  return canvas;
}

void ScreenCanvas::AddKeyboardFocus(platform::GameObject& canvas, platform::GameObject* ownKeys) {
  auto* navigator = canvas.AddComponent<platform::ButtonNavigator>();
  navigator->frameColor = Look::kGold;
  navigator->ownKeys = ownKeys;
}

}  // namespace busline
