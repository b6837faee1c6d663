// The speedometer and the plain readout over the session's buses: the compressed scale, the
// cadence of readings, the needle on its dial, a vehicle change, and a bus in reverse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "session/SessionFixture.h"
#include "world/DragHandler.h"
#include "world/SpeedHandler.h"

namespace busline {
namespace {

using platform::GameObject;
using testsupport::SessionSetup;

constexpr float kKmhPerMetrePerSecond = 3.6f;

// Holds a bus at a velocity each frame, after physics and before the readings.
class Pusher : public platform::Component {
 public:
  glm::vec3 velocity{0.0f};

 protected:
  void Update() override {
    gameObject().GetComponent<platform::Rigidbody>()->SetVelocity(velocity);
  }
};

TEST(SpeedHandlerScaleTest, AboveThirtyFiveTheShownSpeedRisesATenthAsFast) {
  const struct {
    float kmh;
    int shown;
  } cases[] = {{0, 0},   {12.4f, 12}, {12.6f, 13}, {30, 30}, {35, 35},
               {45, 36}, {55, 37},    {75, 39},    {135, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmh);
    EXPECT_EQ(std::lround(SpeedHandler::Shown(c.kmh)), c.shown);
  }
}

class SpeedometerTest : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    SessionSetup career;
    career.level = 3;
    career.unlockedLevels = 3;
    career.vehicle = 1;
    Start(career);  // the direct start: bus 1 stands at a start point, free
  }

  Pusher* Push(int bus, glm::vec3 velocity) {
    GameObject& object = *buses[static_cast<std::size_t>(bus)];
    object.SetActive(true);
    auto* pusher = object.GetComponent<Pusher>();
    if (!pusher) {
      pusher = object.AddComponent<Pusher>();
    }
    pusher->velocity = velocity;
    return pusher;
  }

  // Forward along the bus, in m/s.
  glm::vec3 Ahead(int bus, float metresPerSecond) const {
    return buses[static_cast<std::size_t>(bus)]->transform().forward() * metresPerSecond;
  }

  SpeedHandler* Speedometer() {
    GameObject* dial = GameObject::Create("Speedometer");
    dial->SetActive(false);
    auto* speedometer = dial->AddComponent<SpeedHandler>();
    speedometer->vehicles = manager->gameVehicle;
    speedometer->textSpeed =
        GameObject::Create("Digits", &dial->transform())->AddComponent<platform::Text>();
    for (int i = 0; i < 3; ++i) {
      speedometer->needle.emplace_back(
          GameObject::Create("Dot", &dial->transform())->AddComponent<platform::RectTransform>());
    }
    dial->SetActive(true);
    return speedometer;
  }

  static glm::vec2 NeedleTip(const SpeedHandler& speedometer) {
    return speedometer.needle.back()->anchoredPosition();
  }
};

TEST_F(SpeedometerTest, DigitsAndNeedleFollowTheBusInUseTenTimesASecond) {
  SpeedHandler* speedometer = Speedometer();
  speedometer->dialTop = 40.0f;
  Push(1, Ahead(1, 25.0f / kKmhPerMetrePerSecond));
  engine.Step(kFrame);  // Start; the first reading comes 0.1 s later
  EXPECT_EQ(speedometer->textSpeed->text, "");
  RunGameTime(0.1f);
  EXPECT_EQ(speedometer->textSpeed->text, "25") << "km/h, from a bus at 6.9 m/s";
  // 25 of a 0..40 dial is 5/8 of its 240° from -120°: 30° right of straight up.
  EXPECT_NEAR(speedometer->NeedleAngle(speedometer->speed), 30.0f, 0.01f);
  const glm::vec2 tip = NeedleTip(*speedometer);
  EXPECT_NEAR(glm::length(tip), speedometer->needleLength, 1e-3f);
  EXPECT_NEAR(tip.x, speedometer->needleLength * 0.5f, 0.05f);

  // Between readings the digits keep the last one.
  Push(1, Ahead(1, 145.0f / kKmhPerMetrePerSecond));
  engine.Step(kFrame);
  EXPECT_EQ(speedometer->textSpeed->text, "25");
  RunGameTime(0.1f);
  EXPECT_EQ(speedometer->textSpeed->text, "46") << "35 + 110 / 10";
  EXPECT_FLOAT_EQ(speedometer->NeedleAngle(speedometer->speed), 120.0f) << "stops at the end";

  // Reversing reads the speed, not its sign; the needle turns back from zero, never below it.
  Push(1, Ahead(1, -10.0f / kKmhPerMetrePerSecond));
  RunGameTime(0.15f);
  EXPECT_EQ(speedometer->textSpeed->text, "10");
  EXPECT_FLOAT_EQ(speedometer->NeedleAngle(-5.0f), -120.0f);

  // Paused, the display stands still.
  Push(1, Ahead(1, 0.0f));
  platform::Time::SetTimeScale(0.0f);
  for (int frame = 0; frame < 30; ++frame) {
    engine.Step(kFrame);
  }
  EXPECT_EQ(speedometer->textSpeed->text, "10");
  platform::Time::SetTimeScale(1.0f);
  RunGameTime(0.15f);
  EXPECT_EQ(speedometer->textSpeed->text, "0");
}

TEST_F(SpeedometerTest, AVehicleChangeMovesTheSpeedometerButNotThePlainReadout) {
  Push(1, Ahead(1, 55.0f / kKmhPerMetrePerSecond));
  Push(2, Ahead(2, 20.0f / kKmhPerMetrePerSecond));
  SpeedHandler* speedometer = Speedometer();
  auto* readout = GameObject::Create("Readout")->AddComponent<DragHandler>();
  readout->vehicles = manager->gameVehicle;
  readout->textSpeed = GameObject::Create("ReadoutText")->AddComponent<platform::Text>();
  engine.Step(kFrame);
  EXPECT_EQ(readout->textSpeed->text, "37") << "every frame, 35 + 20 / 10";
  RunGameTime(0.1f);
  EXPECT_EQ(speedometer->textSpeed->text, "37");

  speedometer->ChangeVehicle(2);
  RunGameTime(0.1f);
  EXPECT_EQ(speedometer->textSpeed->text, "20");
  EXPECT_EQ(readout->textSpeed->text, "37") << "it keeps the bus it took at start";

  speedometer->ChangeVehicle(7);  // no such bus: the reading stays on the last one
  RunGameTime(0.1f);
  EXPECT_EQ(speedometer->textSpeed->text, "20");
  speedometer->StopSpeedText();
  Push(2, Ahead(2, 0.0f));
  RunGameTime(0.3f);
  EXPECT_EQ(speedometer->textSpeed->text, "20");
}

}  // namespace
}  // namespace busline
