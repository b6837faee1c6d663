/*
 * Picks one control name per frame from whatever screen is showing and presses that button once it
 * has stayed the pick for the reaction time. Update asks NextControl, which takes the first
 * pressable name from Candidates. That list is rebuilt from the live panels on each call, so only
 * the waiting name and the time it was first seen carry over between frames.
 */
#include "autopilot/MenuAutopilot.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "state/SceneTable.h"

namespace busline {

namespace {

constexpr const char* kPrivacyAccept = "Ads/Privacy/Accept";

bool On(const platform::Ref<platform::GameObject>& object) {
  return object && object->activeInHierarchy();
}

bool Registered(const std::string& scene) {
  return platform::Engine::Current().catalog().Find(scene) != nullptr;
}

}  // namespace

MenuAutopilot& MenuAutopilot::Create(platform::Scene& scene) {
  auto* autopilot = scene.CreateObject("MenuAutopilot")->AddComponent<MenuAutopilot>();
  autopilot->SetEnabled(false);
  return *autopilot;
}

void MenuAutopilot::Update() {
  const std::string control = NextControl();
  const float now = platform::Time::realtimeSinceStartup();
  // A change of pick, even to none, restarts the clock: with 0.4 s, a control first seen at 10.0
  // is pressed in the first frame from 10.4 on.
  if (control != waiting) {
    waiting = control;
    seenAt = now;
    return;
  }
  // The name is cleared only when Press returns true, so a failed press is tried again next frame,
  // while a control still shown after its press waits out a fresh reaction time.
  if (!control.empty() && now - seenAt >= reactionTime && platform::Button::Press(control)) {
    waiting.clear();
  }
}

std::string MenuAutopilot::NextControl() const {
  for (const std::string& control : Candidates()) {
    if (platform::Button::Find(control) && platform::Button::Find(control)->Pressable()) {
      return control;
    }
  }
  return {};
}

std::vector<std::string> MenuAutopilot::Candidates() const {
  std::vector<std::string> candidates{kPrivacyAccept};
  if (garage) {
    candidates.emplace_back(SceneTable::Name(SceneKind::kGarage) + "/Play");
  }
  if (const Main* shown = menu.Get()) {
    const std::vector<std::string> more = MenuCandidates(*shown);
    candidates.insert(candidates.end(), more.begin(), more.end());
  }
  return candidates;
}

std::vector<std::string> MenuAutopilot::MenuCandidates(const Main& shown) const {
  // The first active panel wins, so the exit panel is answered even while a menu behind it is
  // still active.
  if (On(shown.exitPanel)) {
    return {"Main/exitPanel/No"};
  }
  if (On(shown.mainMenu)) {
    return {"Main/mainMenu/Play"};
  }
  if (On(shown.modesMenu)) {
    return {ModeChoice(shown)};
  }
  if (On(shown.dayNightPanel)) {
    return {"Main/dayNightPanel/Day"};
  }
  if (On(shown.careerModeLevels)) {
    return {NextCareerLevel(shown)};
  }
  return {};
}

// What is new first, as a player tries what was just unlocked; the career otherwise.
std::string MenuAutopilot::ModeChoice(const Main& shown) const {
  if (On(shown.parkingNewIcon) && Registered(SceneTable::Name(SceneKind::kParking))) {
    return "Main/modesMenu/Parking";
  }
  if (On(shown.openWorldNewIcon)) {
    return "Main/modesMenu/OpenWorld";
  }
  if (On(shown.freeModeNewIcon)) {
    return "Main/modesMenu/FreeMode";
  }
  return "Main/modesMenu/Career";
}

// The level the list marks as next: the newest one unlocked by play.
std::string MenuAutopilot::NextCareerLevel(const Main& shown) {
  const int levels = static_cast<int>(shown.careerLevels.size());
  // With 5 levels, a _CMLevels of 7 clamps to 4 and names Level5. The inner max keeps the upper
  // bound at 0 for an empty list, since std::clamp needs its bounds in order.
  const int next = std::clamp(shown._CMLevels, 0, std::max(levels - 1, 0));
  return fmt::format("Main/careerModeLevels/Levels/Content/Level{}", next + 1);
}

std::string MenuAutopilot::Whereabouts() const {
  const std::string control = NextControl();
  return fmt::format("in {}, {}", platform::SceneManager::GetActiveScene().name(),
                     !enabled()        ? "switched off"
                     : control.empty() ? "waiting for a control to press"
                                       : "about to press " + control);
}

}  // namespace busline
