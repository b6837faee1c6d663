#include "platform/ui/ButtonNavigator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

namespace {

// Sideways distance counts double, so the focus keeps to a row or a column.
constexpr float kSidewaysWeight = 2.0f;

glm::vec2 WorldCentre(const GameObject& object) {
  return RectTransform::Of(const_cast<GameObject&>(object)).worldRect().center();
}

// Whether a tap at the centre of the view lands inside it, whatever it hits there.
bool ViewReachable(const ScrollRect& view) {
  const Graphic* hit =
      GraphicRaycaster::Raycast(Canvas::WorldToScreen(WorldCentre(view.gameObject())));
  return hit && hit->transform().IsChildOf(view.transform());
}

bool Reachable(const Button& button) {
  if (button.Pressable()) {
    return true;
  }
  const auto* view = button.gameObject().GetComponentInParent<ScrollRect>();
  return button.interactable && button.isActiveAndEnabled() && view && view->isActiveAndEnabled() &&
         ViewReachable(*view);
}

void Collect(const GameObject& object, std::vector<Button*>& found) {
  if (!object.activeInHierarchy()) {
    return;
  }
  if (auto* button = object.GetComponent<Button>(); button && Reachable(*button)) {
    found.push_back(button);
  }
  for (const Transform* child : object.transform().Children()) {
    Collect(child->gameObject(), found);
  }
}

float Area(const Button& button) {
  const Rect rect = RectTransform::Of(button.gameObject()).worldRect();
  return rect.width() * rect.height();
}

// One edge of the focus frame along the side `side` of its parent (x: -1 left, 1 right; y: -1
// bottom, 1 top).
void Edge(Scene& scene, GameObject& frame, glm::vec2 side, float width, glm::vec4 color) {
  GameObject* edge = scene.CreateObject("Edge", &frame.transform());
  RectTransform& rect = RectTransform::Of(*edge);
  const glm::vec2 low = glm::clamp(side, 0.0f, 1.0f);
  const glm::vec2 high = glm::clamp(side + 1.0f, 0.0f, 1.0f);
  rect.anchorMin = {side.x == 0.0f ? 0.0f : low.x, side.y == 0.0f ? 0.0f : low.y};
  rect.anchorMax = {side.x == 0.0f ? 1.0f : high.x, side.y == 0.0f ? 1.0f : high.y};
  rect.pivot = glm::vec2(0.5f) + side * 0.5f;  // the edge lies inside the frame
  rect.sizeDelta = {side.x == 0.0f ? 0.0f : width, side.y == 0.0f ? 0.0f : width};
  rect.anchoredPosition = glm::vec2(0.0f);
  auto* image = edge->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
}

}  // namespace

std::vector<Button*> ButtonNavigator::Reachable() {
  Canvas::UpdateShownLayouts();
  std::vector<Button*> found;
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    Collect(canvas->gameObject(), found);
  }
  return found;
}

void ButtonNavigator::Update() {
  if (Input::GetMouseButtonDown() || Input::touchCount() > 0) {
    active = false;
    Unfocus();
    return;
  }
  const glm::vec2 direction = HeldDirection();
  const bool submit = SubmitPressed();
  const bool moves = DirectionRepeats(direction);
  if (!active && !moves && !submit) {
    return;
  }
  const std::vector<Button*> reachable = Reachable();
  Button* current = focus.Get();
  const bool focusHolds =
      current && std::find(reachable.begin(), reachable.end(), current) != reachable.end();
  if (!active || !focusHolds) {
    // The first key only shows where the focus is; a new panel's buttons take it over.
    active = true;
    Focus(Default(reachable));
    return;
  }
  if (moves) {
    if (Button* next = Towards(direction, reachable)) {
      Focus(next);
    }
  } else if (submit) {
    Button::Press(current->path());
  }
}

void ButtonNavigator::OnDisable() {
  Unfocus();
  active = false;
}

glm::vec2 ButtonNavigator::HeldDirection() {
  const auto held = [](KeyCode key, KeyCode pad) {
    return Input::GetKey(key) || Input::GetKey(pad);
  };
  glm::vec2 direction(0.0f);
  direction.x += held(KeyCode::RightArrow, KeyCode::GamepadDpadRight) ? 1.0f : 0.0f;
  direction.x -= held(KeyCode::LeftArrow, KeyCode::GamepadDpadLeft) ? 1.0f : 0.0f;
  direction.y += held(KeyCode::UpArrow, KeyCode::GamepadDpadUp) ? 1.0f : 0.0f;
  direction.y -= held(KeyCode::DownArrow, KeyCode::GamepadDpadDown) ? 1.0f : 0.0f;
  if (direction == glm::vec2(0.0f)) {
    // The stick's y points down, as SDL reports it.
    const glm::vec2 stick(Input::GetGamepadAxis(GamepadAxis::LeftX),
                          -Input::GetGamepadAxis(GamepadAxis::LeftY));
    if (glm::length(stick) >= kStickThreshold) {
      direction = stick;
    }
  }
  if (direction == glm::vec2(0.0f)) {
    return direction;
  }
  return std::abs(direction.x) >= std::abs(direction.y)
             ? glm::vec2(std::copysign(1.0f, direction.x), 0.0f)
             : glm::vec2(0.0f, std::copysign(1.0f, direction.y));
}

bool ButtonNavigator::SubmitPressed() {
  return Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space) ||
         Input::GetKeyDown(KeyCode::GamepadSouth);
}

bool ButtonNavigator::DirectionRepeats(glm::vec2 direction) {
  if (direction == glm::vec2(0.0f)) {
    heldDirection = direction;
    return false;
  }
  if (direction != heldDirection) {
    heldDirection = direction;
    repeatIn = kRepeatDelay;
    return true;
  }
  repeatIn -= Time::unscaledDeltaTime();
  if (repeatIn > 0.0f) {
    return false;
  }
  repeatIn += kRepeatInterval;
  return true;
}

Button* ButtonNavigator::Default(const std::vector<Button*>& reachable) {
  const glm::vec2 screenCentre = Canvas::screenSize() * 0.5f;
  Button* best = nullptr;
  float bestArea = 0.0f;
  float bestDistance = 0.0f;
  for (Button* button : reachable) {
    const float area = Area(*button);
    const float distance = glm::distance(WorldCentre(button->gameObject()), screenCentre);
    // Sizes within a few percent count as equal: rounding must not pick among alike cards.
    const bool larger = area > bestArea * 1.05f;
    const bool alike = area >= bestArea * 0.95f;
    if (!best || larger || (alike && distance < bestDistance)) {
      best = button;
      bestArea = std::max(area, bestArea);
      bestDistance = distance;
    }
  }
  return best;
}

Button* ButtonNavigator::Towards(glm::vec2 direction, const std::vector<Button*>& reachable) const {
  const glm::vec2 from = WorldCentre(focus->gameObject());
  Button* best = nullptr;
  float bestScore = 0.0f;
  for (Button* button : reachable) {
    const glm::vec2 offset = WorldCentre(button->gameObject()) - from;
    const float along = glm::dot(offset, direction);
    if (button == focus.Get() || along <= 1.0f) {
      continue;
    }
    const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
    const float score = along + kSidewaysWeight * sideways;
    if (!best || score < bestScore) {
      best = button;
      bestScore = score;
    }
  }
  return best;
}

void ButtonNavigator::Focus(Button* button) {
  if (button == focus.Get() && frame) {
    return;
  }
  Unfocus();
  focus = button;
  if (!button) {
    return;
  }
  if (auto* view = button->gameObject().GetComponentInParent<ScrollRect>()) {
    view->ScrollIntoView(RectTransform::Of(button->gameObject()), frameWidth * 4.0f);
  }
  Frame();
}

void ButtonNavigator::Unfocus() {
  if (frame) {
    Object::Destroy(frame.Get());
  }
  frame = {};
  focus = {};
}

GameObject& ButtonNavigator::Frame() {
  GameObject& button = focus->gameObject();
  GameObject* made = button.scene().CreateObject("FocusFrame", &button.transform());
  RectTransform& rect = RectTransform::Of(*made);
  rect.anchorMin = glm::vec2(0.0f);
  rect.anchorMax = glm::vec2(1.0f);
  rect.sizeDelta = glm::vec2(frameWidth * 4.0f);  // a gap of one width around the button
  rect.anchoredPosition = glm::vec2(0.0f);
  for (const glm::vec2 side :
       {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)}) {
    Edge(button.scene(), *made, side, frameWidth, frameColor);
  }
  frame = made;
  return *made;
}

}  // namespace platform
