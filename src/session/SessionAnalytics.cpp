/*
 * Sends each event as a list of strings in fixed order: scene name, progress label, status name
 * and, for a failure only, the reason code. The public methods choose just the status and ride
 * number; the rest is read from the manager during the call, so the counters and failReason must
 * be set beforehand.
 */
#include "session/SessionAnalytics.h"

#include <vector>

#include "platform/ads/AdKit.h"
#include "session/Manager.h"

namespace busline {

using Status = SessionAnalytics::GameStatus;

const char* SessionAnalytics::StatusName(Status status) {
  switch (status) {
    case Status::Start:
      return "Start";
    case Status::Fail:
      return "Fail";
    case Status::Complete:
      return "Complete";
    case Status::Leave:
      return "Leave";
    case Status::Restart:
      return "Restart";
  }
  return "Start";
}

std::string SessionAnalytics::ProgressLabel(long long rideNumber) const {
  // The level index is 0-based, so index 0 is sent as _Level_1, and rideNumber is ignored.
  if (manager.InCareer()) {
    return "_Level_" + std::to_string(manager.payments.levelNo + 1);
  }
  return "_Ride_" + std::to_string(rideNumber);
}

void SessionAnalytics::SendGameEvent(Status status, long long rideNumber) const {
  std::vector<std::string> data{manager.sceneName, ProgressLabel(rideNumber), StatusName(status)};
  if (status == Status::Fail) {
    data.push_back(manager.rideCycle.failReason);
  }
  platform::AdKit::Get().SendGameDataEvent(data);
}

void SessionAnalytics::GameStartEventsCalling() const {
  // After 4 completed rides this names _Ride_5; 1LL widens the sum, so the largest int cannot
  // overflow.
  SendGameEvent(Status::Start, manager.payments.totalRides + 1LL);
}

void SessionAnalytics::GameSuccessEventsCalling() const {
  SendGameEvent(Status::Complete, manager.payments.totalRides);
}

void SessionAnalytics::GameFailedEventsCalling() const {
  SendGameEvent(Status::Fail, manager.payments.totalRides);
}

void SessionAnalytics::GameRestartEventsCalling() const {
  SendGameEvent(Status::Restart, manager.payments.totalRides);
}

void SessionAnalytics::GameHomeEventsCalling() const {
  SendGameEvent(Status::Leave, manager.payments.totalRides);
}

}  // namespace busline
