// The driving session's analytics events, a part of the session manager: one game-data event of
// the advertising kit each time the session starts, completes, fails, is restarted or is left,
// carrying the scene, the level or ride it is about and the outcome.
#pragma once

#include <string>

namespace busline {

class Manager;

class SessionAnalytics {
 public:
  // Value names are sent in the events; the driving and the parking controllers both name it
  // their GameStatus.
  enum class GameStatus { Start = 0, Fail = 1, Complete = 2, Leave = 3, Restart = 4 };
  static const char* StatusName(GameStatus status);

  explicit SessionAnalytics(const Manager& owner) : manager(owner) {}

  // A start names the ride about to be driven; the others the last one counted, so a
  // completed ride is named after the counters advanced.
  void GameStartEventsCalling() const;
  void GameSuccessEventsCalling() const;
  void GameFailedEventsCalling() const;
  void GameRestartEventsCalling() const;
  void GameHomeEventsCalling() const;

 private:
  void SendGameEvent(GameStatus status, long long rideNumber) const;
  std::string ProgressLabel(long long rideNumber) const;

  const Manager& manager;
};

}  // namespace busline
