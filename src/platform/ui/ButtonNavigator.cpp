/*
 * Moves a focus among the buttons by key and presses the focused one through Button::Press, so a
 * key does what a tap at the button's centre does. Each Update answers one thing at most, in a
 * fixed order: the pointer, the way back, a focus that has to be placed anew, a move, a press. The
 * buttons to choose from are collected afresh from the active canvases after a layout, so the
 * focus follows panels as they open and close. Focus and Unfocus change the focused button and its
 * frame together, and `keysTakenBy` silences all navigators at once.
 */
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

// Of() wants a mutable object, so the const is cast away; only the centre is read here.
glm::vec2 WorldCentre(const GameObject& object) {
  return RectTransform::Of(const_cast<GameObject&>(object)).worldRect().center();
}

// Whether a tap at the centre of the view lands inside it, whatever it hits there.
bool ViewReachable(const ScrollRect& view) {
  // Any graphic under the view will do, not just a button. A panel drawn over the view is hit in
  // its place and makes this false.
  const Graphic* hit =
      GraphicRaycaster::Raycast(Canvas::WorldToScreen(WorldCentre(view.gameObject())));
  return hit && hit->transform().IsChildOf(view.transform());
}

// A button scrolled out of its view fails Pressable(), so the view is tested in its stead; Focus
// then scrolls the button in. A greyed-out or disabled button is refused either way.
bool CanTakeFocus(const Button& button) {
  if (button.Pressable()) {
    return true;
  }
  const auto* view = button.gameObject().GetComponentInParent<ScrollRect>();
  return button.interactable && button.isActiveAndEnabled() && view && view->isActiveAndEnabled() &&
         ViewReachable(*view);
}

// The buttons under `object` that can take the focus, those under `skipped` left out.
void Collect(const GameObject& object, const GameObject* skipped, std::vector<Button*>& found) {
  if (!object.activeInHierarchy() || &object == skipped) {
    return;
  }
  if (auto* button = object.GetComponent<Button>(); button && CanTakeFocus(*button)) {
    found.push_back(button);
  }
  for (const Transform* child : object.transform().Children()) {
    Collect(child->gameObject(), skipped, found);
  }
}

std::vector<Button*> CollectAll(const GameObject* skipped) {
  // CanTakeFocus casts rays against the last layout, so the layout must be current before the
  // walk.
  Canvas::UpdateShownLayouts();
  std::vector<Button*> found;
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    Collect(canvas->gameObject(), skipped, found);
  }
  return found;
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
  // The left side (-1, 0) gives x anchors 0 and 0, y anchors 0 and 1 and pivot (0, 0.5): a strip
  // `width` thick, as tall as the frame, against its left border. The right side gives x anchors 1
  // and 1 and pivot x 1.
  const glm::vec2 low = glm::clamp(side, 0.0f, 1.0f);
  const glm::vec2 high = glm::clamp(side + 1.0f, 0.0f, 1.0f);
  rect.SetAnchorMin({side.x == 0.0f ? 0.0f : low.x, side.y == 0.0f ? 0.0f : low.y});
  rect.SetAnchorMax({side.x == 0.0f ? 1.0f : high.x, side.y == 0.0f ? 1.0f : high.y});
  rect.SetPivot(glm::vec2(0.5f) + side * 0.5f);  // the edge lies inside the frame
  rect.SetSizeDelta({side.x == 0.0f ? 0.0f : width, side.y == 0.0f ? 0.0f : width});
  rect.SetAnchoredPosition(glm::vec2(0.0f));
  auto* image = edge->AddComponent<Image>();
  image->color = color;
  // The frame is drawn on top of the button, so it must not take the pointer from it.
  image->raycastTarget = false;
}

}  // namespace

std::vector<Button*> ButtonNavigator::Reachable() {
  return CollectAll(nullptr);
}

std::vector<Button*> ButtonNavigator::Candidates() const {
  return CollectAll(ownKeys.Get());
}

// Puts the tests of Candidates() to a single button, which spares a walk through all canvases
// while the focus stays valid.
bool ButtonNavigator::Holds(const Button* button) const {
  if (!button || !button->gameObject().activeInHierarchy()) {
    return false;
  }
  Canvas::UpdateShownLayouts();
  const GameObject* own = ownKeys.Get();
  return CanTakeFocus(*button) && !(own && button->transform().IsChildOf(own->transform()));
}

void ButtonNavigator::Update() {
  // Returns before the pointer is looked at, so a click does not hide the frame either while
  // another component waits for a key.
  if (keysTakenBy) {
    return;
  }
  if (Input::GetMouseButtonDown() || Input::touchCount() > 0) {
    pointerInUse = true;
    Unfocus();
    return;
  }
  const bool cancel = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::GamepadEast);
  // Comes before the pointer test below, so the way back works while the frame is hidden. The keys
  // are used up only if a button was pressed; otherwise the press is left for others to read.
  if (cancel && Cancel(Candidates())) {
    TakePress({KeyCode::Escape, KeyCode::GamepadEast});
    return;
  }
  const std::initializer_list<KeyCode> submitKeys = {KeyCode::Return, KeyCode::Space,
                                                     KeyCode::GamepadSouth};
  const bool submit = std::any_of(submitKeys.begin(), submitKeys.end(), Input::GetKeyDown);
  // Called before the early returns below because it also keeps the held direction and the repeat
  // timer up to date.
  const bool moves = DirectionRepeats(HeldDirection(), DirectionPressed());
  if (pointerInUse && !moves && !submit) {
    return;
  }
  Button* current = focus.Get();
  if (pointerInUse || !Holds(current)) {
    // A key after the pointer only shows where the focus is; a new panel takes it over at once.
    Focus(Default(Candidates()));
    // The key that brings the frame back is used up, so Return does not also press a button the
    // player could not see was focused. With nothing to focus, the pointer stays in charge.
    if (pointerInUse && focus) {
      pointerInUse = false;
      TakePress(submitKeys);
    }
    return;
  }
  if (moves) {
    if (Button* next = Towards(HeldDirection(), Candidates())) {
      Focus(next);
    }
  } else if (submit) {
    // Used up before the press, so whatever the click runs no longer finds these keys down.
    TakePress(submitKeys);
    Button::Press(current->path());
  }
}

void ButtonNavigator::OnDisable() {
  Unfocus();
  // The frame then shows at once when the navigator is enabled again.
  pointerInUse = false;
}

void ButtonNavigator::TakePress(std::initializer_list<KeyCode> keys) {
  for (const KeyCode key : keys) {
    Input::UseKeyDown(key);
  }
}

glm::vec2 ButtonNavigator::HeldDirection() {
  // A tap shorter than a frame (the menu draws few while left alone) is down but not held.
  const auto down = [](KeyCode key) { return Input::GetKey(key) || Input::GetKeyDown(key); };
  const auto held = [&down](KeyCode key, KeyCode pad) { return down(key) || down(pad); };
  // Opposite keys held together cancel out, and the stick is asked as if neither were down.
  glm::vec2 direction(0.0f);
  direction.x += held(KeyCode::RightArrow, KeyCode::GamepadDpadRight) ? 1.0f : 0.0f;
  direction.x -= held(KeyCode::LeftArrow, KeyCode::GamepadDpadLeft) ? 1.0f : 0.0f;
  direction.y += held(KeyCode::UpArrow, KeyCode::GamepadDpadUp) ? 1.0f : 0.0f;
  direction.y -= held(KeyCode::DownArrow, KeyCode::GamepadDpadDown) ? 1.0f : 0.0f;
  if (direction == glm::vec2(0.0f)) {
    // The stick's y points down, as SDL reports it.
    const glm::vec2 stick(Input::GetGamepadAxis(GamepadAxis::LeftX),
                          -Input::GetGamepadAxis(GamepadAxis::LeftY));
    // The length counts, not each axis: a stick at (0.4, 0.4) has length 0.57 and passes, though
    // neither axis reaches 0.5.
    if (glm::length(stick) >= kStickThreshold) {
      direction = stick;
    }
  }
  if (direction == glm::vec2(0.0f)) {
    return direction;
  }
  // Only the stronger axis is kept, at length 1, and a tie goes to the horizontal: right and up
  // together give (1, 0).
  return std::abs(direction.x) >= std::abs(direction.y)
             ? glm::vec2(std::copysign(1.0f, direction.x), 0.0f)
             : glm::vec2(0.0f, std::copysign(1.0f, direction.y));
}

bool ButtonNavigator::DirectionPressed() {
  for (const KeyCode key : {KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::UpArrow,
                            KeyCode::DownArrow, KeyCode::GamepadDpadRight, KeyCode::GamepadDpadLeft,
                            KeyCode::GamepadDpadUp, KeyCode::GamepadDpadDown}) {
    if (Input::GetKeyDown(key)) {
      return true;
    }
  }
  return false;
}

bool ButtonNavigator::DirectionRepeats(glm::vec2 direction, bool tapped) {
  if (direction == glm::vec2(0.0f)) {
    // Forgetting the direction on release makes the next hold count as new, so it moves at once.
    heldDirection = direction;
    return false;
  }
  if (tapped || direction != heldDirection) {
    heldDirection = direction;
    repeatIn = kRepeatDelay;
    return true;
  }
  repeatIn -= Time::unscaledDeltaTime();
  if (repeatIn > 0.0f) {
    return false;
  }
  // Adds to the timer instead of setting it, so a late frame does not slow the rhythm: 0.02
  // seconds over leaves 0.10 until the next move. Held from time 0, a direction moves at about 0,
  // 0.4, 0.52 and 0.64 seconds.
  repeatIn += kRepeatInterval;
  return true;
}

Button* ButtonNavigator::Default(const std::vector<Button*>& reachable) {
  // Each mark is sought through the whole list before the next, so a way back at the end beats a
  // `focusFirst` button at the start.
  for (const auto marked : {&Button::isCancel, &Button::focusFirst}) {
    const auto found = std::find_if(reachable.begin(), reachable.end(),
                                    [marked](const Button* button) { return button->*marked; });
    if (found != reachable.end()) {
      return *found;
    }
  }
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
    // Against a best area of 100, a button of 106 wins wherever it is, one of 96 only if it is
    // nearer the centre, and one of 94 not at all.
    if (!best || larger || (alike && distance < bestDistance)) {
      best = button;
      // Keeps the larger area even when a slightly smaller button wins. After 96 replaces 100, a
      // button of 92 is still measured against 100 and fails; otherwise small steps could lead
      // down to a small button.
      bestArea = std::max(area, bestArea);
      bestDistance = distance;
    }
  }
  return best;
}

// The panel on top covers the ones below, so its way back is the only one a tap could reach.
bool ButtonNavigator::Cancel(const std::vector<Button*>& reachable) {
  for (Button* button : reachable) {
    // Pressable() is asked again because the list also holds buttons scrolled out of their view,
    // which a tap would miss.
    if (button->isCancel && button->Pressable()) {
      return Button::Press(button->path());
    }
  }
  return false;
}

// Needs a focus; Update calls it only once Holds() has confirmed one.
Button* ButtonNavigator::Towards(glm::vec2 direction, const std::vector<Button*>& reachable) const {
  const glm::vec2 from = WorldCentre(focus->gameObject());
  Button* best = nullptr;
  float bestScore = 0.0f;
  for (Button* button : reachable) {
    const glm::vec2 offset = WorldCentre(button->gameObject()) - from;
    const float along = glm::dot(offset, direction);
    // A button must lie more than one pixel ahead, so a rounding difference within a row or column
    // does not count as a direction.
    if (button == focus.Get() || along <= 1.0f) {
      continue;
    }
    const float sideways = std::abs(offset.x * direction.y - offset.y * direction.x);
    // Moving right, a button at offset (100, 10) scores 120 and one at (60, 40) scores 140, so the
    // first wins although it is farther away.
    const float score = along + kSidewaysWeight * sideways;
    if (!best || score < bestScore) {
      best = button;
      bestScore = score;
    }
  }
  return best;
}

void ButtonNavigator::Focus(Button* button) {
  // Focusing the same button again keeps its frame; if the frame is gone, it is made anew.
  if (button == focus.Get() && frame) {
    return;
  }
  // Must come before the new focus is set, since it clears `focus` as well as the old frame.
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
  // As a child of the button, the frame moves and scrolls with it.
  GameObject* made = button.scene().CreateObject("FocusFrame", &button.transform());
  RectTransform& rect = RectTransform::Of(*made);
  rect.SetAnchorMin(glm::vec2(0.0f));
  rect.SetAnchorMax(glm::vec2(1.0f));
  // The default width of 4 adds 16 units each way, 8 on a side: the outer 4 for the edge, the
  // inner 4 for the gap.
  rect.SetSizeDelta(glm::vec2(frameWidth * 4.0f));  // a gap of one width around the button
  rect.SetAnchoredPosition(glm::vec2(0.0f));
  for (const glm::vec2 side :
       {glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)}) {
    Edge(button.scene(), *made, side, frameWidth, frameColor);
  }
  frame = made;
  return *made;
}

}  // namespace platform
