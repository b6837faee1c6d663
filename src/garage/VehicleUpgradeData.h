// One bus's record of the garage's upgrade panel: the four specifications on the bars' 0 to 100
// scale with their maxima and step amounts, the durability shown beside them, the steps bought
// and the videos watched towards unlocking the bus. A plain record, copied by value.
#pragma once

#include <string>

namespace busline {

struct VehicleUpgradeData {
  std::string name;
  int currentBusIndex = 0;
  float SpeedMax = 0.0f;
  float HandlingMax = 0.0f;
  float BreaksMax = 0.0f;
  float RoadGripMax = 0.0f;
  int VideosToUnlockBus = 0;
  float speed = 0.0f;
  float handling = 0.0f;
  float breaks = 0.0f;
  float roadGrip = 0.0f;
  float durability = 0.0f;
  int speedUpgradeAmount = 0;
  int handlingUpgradeAmount = 0;
  int breaksUpgradeAmount = 0;
  int roadGripUpgradeAmount = 0;
  int speedUpgradeCounter = 0;
  int breakUpgradeCounter = 0;
  int gripUpgradeCounter = 0;
  int handlingUpgradeCounter = 0;
  int unlockBusVideoCounter = 0;

  // One bought step of a specification: its amount added, the value kept at its maximum.
  void SpeedUpgrade();
  void HandlingUpgrade();
  void BreaksUpgrade();
  void RoadGripUpgrade();

  // `value` after one step of `amount` towards `max`.
  static float Stepped(float value, int amount, float max);
};

}  // namespace busline
