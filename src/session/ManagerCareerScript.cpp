// The session manager's side of a career level's script: the level is driven point by point,
// each pickup and each drop but the last a task of its own, and the last drop tells the level's
// story before the level's success is declared.
#include "rides/PassengerManager.h"
#include "session/LevelManager.h"
#include "session/Manager.h"
#include "uikit/SceneRefs.h"
#include "world/GpsHandler.h"

namespace busline {

namespace {

LevelManager* Script() {
  LevelManager* script = LevelManager::Instance.Get();
  return script && script->Scripted() ? script : nullptr;
}

}  // namespace

void Manager::OfferLevelRide() {
  LevelManager* script = Script();
  if (!script) {
    PassengerManager::Instance->SelectLevelRide();
    return;
  }
  script->StartGame();
  HeadForNextScriptPoint();
  if (gpsHandler) {
    gpsHandler->gameObject().SetActive(true);
  }
  SceneRefs::SetActive(mapCamera, true);
  TurnDrivingControlsOn();
}

void Manager::HeadForNextScriptPoint() {
  LevelManager* script = Script();
  if (!InCareer() || !script || !script->PointsLeft()) {
    return;
  }
  SetGPSHandler();
  script->ArmCurrentPoint();
}

// A drop with points still ahead is a task done; the last one tells the story, whose end
// declares the level's success.
bool Manager::LevelScriptGoesOn() {
  LevelManager* script = Script();
  if (!InCareer() || !script) {
    return false;
  }
  if (script->PointsLeft()) {
    TaskCompleted();
    return true;
  }
  return script->TellStory();
}

}  // namespace busline
