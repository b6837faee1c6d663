// How the driving session moves from one ride or career task to the next, a part of the session
// manager: the ride offers (on the ride board or straight through the dispatch), the career
// level's script point by point, the task and level ends, the next ride, and failing a level.
#pragma once

#include <string>

#include "platform/core/Routine.h"

namespace busline {

class Manager;

class RideCycle {
 public:
  explicit RideCycle(Manager& owner) : manager(owner) {}

  int taskNo = 0;          // tasks done in this scene
  std::string failReason;  // the code sent with the fail event

  // The direct start is the first task: the level's first ride, or the open world's ride of the
  // list the completed rides choose.
  void OfferFirstRide();
  // Offers the next open-world ride: on the ride board once the introductory rides are done
  // (where the scene has one), else straight through the dispatch with `rideType`.
  void OfferRide(int rideType);
  // The first task or ride of a career level, through its script where it has one.
  void OfferLevelRide();
  void ShowRidesPanelAfterDriverSit();
  void ShowRidesOptionsPanelAtNext();
  void ShowRidesOptionsPanel();
  void TaskCompleted();
  void NextTask();
  void PickupCompleteAd();
  void LevelSuccess();
  void NextRide();
  platform::Routine FailAfterNoRevive(float time);
  void FailWith(const std::string& reason);
  void LevelFailed();
  void SetGPSHandler();

 private:
  // Music, no ride-end panel and the bus in the player's hands, before a ride is offered.
  void PrepareForNextRide();
  // On a career level the walk-in is task 0; the open world goes straight to a ride.
  void CheckForCareerMode();
  platform::Routine RidesPanelCoroutine();
  void HideRideEndPanels();
  void HideCutSceneCameras();
  // Puts the free-mode reward offer away, where the scene has one.
  static void StopRewardOffer();

  // The career level's script, where the level has one: its points in turn, the pickup lines
  // and the story that ends the level.
  void HeadForNextScriptPoint();
  bool LevelScriptGoesOn();

  Manager& manager;
};

}  // namespace busline
