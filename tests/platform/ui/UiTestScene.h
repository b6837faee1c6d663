// A small UI built in a test: a canvas at a known screen size and helpers to place rectangles,
// images and buttons on it, and to move the pointer.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::uitest {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 anchoredPosition{0.0f};
};

inline constexpr float kFrame = 1.0f / 60.0f;

inline Placement Stretched() {
  return {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}};
}

inline Placement Centred(glm::vec2 size, glm::vec2 offset = glm::vec2(0.0f)) {
  return {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, offset};
}

// The screen size is shared by every canvas; each test starts from the headless default.
class UiTestScene {
 public:
  explicit UiTestScene(glm::vec2 screen = {1280.0f, 720.0f}) { Canvas::SetScreenSize(screen); }
  ~UiTestScene() { Canvas::SetScreenSize({1280.0f, 720.0f}); }

  GameObject* AddCanvas(std::string name, int sortingOrder = 0) {
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
  }

  static RectTransform* Place(GameObject* parent, std::string name, const Placement& placement) {
    GameObject* object = GameObject::Create(std::move(name), &parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchorMin(placement.anchorMin);
    rect->SetAnchorMax(placement.anchorMax);
    rect->SetPivot(placement.pivot);
    rect->SetSizeDelta(placement.sizeDelta);
    rect->SetAnchoredPosition(placement.anchoredPosition);
    return rect;
  }

  static Image* AddImage(GameObject* parent, std::string name, const Placement& placement) {
    return Place(parent, std::move(name), placement)->gameObject().AddComponent<Image>();
  }

  // A button drawn by an image, counting its clicks into `clicks` (kept by the test).
  static Button* AddButton(GameObject* parent, std::string name, const Placement& placement,
                           int& clicks) {
    Image* image = AddImage(parent, std::move(name), placement);
    auto* button = image->gameObject().AddComponent<Button>();
    button->onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  void AddEventSystem() { GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  // Screen pixels, origin top-left.
  void PointerDown(glm::vec2 at) { Pointer(at, true); }
  void PointerMove(glm::vec2 to) { Pointer(to, Input::GetMouseButton()); }
  void PointerUp(glm::vec2 at) { Pointer(at, false); }
  void Tap(glm::vec2 at) {
    PointerDown(at);
    PointerUp(at);
  }

 private:
  void Pointer(glm::vec2 at, bool down) {
    Input::SetPointer(at, down);
    Engine::Current().Step(kFrame);
  }
};

}  // namespace platform::uitest
