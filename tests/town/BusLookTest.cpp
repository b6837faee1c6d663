// The buses of a driving scene as they are built from their records and drawn: bodies, axles,
// engines and cameras of the bus file, looks that differ in shape, two headlights each, and
// wheels that turn and steer with the vehicle kit's, on real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Light.h"
#include "platform/core/MeshFilter.h"
#include "platform/core/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "rides/Player.h"
#include "scenes/DrivingSceneFixture.h"
#include "state/BusCatalog.h"
#include "town/BusDoors.h"
#include "town/PrimitiveMeshes.h"
#include "town/WheelModels.h"
#include "world/CameraSettings.h"

namespace busline::scenetest {
namespace {

// Starts inside out, so that the first vertex sets both corners. If nothing is gathered the size
// stays negative.
struct Bounds {
  glm::vec3 low{1e9f};
  glm::vec3 high{-1e9f};
  glm::vec3 size() const { return high - low; }
};

// Everything drawn under `bus`, in the bus's own frame.
void Gather(const platform::Transform& bus, const platform::Transform& node, Bounds& bounds) {
  if (const auto* filter = node.gameObject().GetComponent<platform::MeshFilter>()) {
    const glm::mat4 toWorld = node.localToWorldMatrix();
    for (const glm::vec3& vertex : filter->mesh->vertices) {
      // Each vertex goes to the world and back into the bus's frame, so where the bus is parked
      // and which way it faces do not change the bounds.
      const glm::vec3 local = bus.InverseTransformPoint(glm::vec3(toWorld * glm::vec4(vertex, 1)));
      bounds.low = glm::min(bounds.low, local);
      bounds.high = glm::max(bounds.high, local);
    }
  }
  for (const platform::Transform* child : node.Children()) {
    Gather(bus, *child, bounds);
  }
}

// Walks the tree depth first, the node before its children, and appends to `into`, so callers
// start from an empty vector.
template <class T>
void Collect(const platform::Transform& node, std::vector<T*>& into) {
  for (T* found : node.gameObject().GetComponents<T>()) {
    into.push_back(found);
  }
  for (const platform::Transform* child : node.Children()) {
    Collect(*child, into);
  }
}

// Degrees between two directions seen from above.
float Heading(glm::vec3 a, glm::vec3 b) {
  // The remainder wraps the difference into half a turn either way: headings of 170 and -170
  // degrees differ by 340, which becomes -20 and so 20 degrees.
  return glm::degrees(
      std::abs(std::remainder(std::atan2(a.x, a.z) - std::atan2(b.x, b.z), glm::two_pi<float>())));
}

class BusLookTest : public DrivingSceneFixture {
 protected:
  // Enters the scene itself, so a test calls it once and before looking at anything. The order is
  // that of the manager's list, which the tests match by index to the catalog's records.
  std::vector<platform::Transform*> Buses() {
    Enter("DayScene");
    std::vector<platform::Transform*> buses;
    for (const auto& bus : Manager::Instance->gameVehicle) {
      buses.push_back(bus.Get());
    }
    return buses;
  }

  // Reads the bus file afresh. A failed load is noted as a test failure and gives an empty
  // catalog, so the callers' comparison of sizes stops them before they index into it.
  static BusCatalog Catalog() {
    std::string error;
    std::optional<BusCatalog> catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
    EXPECT_TRUE(catalog) << error;
    return catalog.value_or(BusCatalog{});
  }
};

TEST_F(BusLookTest, EachBusIsBuiltFromItsRecord) {
  const std::vector<platform::Transform*> buses = Buses();
  const BusCatalog catalog = Catalog();
  ASSERT_EQ(buses.size(), catalog.buses.size());
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const BusCatalog::Bus& record = catalog.buses[i];
    const platform::GameObject& bus = buses[i]->gameObject();
    SCOPED_TRACE(bus.name);
    EXPECT_EQ(bus.name, "Bus" + std::to_string(i) + record.name);
    EXPECT_EQ(bus.GetComponent<platform::Rigidbody>()->mass, record.mass);
    const auto* hull = bus.GetComponent<platform::BoxCollider>();
    EXPECT_EQ(hull->size, glm::vec3(record.body.width, record.body.height, record.body.length));
    EXPECT_EQ(hull->center.z, 0.0f) << "the root stands under the middle of the body";

    const auto* car = bus.GetComponent<platform::CarController>();
    // Values carried over from the record are compared exactly; those worked out by arithmetic, as
    // the wheel positions below, get a tolerance for rounding.
    EXPECT_EQ(car->motorForce, record.engine.motorForce);
    EXPECT_EQ(car->brakeForce, record.engine.brakeForce);
    EXPECT_EQ(car->maxspeed, record.engine.maxspeed);
    EXPECT_EQ(car->maxSteerAngle, record.engine.maxSteerAngle);
    EXPECT_EQ(car->highSpeedSteerAngle, record.engine.highSpeedSteerAngle);
    ASSERT_EQ(car->wheels.size(), 2 * record.axles.size());
    for (std::size_t w = 0; w < car->wheels.size(); ++w) {
      const platform::CarController::Wheel& wheel = car->wheels[w];
      // Two wheels follow each other for each axle: wheels 0 and 1 belong to axle 0, wheels 2 and
      // 3 to axle 1.
      const BusCatalog::Axle& axle = record.axles[w / 2];
      // The record measures an axle from the front of the body, the wheel from its middle: on a 12
      // m body an axle 2.5 m from the front lies at z = 3.5, one at 9 m at z = -3.
      EXPECT_FLOAT_EQ(wheel.position.z, record.body.length / 2.0f - axle.fromFront);
      // The sign of x tells left from right, so only the distance is compared: a body 2.5 m wide
      // has its wheels 1.05 m from the middle.
      EXPECT_FLOAT_EQ(std::abs(wheel.position.x), record.body.width / 2.0f - 0.2f);
      EXPECT_EQ(wheel.position.y, car->wheelRadius);
      EXPECT_EQ(wheel.steers, axle.steers);
      EXPECT_EQ(wheel.drives, axle.drives);
      EXPECT_EQ(wheel.handbrake, !axle.steers);
    }

    const auto* camera = bus.GetComponent<CameraSettings>();
    EXPECT_EQ(camera->distance, record.camera.distance);
    EXPECT_EQ(camera->height, record.camera.height);
    EXPECT_EQ(camera->angle, record.camera.angle);
  }
}

TEST_F(BusLookTest, TheBusesDifferInShapeAndEachFitsItsHull) {
  const std::vector<platform::Transform*> buses = Buses();
  const BusCatalog catalog = Catalog();
  ASSERT_EQ(buses.size(), catalog.buses.size());
  std::vector<glm::vec3> sizes;
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const platform::Transform* bus = buses[i];
    const BusCatalog::Body& body = catalog.buses[i].body;
    Bounds bounds;
    Gather(*bus, *bus, bounds);
    const glm::vec3 size = bounds.size();
    // The lowest drawn vertex has to be level with the bus's origin, so wheels that float or sink
    // by more than 5 cm fail.
    EXPECT_NEAR(bounds.low.y, 0.0f, 0.05f) << bus->gameObject().name << " stands on its wheels";
    EXPECT_NEAR(size.z, body.length, 0.5f) << bus->gameObject().name << ": bumpers included";
    EXPECT_GE(size.x, body.width) << bus->gameObject().name;
    EXPECT_LE(size.x, body.width + 0.7f) << bus->gameObject().name << ": mirrors included";
    EXPECT_GT(size.y, body.height + 0.5f) << bus->gameObject().name << ": the floor is raised";
    sizes.push_back(size);
  }
  for (std::size_t a = 0; a < sizes.size(); ++a) {
    for (std::size_t b = a + 1; b < sizes.size(); ++b) {
      // One clear difference is enough: two buses alike in width and height but 1 m apart in
      // length pass, while two that differ by 0.1 m on all three axes fail.
      const glm::vec3 apart = glm::abs(sizes[a] - sizes[b]);
      EXPECT_GT(std::max({apart.x, apart.y, apart.z}), 0.15f)
          << "buses " << a << " and " << b << " are the same shape";
    }
  }
}

// The driver's view of every bus sits in its cab: inside the shell, behind the windscreen, with
// the steering wheel and the dashboard below the line of sight yet within the view, and seats for
// the passengers behind.
TEST_F(BusLookTest, EachBusHasACabWhereItsDriversEyesAre) {
  const std::vector<platform::Transform*> buses = Buses();
  const BusCatalog catalog = Catalog();
  constexpr float kDriverPitch = 8.0f;  // the driving camera's, down from the eyes
  constexpr float kHalfView = 30.0f;    // half its vertical field of view
  for (std::size_t i = 0; i < buses.size(); ++i) {
    const platform::Transform& bus = *buses[i];
    const BusCatalog::Body& body = catalog.buses[i].body;
    SCOPED_TRACE(bus.gameObject().name);
    const glm::vec3 eye = bus.gameObject().GetComponent<CameraSettings>()->driverEye;
    EXPECT_LT(std::abs(eye.x), body.width / 2.0f - 0.3f);
    EXPECT_LT(eye.z, body.length / 2.0f - 1.0f) << "well behind the windscreen";
    EXPECT_GT(eye.y, 1.5f);
    EXPECT_LT(eye.y, 0.6f + body.height - 0.3f) << "below the roof";

    std::vector<platform::MeshRenderer*> parts;
    Collect(bus, parts);
    // Counts drawn parts by the name of their object. Exactly one is expected, so both a missing
    // part and one split over several renderers fail.
    const auto named = [&parts](const std::string& name) {
      return std::count_if(parts.begin(), parts.end(), [&name](const platform::MeshRenderer* part) {
        return part->gameObject().name == name;
      });
    };
    for (const char* part : {"Lining", "CabTrim", "Seats", "SteeringWheel", "CabLights"}) {
      EXPECT_EQ(named(part), 1) << part << ", one mesh however many pieces";
    }
    const auto seats = std::find_if(
        parts.begin(), parts.end(),
        [](const platform::MeshRenderer* part) { return part->gameObject().name == "Seats"; });
    ASSERT_NE(seats, parts.end());
    const std::size_t boxTriangles = PrimitiveMeshes::UnitBox()->triangleCount();
    // Judges the number of seats by triangles, since all of them share one mesh: twelve boxes'
    // worth is the least that passes.
    EXPECT_GE((*seats)->gameObject().GetComponent<platform::MeshFilter>()->mesh->triangleCount(),
              6 * 2 * boxTriangles)
        << "six passengers' seats at least, each a cushion and a back";
    const auto steering =
        std::find_if(parts.begin(), parts.end(), [](const platform::MeshRenderer* part) {
          return part->gameObject().name == "SteeringWheel";
        });
    ASSERT_NE(steering, parts.end());
    const platform::Transform* wheel = &(*steering)->transform();
    // Both points are in the bus's frame, so z is how far the wheel is ahead of the eyes and a
    // negative y means it is lower.
    const glm::vec3 toWheel = bus.InverseTransformPoint(wheel->position()) - eye;
    EXPECT_GT(toWheel.z, 0.3f) << "the wheel is ahead of the driver";
    // The angle below the horizontal, sideways offset ignored. A wheel 0.4 m below and 0.6 m ahead
    // gives about 34 degrees, between the limits of 8 and 8 + 30 - 3 = 35.
    const float below = glm::degrees(std::atan2(-toWheel.y, toWheel.z));
    EXPECT_GT(below, kDriverPitch) << "below the line of sight";
    EXPECT_LT(below, kDriverPitch + kHalfView - 3.0f) << "yet within the view";
  }
}

// The passengers' door opens while they walk in, and is shut again while the bus drives.
TEST_F(BusLookTest, TheDoorsOpenWhileThePassengersBoardAndAreShutOnTheRoad) {
  int rides = 0;
  // The first call raises `rides` to 1 and returns false; the same count is what ends RunUntil
  // below.
  Autoplay([&] { return ++rides < 1; });
  Enter("DayScene");
  float openWhileBoarding = 0.0f;
  float openOnTheMove = 0.0f;
  // Run during the drive, it keeps the largest opening seen in each phase. Frames that are neither
  // boarding nor faster than 10 count for neither, which leaves the door time to move.
  const auto look = [&] {
    const Player* bus = Player::Instance.Get();
    if (!bus) {
      return;
    }
    const float open = bus->gameObject().GetComponent<BusDoors>()->openness();
    if (bus->cutSceneCamEnter->activeSelf()) {
      openWhileBoarding = std::max(openWhileBoarding, open);
    }
    if (bus->vehicleController->speed() > 10.0f) {
      openOnTheMove = std::max(openOnTheMove, open);
    }
  };
  ASSERT_TRUE(RunUntil([&] { return rides == 1; }, 300.0f, look));
  // Exact on purpose: the door must have been fully open in some boarding frame, and not even
  // slightly open in any fast one.
  EXPECT_EQ(openWhileBoarding, 1.0f);
  EXPECT_EQ(openOnTheMove, 0.0f);
}

TEST_F(BusLookTest, EachBusHasTwoLitHeadlightsShiningAheadAndALittleDown) {
  for (const platform::Transform* bus : Buses()) {
    const std::string& name = bus->gameObject().name;
    const float front = bus->gameObject().GetComponent<platform::BoxCollider>()->size.z / 2.0f;
    std::vector<platform::Light*> lights;
    Collect(*bus, lights);
    ASSERT_EQ(lights.size(), 2u) << name;
    // Multiplies the two x positions: lights at -0.9 and 0.9 give -0.81, while two on the same
    // side give a positive product.
    float sides = 1.0f;
    for (const platform::Light* light : lights) {
      EXPECT_EQ(light->type, platform::LightType::Spot) << name;
      EXPECT_NEAR(light->range, 25.0f, 5.0f) << name;
      EXPECT_NEAR(light->spotAngle, 50.0f, 10.0f) << name;
      const glm::vec3 at = bus->InverseTransformPoint(light->transform().position());
      const glm::vec3 aim = bus->InverseTransformDirection(light->transform().forward());
      EXPECT_GT(at.z, front - 0.5f) << name << ": at the front";
      // For a direction of length 1 this allows about 18 degrees off straight ahead, and the next
      // check asks for at least about 3 degrees downwards.
      EXPECT_GT(aim.z, 0.95f) << name;
      EXPECT_LT(aim.y, -0.05f) << name << ": dipped";
      sides *= at.x;
    }
    EXPECT_LT(sides, 0.0f) << name << ": one on each side";

    std::vector<platform::MeshRenderer*> looks;
    Collect(*bus, looks);
    // Lenses are known by their glow and place, not by name. The limits on z and height keep out
    // glowing parts further back or higher up.
    const auto lenses = std::count_if(looks.begin(), looks.end(), [&](const auto* look) {
      const glm::vec3 at = bus->InverseTransformPoint(look->transform().position());
      return glm::length(look->emission) > 0.5f && at.z > front - 0.5f && at.y < 1.5f;
    });
    EXPECT_EQ(lenses, 2) << name << ": two glowing lenses at the front";
  }
}

TEST_F(BusLookTest, TheDrawnWheelsFollowTheWheelsTurningAndSteering) {
  Autoplay([] { return false; });
  Enter("DayScene");
  float frontSteer = 0.0f;
  float rearSteer = 0.0f;
  float spin = 0.0f;
  int frames = 0;
  int placed = 0;
  // The ASSERTs in here leave only this call, not the test: the drive goes on, the failure stands,
  // and that frame is not counted in `frames`.
  const auto look = [&] {
    const Player* player = Player::Instance.Get();
    if (!player) {
      return;
    }
    const auto* car = player->gameObject().GetComponent<platform::CarController>();
    const auto* models = player->gameObject().GetComponent<WheelModels>();
    ASSERT_TRUE(car && models);
    ASSERT_EQ(static_cast<int>(models->wheels.size()), car->wheelCount());
    const platform::Transform& bus = player->transform();
    for (int i = 0; i < car->wheelCount(); ++i) {
      const auto slot = static_cast<std::size_t>(i);
      const platform::Transform& drawn = *models->wheels[slot];
      platform::CarController::WheelState state = car->wheel(i);
      // Where the wheel hangs on the bus at this moment, used to tell whether the kit's wheel
      // state belongs to the bus's present place.
      const glm::vec3 mount = bus.TransformPoint(car->wheels[slot].position);
      if (glm::distance(state.position, mount) > WheelModels::kFarFromMount) {
        ++placed;  // the kit has not stepped since the bus was placed: drawn at rest
        state.position = mount;
        state.rotation = bus.rotation();
      }
      ASSERT_LT(glm::distance(drawn.position(), state.position), 1e-3f) << "wheel " << i;
      // A quaternion and its negative are the same rotation, hence the absolute value. The limit
      // allows a difference of about 1.6 degrees.
      ASSERT_GT(std::abs(glm::dot(drawn.rotation(), state.rotation)), 0.9999f) << "wheel " << i;
      // The right vector lies along the axle, so rolling leaves it alone and only steering turns
      // it.
      const float steer = Heading(drawn.right(), bus.right());
      float& most = car->wheels[slot].steers ? frontSteer : rearSteer;
      // An axle pointing the other way counts as straight: 178 degrees becomes 2.
      most = std::max(most, std::min(steer, 180.0f - steer));
      // Rolling tips the wheel's up vector away from the bus's. Rounding can push the dot product
      // just past 1, where acos gives no number, hence the clamp.
      spin = std::max(
          spin, glm::degrees(std::acos(std::clamp(glm::dot(drawn.up(), bus.up()), -1.0f, 1.0f))));
    }
    ++frames;
  };
  // The condition never holds, so the drive lasts its whole time and the result says nothing; the
  // figures gathered by `look` are judged instead.
  RunUntil([] { return false; }, 60.0f, look);
  ASSERT_GT(frames, 600) << "the bus was driven";
  EXPECT_GT(frontSteer, 3.0f) << "the front wheels steer";
  EXPECT_LT(rearSteer, 0.5f) << "the rear wheels do not";
  EXPECT_GT(spin, 90.0f) << "the wheels roll";
  // `placed` counts wheels, not frames: with four wheels, the limit of 20 means fewer than five
  // whole frames at rest.
  EXPECT_LT(placed, 4 * 5) << "only the odd frame after the bus is placed";
}

}  // namespace
}  // namespace busline::scenetest
