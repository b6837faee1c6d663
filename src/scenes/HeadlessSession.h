// The game's side of a run without a window: enters a scene the way the garage does, lets the
// autopilot play it if asked, and reports every completed ride or level on one line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/Event.h"

namespace platform {
class Scene;
}  // namespace platform

namespace busline {

// How the autopilot plays, beyond what it does by default.
struct AutoplayChoices {
  bool watchVideos = true;  // for fuel and the career clock
  bool spendCoins = true;   // a full tank at a fuel bay
  bool takeBoosts = false;
  std::optional<std::uint32_t> cardSeed;
};

class HeadlessSession {
 public:
  struct Entry {
    std::string scene;
    int level = 0;
    int bus = 0;
    bool autoplay = false;
    std::optional<int> rides;  // the autopilot stops at the level panel of the last one
    // A new player spends no coins and watches no video unless asked to.
    bool watchVideos = false;
    bool spendCoins = false;
    bool takeBoosts = false;              // the autopilot heads for the boost pickups
    std::optional<std::uint32_t> seed{};  // the run's seed, which also picks the ride cards
  };

  // `out` is kept by the caller and outlives the session.
  explicit HeadlessSession(std::ostream& out);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Loads `entry.scene`: the splash as the app starts, any other scene after creating what the
  // splash sets up for the run, a driving scene with the session state the garage leaves.
  // Returns why it cannot, or "" once under way.
  // Entering again replaces the previous entry; the rides completed keep counting.
  std::string Enter(const Entry& entry);
  int completedRides() const { return completed; }
  // Where the autopilot of the scene in play stands and what it is doing.
  static std::string AutopilotWhereabouts();

  // The session state the menu and the garage leave for a driving scene, and the load the
  // garage starts.
  static void EnterLikeTheGarage(const std::string& scene, int level, int bus);
  // Every scene built from now on lets the autopilots play (the driving one and the one of the
  // menu and the garage); `continueAfterRide` as the driving one's field. The defaults allow
  // videos and coins, as the autopilot's own do.
  static platform::EventToken Autoplay(std::function<bool()> continueAfterRide,
                                       AutoplayChoices choices = {});

 private:
  bool RideCompleted();
  void StopListening();

  std::ostream* out;
  Entry entered;
  int completed = 0;
  int levelPlayed = 0;  // the career level index of the scene loaded last
  platform::EventToken autoplay;
  platform::EventToken levels;
};

}  // namespace busline
