// Plays a driving scene as a person would, for tests and the demo mode: walks the driver to the
// bus, presses the shown buttons by their names after a moment's reaction, and drives the bus
// along the GPS route with the pedals and the wheel (never by moving it), slowing for turns,
// turning round where the route leads back, heading for fuel when the tank runs low, and
// keeping clear of the boost pickups unless told to take them. On the ride board it accepts a
// card like any other button.
//
// It lives in src/scenes beside the builders: it knows the controls by the names they give them,
// and each driving scene carries one, disabled until a test or the demo mode switches it on.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "autopilot/RouteDriver.h"
#include "autopilot/ShownControls.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/nav/NavMeshPath.h"
#include "traffic/Movement.h"

namespace platform {
class DrivingControls;
}  // namespace platform

namespace busline {

class GpsHandler;
class Refueling;

class Autopilot : public platform::Component {
 public:
  static inline platform::Ref<Autopilot> Instance;

  // Designer-set by the scene builder.
  std::string sceneName;  // the root of the scene's control names
  std::vector<platform::Ref<platform::GameObject>> fuelBays;
  std::vector<platform::Ref<platform::GameObject>> boostPickups;
  platform::Ref<Refueling> tank;       // the bus's fuel, which sends it to a bay when low
  platform::Ref<GpsHandler> gpsRoute;  // the GPS line it follows to the passengers
  // Weak: the components that drive and walk for the player; off while the autopilot plays, so
  // that no key or finger fights it.
  std::vector<platform::Ref<platform::Component>> playerInputs;
  // The town's cars and walkers, which the bus brakes for.
  std::vector<platform::Ref<Movement>> cars;
  std::vector<platform::Ref<Movement>> walkers;

  // How it plays.
  float reactionTime = 0.4f;  // seconds (unscaled) a button is shown before it is pressed
  float refuelBelow = 0.25f;  // share of the tank below which it drives to the nearest bay
  bool watchVideos = true;    // takes the video offers of the empty tank and the revive panel
  bool spendCoins = true;     // buys a full tank at a fuel bay when it has the coins
  bool restartAfterFailure = true;
  float cruiseSpeed = 45.0f;  // km/h on a straight road
  bool takeBoosts = false;    // heads for the boost pickups; otherwise drives round them
  // Which ride card it accepts: the top one, or with a seed one drawn from it and the rides done.
  std::optional<std::uint32_t> cardSeed;
  // Asked when a level panel's next button is ready to be pressed; false leaves it there.
  std::function<bool()> continueAfterRide;

  // Where it stands and what it is doing, for a run that ends short of its rides:
  // "stood at (98, 0, 3) in DayScene, driving the GPS route at 31 km/h, 212 m from its end".
  std::string Whereabouts() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  // Buttons.
  void PressShownButtons();
  // The controls it presses once shown, other than the level panel's next button.
  std::vector<std::string> Candidates() const;
  // Whether `control` has been shown for the reaction time.
  bool Reacted(const std::string& control);
  bool PressAfterReaction(const std::string& control);
  std::string Control(const char* panelAndButton) const;
  std::string RefillChoice() const;
  // The accept button it takes on the ride board, or "" while no board is up.
  std::string RideCardChoice() const;
  std::string Activity() const;

  // The driver's walk to the bus.
  void WalkDriver();

  void SetPlayerInputsEnabled(bool value) const;

  // Driving.
  static platform::DrivingControls* BusControls();
  // The GPS route, or the way to the nearest fuel bay while the tank is low.
  const std::vector<glm::vec3>* Route(glm::vec3 position);
  static const platform::GameObject* Nearest(
      const std::vector<platform::Ref<platform::GameObject>>& places, glm::vec3 position);
  // The way to the nearest pickup while it takes boosts and one is left.
  const std::vector<glm::vec3>* WayToBoost(glm::vec3 position);
  // `route`, with the driver told to bend round the pickups it does not take.
  const std::vector<glm::vec3>* AvoidingBoosts(const std::vector<glm::vec3>* route);
  bool FuelIsLow() const;
  // Whether a fuel bay would fill the tank the way it plays: for coins or for a video.
  bool CanRefill() const;
  // The cars and walkers out in the town now, as the driver sees them.
  const std::vector<RouteDriver::Obstacle>& TrafficInView();

  ShownControls shown;
  bool rideHeld = false;
  RouteDriver busDriver;
  platform::NavMeshPath fuelPath;
  platform::NavMeshPath boostPath;
  std::vector<RouteDriver::Obstacle> traffic;
};

}  // namespace busline
