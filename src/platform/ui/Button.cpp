/*
 * Turns pointer events into a button's state, tint and click actions, and finds buttons by path so
 * that code can press them. The pointer handlers only set flags or pass a click on; Update
 * compares the state those flags give with the one last shown and fades the tint when it differs.
 * A press by path goes the long way round: it lays out the shown canvases, finds the button and
 * sends a tap at its centre through EventSystem. The layout has to come first, because the hit
 * test and the tap point read the rectangles as they were last laid out.
 */
#include "platform/ui/Button.h"

#include <spdlog/spdlog.h>

#include <glm/common.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
constexpr char kSeparator = '/';

// The names are views into `path`, so its characters must outlive the result. The list is never
// empty: "" gives one empty name, which is why Find may call front() unchecked.
std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> names;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = path.find(kSeparator, start);
    names.push_back(path.substr(start, end - start));
    if (end == std::string_view::npos) {
      return names;
    }
    start = end + 1;
  }
}

// Says nothing about `interactable`, so Find also returns a greyed-out button; whoever wants to
// press it asks Pressable() as well.
Button* Usable(const GameObject& object) {
  Button* button = object.GetComponent<Button>();
  return button && button->isActiveAndEnabled() ? button : nullptr;
}

// Depth first, so that a first object of a name that leads nowhere does not hide a second one.
Button* FindBelow(const GameObject& object, const std::vector<std::string_view>& names,
                  std::size_t next) {
  // For "Main/modesMenu/Career" the search starts at 1 below Main and gets here with 3 on Career,
  // which must hold the button itself.
  if (next == names.size()) {
    return Usable(object);
  }
  for (const Transform* child : object.transform().Children()) {
    const GameObject& candidate = child->gameObject();
    if (candidate.name == names[next] && candidate.activeInHierarchy()) {
      if (Button* found = FindBelow(candidate, names, next + 1)) {
        return found;
      }
    }
  }
  return nullptr;
}

// A parent's path comes before those of its children. The walk goes on below a button that cannot
// be pressed, since its children are judged by themselves.
void CollectPressable(const GameObject& object, std::vector<std::string>& paths) {
  if (!object.activeInHierarchy()) {
    return;
  }
  if (const Button* button = Usable(object); button && button->Pressable()) {
    paths.push_back(button->path());
  }
  for (const Transform* child : object.transform().Children()) {
    CollectPressable(child->gameObject(), paths);
  }
}
}  // namespace

std::string Button::path() const {
  std::vector<const GameObject*> chain;
  // Climbs to the nearest canvas and stops after adding it, because Find compares the first name
  // with the canvas's own object. The chain runs from the button upwards, so it is joined in
  // reverse.
  for (const Transform* t = &transform(); t; t = t->parent()) {
    chain.push_back(&t->gameObject());
    if (t->gameObject().GetComponent<Canvas>()) {
      break;
    }
  }
  std::string joined;
  for (auto object = chain.rbegin(); object != chain.rend(); ++object) {
    if (!joined.empty()) {
      joined += kSeparator;
    }
    joined += (*object)->name;
  }
  return joined;
}

Button* Button::Find(std::string_view path) {
  const std::vector<std::string_view> names = Split(path);
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    const GameObject& root = canvas->gameObject();
    if (root.name == names.front()) {
      if (Button* found = FindBelow(root, names, 1)) {
        return found;
      }
    }
  }
  return nullptr;
}

bool Button::Press(std::string_view path) {
  Canvas::UpdateShownLayouts();
  if (Button* button = Find(path); button && button->Pressable()) {
    EventSystem::Tap(button->tapPoint());
    return true;
  }
  spdlog::debug("no pressable button at \"{}\"", path);
  return false;
}

std::vector<std::string> Button::ActiveButtonPaths() {
  Canvas::UpdateShownLayouts();
  std::vector<std::string> paths;
  for (const Canvas* canvas : Canvas::ActiveCanvases()) {
    CollectPressable(canvas->gameObject(), paths);
  }
  return paths;
}

void Button::OnPointerEnter(const PointerEventData& /*event*/) {
  isHovered = true;
}

void Button::OnPointerExit(const PointerEventData& /*event*/) {
  isHovered = false;
}

void Button::OnPointerDown(const PointerEventData& /*event*/) {
  // A press that began while the button was greyed out does not count as held, even if it becomes
  // interactable before the release.
  isPressed = interactable;
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
  isPressed = false;
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
  Click();
}

SelectionState Button::state() const {
  if (!interactable) {
    return SelectionState::Disabled;
  }
  if (isPressed) {
    return SelectionState::Pressed;
  }
  return isHovered ? SelectionState::Highlighted : SelectionState::Normal;
}

void Button::Awake() {
  RectTransform::Of(gameObject());
}

void Button::OnEnable() {
  // Looked up here rather than in Awake, so the image may be added after the button.
  if (!targetGraphic) {
    targetGraphic = gameObject().GetComponent<Graphic>();
  }
  // A button that comes back shows its state at once rather than fading in from the old one.
  shownState = state();
  FadeTint(0.0f);
}

void Button::OnDisable() {
  // Without this, a button disabled while hovered or held would come back highlighted or pressed.
  isHovered = isPressed = false;
}

void Button::Update() {
  if (const SelectionState now = state(); now != shownState) {
    shownState = now;
    fadeElapsed = 0.0f;
    // Starts from the tint of this moment, so a state that changes in the middle of a fade does
    // not make the colour jump.
    fadeFrom = targetGraphic ? targetGraphic->tint : colors.normalColor;
  }
  FadeTint(Time::unscaledDeltaTime());
}

void Button::FadeTint(float seconds) {
  Graphic* target = targetGraphic.Get();
  if (!target) {
    return;
  }
  const glm::vec4 to = colors.For(shownState);
  fadeElapsed += seconds;
  // A fade duration of 0 ends here too, which keeps the division below from ever seeing it. With a
  // duration of 0.1, 0.025 seconds in gives a quarter of the way.
  if (seconds <= 0.0f || fadeElapsed >= colors.fadeDuration) {
    target->tint = to;
    return;
  }
  target->tint = glm::mix(fadeFrom, to, fadeElapsed / colors.fadeDuration);
}

bool Button::Pressable() const {
  if (!interactable || !isActiveAndEnabled()) {
    return false;
  }
  // Off the screen is outside every canvas's clip, so nothing is hit there.
  return EventSystem::PointerTargetAt(tapPoint()) == this;
}

glm::vec2 Button::tapPoint() const {
  return Canvas::WorldToScreen(gameObject().GetComponent<RectTransform>()->worldRect().center());
}

// Checks again what Pressable() checks, because a click of the real pointer arrives through
// OnPointerClick without passing it.
bool Button::Click() {
  if (!interactable || !isActiveAndEnabled()) {
    return false;
  }
  onClick.Invoke();
  return true;
}

}  // namespace platform
