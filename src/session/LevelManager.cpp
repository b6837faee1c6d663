/*
 * Steps a scripted career level through its list of points. StartGame gives each point its
 * scenario and switches it on, CheckPoint hands out the next one and moves checkPointIndex past
 * it, so the point being driven to sits at checkPointIndex - 1. ArmCurrentPoint and SpeakAtPickup
 * both find it there through CurrentPoint. Dialogue lines run on their own counter, pickupIndex,
 * which moves only when a line is actually taken.
 */
#include "session/LevelManager.h"

#include <cstddef>

#include <spdlog/spdlog.h>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "rides/PassengersPosition.h"

namespace busline {

namespace {

constexpr int kLayouts = 10;

}  // namespace

void LevelManager::Awake() {
  Instance = this;
  passengerCount = 0;
}

// The scenario is set before the point is activated, because the point reads it when enabled.
void LevelManager::StartGame() {
  for (std::size_t j = 0; j < checkPoints.size(); ++j) {
    platform::GameObject& point = *checkPoints[j];
    if (PassengersPosition* passengers = point.GetComponent<PassengersPosition>()) {
      // With Pick, points 0, 2 and 4 pick up and 1, 3 and 5 drop; with another scenario each point
      // is a drop.
      const bool pickup = scenarioToDrive == GameScenario::Pick && j % 2 == 0;
      passengers->scenario = pickup ? GameScenario::Pick : GameScenario::Drop;
    }
    point.SetActive(true);
  }
}

platform::Transform* LevelManager::CheckPoint() {
  platform::Transform* point = DestinationPoint(checkPointIndex);
  // The index moves only on success: after the last of three points it stays at 3, and
  // CurrentPoint still finds point 2.
  if (point) {
    checkPointIndex += 1;
  }
  return point;
}

platform::Transform* LevelManager::DestinationPoint(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= checkPoints.size() ||
      !checkPoints[static_cast<std::size_t>(index)]) {
    spdlog::error("LevelManager: the level has no point {} (it has {})", index, checkPoints.size());
    return nullptr;
  }
  return &checkPoints[static_cast<std::size_t>(index)]->transform();
}

std::string LevelManager::PickupDialogue() {
  if (pickupIndex < 0 || static_cast<std::size_t>(pickupIndex) >= pickupDialogue.size()) {
    spdlog::error("LevelManager: the level has no dialogue line {} (it has {})", pickupIndex,
                  pickupDialogue.size());
    return {};
  }
  return pickupDialogue[static_cast<std::size_t>(pickupIndex++)];
}

void LevelManager::FadeImage(bool fadeAway) {
  if (fadeImage) {
    StartRoutine(Fade(fadeAway));
  }
}

platform::Routine LevelManager::Fade(bool fadeAway) {
  fadeImage->gameObject().SetActive(true);
  float opacity = fadeAway ? 1.0f : 0.0f;
  // The step past 0 or 1 ends the loop, after about one second of summed frame times.
  while (opacity >= 0.0f && opacity <= 1.0f) {
    fadeImage->color = glm::vec4(0.0f, 0.0f, 0.0f, opacity);
    co_await platform::NextFrame();
    opacity += fadeAway ? -platform::Time::deltaTime() : platform::Time::deltaTime();
  }
  fadeImage->gameObject().SetActive(false);
}

bool LevelManager::PointsLeft() const {
  return static_cast<std::size_t>(checkPointIndex) < checkPoints.size();
}

PassengersPosition* LevelManager::CurrentPoint() const {
  const std::size_t current = static_cast<std::size_t>(checkPointIndex - 1);
  // Before the first hand-out the index is 0 and the subtraction wraps, so the test below 1 must
  // come before the access.
  if (checkPointIndex < 1 || current >= checkPoints.size() || !checkPoints[current]) {
    return nullptr;
  }
  return checkPoints[current]->GetComponent<PassengersPosition>();
}

void LevelManager::ArmCurrentPoint() {
  const PassengersPosition* current = CurrentPoint();
  for (const platform::Ref<platform::GameObject>& point : checkPoints) {
    PassengersPosition* passengers = point ? point->GetComponent<PassengersPosition>() : nullptr;
    if (!passengers || !point->activeSelf()) {
      continue;  // a point that has seen its passengers through switched itself off
    }
    if (passengers == current) {
      passengers->Enableobjects();
    } else {
      passengers->Disableobjects();
    }
  }
}

void LevelManager::SpeakAtPickup() {
  const PassengersPosition* current = CurrentPoint();
  // Checked before a line is taken, so a drop point does not use up a pickup's line.
  if (!dialogue || !current || current->scenario != GameScenario::Pick) {
    return;
  }
  const std::string line = PickupDialogue();
  if (line.empty()) {
    return;
  }
  dialogue->gameObject().SetActive(true);
  dialogue->Tell(line);
}

bool LevelManager::TellStory() {
  if (!story || storyTold) {
    return false;
  }
  storyTold = true;
  story->gameObject().SetActive(true);
  return true;
}

int LevelManager::LayoutOf(int level, int previous) {
  if (level < kLayouts) {
    return level;
  }
  int drawn = platform::Random::Range(0, kLayouts);
  // Redraws until the layout differs: with previous 4, a drawn 4 is thrown away. A previous
  // outside 0 to 9 accepts the first draw.
  while (drawn == previous) {
    drawn = platform::Random::Range(0, kLayouts);
  }
  return drawn;
}

}  // namespace busline
