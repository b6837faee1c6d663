// The game's fixed figures that more than one place needs: the tank, what a ride pays and what
// coins buy. The rules, the autopilot and every label showing one of them read it from here.
#pragma once

namespace busline::Tuning {

// Rides of a new player at fixed points, before the ride board offers a choice.
inline constexpr int kIntroductoryRides = 5;
// The index of the last career level: the most "CM_Levels" can count.
inline constexpr int kLastCareerLevel = 50;
inline constexpr int kTankSize = 150;  // fuel units of a full tank
inline constexpr int kRideFare = 250;  // coins a ride pays before its bonus
// A scene's bonus before its first payment; every payment adds a step and then pays the bonus.
inline constexpr int kFirstBonus = 50;
inline constexpr int kBonusStep = 25;
inline constexpr int kCoinsForVideo = 1000;  // a reward video watched for coins
inline constexpr int kRefillPrice = 1000;    // coins for a full tank at a fuel bay
inline constexpr int kCrashPenalty = 20;     // coins a knocked-down pedestrian costs

}  // namespace busline::Tuning
