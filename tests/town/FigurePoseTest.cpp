// The people's figures posed from their animators: standing, walking at a pace, bowing and
// sitting, each eased in, on a headless engine with the real physics world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/MeshRenderer.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "town/FigurePose.h"
#include "town/PeopleBuilder.h"

namespace busline::scenetest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// How far a hanging limb points forward of straight down, degrees, relative to its parent.
float Swing(const platform::Transform* limb) {
  // Turns a straight-down vector by the limb's local rotation and measures the result: still down
  // is 0, level forward is 90, and backward is negative.
  const glm::vec3 along = limb->localRotation() * glm::vec3(0.0f, -1.0f, 0.0f);
  return glm::degrees(std::atan2(along.z, -along.y));
}

// How far a torso or head leans forward of upright, degrees.
float Lean(const platform::Transform* part) {
  // The same measure taken from straight up, so an upright part gives 0 and one tipped level
  // forward gives 90.
  const glm::vec3 along = part->localRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
  return glm::degrees(std::atan2(along.z, along.y));
}

class FigurePoseTest : public ::testing::Test {
 protected:
  // The one step at the end lets the figure run before a test reads its joints.
  FigurePoseTest() {
    engine.EmplaceModule<platform::PhysicsWorld>();
    figure = PeopleBuilder::Figure(platform::SceneManager::GetActiveScene(), "Walker", nullptr,
                                   PeopleBuilder::PassengerOutfit("Male", 0));
    figure->SetActive(true);
    animator = figure->GetComponent<platform::Animator>();
    joints = figure->GetComponent<FigurePose>()->joints;
    engine.Step(kFrame);
  }

  // Side 0 is the left leg and side 1 the right.
  float Thigh(int side) const { return Swing(joints.upperLegs[static_cast<std::size_t>(side)]); }
  // Knees fold backward: positive.
  float Knee(int side) const { return -Swing(joints.lowerLegs[static_cast<std::size_t>(side)]); }

  // The left thigh's swing every frame for `seconds`.
  std::vector<float> Record(float seconds) {
    // This also moves the engine on, so tests call it and drop the result when they only want an
    // eased change to settle.
    std::vector<float> swings;
    for (float t = 0.0f; t < seconds; t += kFrame) {
      engine.Step(kFrame);
      swings.push_back(Thigh(0));
    }
    return swings;
  }

  // Counts the passes from behind the body to in front, one for each full cycle of the leg: -5, 3,
  // 8, -2, 1 gives 2. A sample of exactly 0 counts as in front, so it is not counted twice.
  static int ForwardCrossings(const std::vector<float>& swings) {
    int crossings = 0;
    for (std::size_t i = 1; i < swings.size(); ++i) {
      crossings += swings[i - 1] < 0.0f && swings[i] >= 0.0f ? 1 : 0;
    }
    return crossings;
  }

  platform::Engine engine;
  platform::GameObject* figure = nullptr;
  platform::Animator* animator = nullptr;
  // Pointers into the figure's own transforms, usable only while the engine keeps the figure.
  FigurePose::Joints joints;
};

TEST_F(FigurePoseTest, StandingKeepsTheLegsStraightAndBreathes) {
  // Each starts at the far end of the other's range, so the first sample replaces both.
  float leastLean = 90.0f;
  float mostLean = -90.0f;
  for (float t = 0.0f; t < 5.0f; t += kFrame) {
    engine.Step(kFrame);
    for (int side = 0; side < 2; ++side) {
      ASSERT_NEAR(Thigh(side), 0.0f, 0.01f);
      ASSERT_NEAR(Knee(side), 0.0f, 0.01f);
    }
    leastLean = std::min(leastLean, Lean(joints.torso));
    mostLean = std::max(mostLean, Lean(joints.torso));
  }
  // The standing height of the hips, which the walking test expects to drop.
  EXPECT_NEAR(joints.hips->localPosition().y, 0.95f, 0.001f);
  EXPECT_GT(mostLean - leastLean, 0.5f) << "the chest rises and falls";
  EXPECT_LT(mostLean - leastLean, 4.0f) << "a little";
}

TEST_F(FigurePoseTest, WalkingSwingsTheLegsInOppositePhaseWithTheKneeFoldingOnTheSwing) {
  animator->SetBool("Move", true);
  // Lets the stride ease in, so that what follows measures a full walk.
  Record(1.0f);
  float widest = 0.0f;
  float deepestKnee = 0.0f;
  for (float t = 0.0f; t < 2.0f; t += kFrame) {
    engine.Step(kFrame);
    // The legs mirror each other in every frame: with the left thigh at 20 degrees, the right is
    // at -20.
    ASSERT_NEAR(Thigh(0), -Thigh(1), 0.01f) << "at " << t << " s";
    widest = std::max(widest, Thigh(0));
    deepestKnee = std::max(deepestKnee, Knee(0));
    ASSERT_GE(Knee(0), 0.0f) << "a knee never bends the wrong way";
  }
  EXPECT_GT(widest, 20.0f);
  EXPECT_LT(widest, 45.0f);
  EXPECT_GT(deepestKnee, 25.0f);
  EXPECT_LT(joints.hips->localPosition().y, 0.95f) << "a stride brings the hips down a little";
}

TEST_F(FigurePoseTest, TheWalkCycleQuickensAndLengthensWithSpeed) {
  struct Gait {
    int steps;
    float stride;
  };
  // Settles for a second at the new speed, then measures six. It works on the shared figure, so
  // the second call starts from the first one's walk rather than from standing.
  const auto gaitAt = [&](float speed) {
    animator->SetFloat("Speed", speed);
    Record(1.0f);
    const std::vector<float> swings = Record(6.0f);
    return Gait{ForwardCrossings(swings), *std::max_element(swings.begin(), swings.end())};
  };
  const Gait stroll = gaitAt(1.0f);
  const Gait run = gaitAt(3.0f);
  // Cadence gives cycles per second, so six seconds hold six times as many. One either way is
  // allowed because the window can open anywhere in a cycle.
  EXPECT_NEAR(stroll.steps, 6.0f * FigurePose::Cadence(1.0f), 1.0f);
  EXPECT_NEAR(run.steps, 6.0f * FigurePose::Cadence(3.0f), 1.0f);
  EXPECT_GT(run.steps, stroll.steps + 2);
  EXPECT_GT(run.stride, stroll.stride + 10.0f);

  animator->SetFloat("Speed", 0.0f);
  Record(1.0f);
  EXPECT_NEAR(Thigh(0), 0.0f, 0.01f) << "stopping brings the legs together again";
}

TEST_F(FigurePoseTest, StoppingEasesTheStrideOutRatherThanSnapping) {
  // The biggest change between neighbouring frames, which is how a snap would show.
  const auto largestStep = [](const std::vector<float>& swings) {
    float largest = 0.0f;
    for (std::size_t i = 1; i < swings.size(); ++i) {
      largest = std::max(largest, std::abs(swings[i] - swings[i - 1]));
    }
    return largest;
  };
  animator->SetFloat("Speed", 3.0f);
  Record(1.0f);
  const float striding = largestStep(Record(2.0f));
  animator->SetFloat("Speed", 0.0f);
  // Steady striding sets the measure for what is smooth. A thigh dropped from 30 degrees to 0 in a
  // single frame would show up as a step of 30.
  EXPECT_LE(largestStep(Record(1.0f)), striding + 0.5f) << "degrees in one frame";
}

// The parameter is the name of the animator flag that seats the figure, so both flags must meet
// the same expectations.
class SeatedPoseTest : public FigurePoseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SeatedPoseTest, SittingBendsHipsAndKneesAtRightAnglesGradually) {
  // A frame with the flag off gives the change to true a known start, whatever the flag held
  // before.
  animator->SetBool(GetParam(), false);
  engine.Step(kFrame);
  animator->SetBool(GetParam(), true);
  std::vector<float> thighs = Record(1.0f);
  for (int side = 0; side < 2; ++side) {
    EXPECT_NEAR(Thigh(side), 90.0f, 1.0f);
    EXPECT_NEAR(Knee(side), 90.0f, 1.0f);
  }
  EXPECT_NEAR(joints.hips->localPosition().y, 0.12f, 0.01f) << "down on the cushion";
  EXPECT_NEAR(Lean(joints.torso), 0.0f, 2.0f) << "upright once seated";
  // Counts the frames caught well between standing and seated. A pose that jumped from 0 to 90
  // would have none; eight frames are about 0.13 seconds.
  const auto between = std::count_if(thighs.begin(), thighs.end(),
                                     [](float swing) { return swing > 10.0f && swing < 80.0f; });
  EXPECT_GE(between, 8) << "the thighs come up over several frames";
  // With less than 10 degrees in each frame, a full rise of 90 takes at least ten frames.
  for (std::size_t i = 1; i < thighs.size(); ++i) {
    ASSERT_LT(thighs[i] - thighs[i - 1], 10.0f) << "no frame jumps";
  }
}

INSTANTIATE_TEST_SUITE_P(SitAndSitStart, SeatedPoseTest, ::testing::Values("Sit", "SitStart"));

TEST_F(FigurePoseTest, SittingDownBowsOnTheWayAndWalkingIntoASeatEndsSeated) {
  animator->SetBool("Sit", false);
  animator->SetBool("Move", true);
  Record(1.0f);
  // No step comes between the two flags, so the figure goes straight from its stride into sitting.
  animator->SetBool("Move", false);
  animator->SetBool("Sit", true);
  float deepestBow = 0.0f;
  // The bow has to be caught on the way, since the torso is upright again once seated.
  for (float t = 0.0f; t < 1.0f; t += kFrame) {
    engine.Step(kFrame);
    deepestBow = std::max(deepestBow, Lean(joints.torso));
  }
  EXPECT_GT(deepestBow, 15.0f) << "the torso leans forward while sitting down";
  EXPECT_NEAR(Thigh(0), 90.0f, 1.0f);
  EXPECT_NEAR(Thigh(1), 90.0f, 1.0f);
}

TEST_F(FigurePoseTest, BendingBowsFromTheHipsAndStraightensAgain) {
  animator->SetBool("Bend", true);
  const std::vector<float> thighs = Record(1.0f);
  EXPECT_GT(Lean(joints.torso), 25.0f);
  EXPECT_GT(Lean(joints.head), 0.0f) << "the head bows with it";
  EXPECT_NEAR(Thigh(0), 0.0f, 0.01f) << "the legs stay under the figure";
  EXPECT_GT(Knee(0), 5.0f);

  animator->SetBool("Bend", false);
  // A single frame after the flag is cleared most of the bow must remain; a pose that snapped back
  // would read near 0.
  engine.Step(kFrame);
  EXPECT_GT(Lean(joints.torso), 20.0f) << "it eases back up";
  Record(1.0f);
  EXPECT_LT(std::abs(Lean(joints.torso)), 2.0f);
}

TEST_F(FigurePoseTest, TheFigureIsDrawnInPartsThatNeverCollide) {
  int drawn = 0;
  int colliders = 0;
  // A std::function, so that the lambda can call itself by name.
  const std::function<void(const platform::Transform&)> visit = [&](const platform::Transform& t) {
    // The root is left out because it carries the capsule expected below; just the parts beneath
    // it must have no collider.
    if (&t != &figure->transform()) {
      colliders += static_cast<int>(t.gameObject().GetComponents<platform::Collider>().size());
    }
    drawn += t.gameObject().GetComponent<platform::MeshRenderer>() ? 1 : 0;
    for (const platform::Transform* child : t.Children()) {
      visit(*child);
    }
  };
  visit(figure->transform());
  EXPECT_EQ(colliders, 0);
  EXPECT_GE(drawn, 14);
  EXPECT_NE(figure->GetComponent<platform::CapsuleCollider>(), nullptr);
}

TEST(PassengerOutfitTest, EveryPassengerOfTheTownsPoolsDressesDifferently) {
  std::set<std::tuple<float, float, float, float, float, float>> outfits;
  int passengers = 0;
  // The pools hold 4, 4 and 3 passengers, so eleven different outfits are needed.
  for (const auto& [kind, count] : {std::pair{"Female", 4}, {"Male", 4}, {"Companion", 3}}) {
    for (int i = 0; i < count; ++i, ++passengers) {
      const PeopleBuilder::Outfit o = PeopleBuilder::PassengerOutfit(kind, i);
      // The set drops repeats, so its size equals the number of passengers only if no two tuples
      // match. Two outfits that differ merely in a colour channel left out here would count as the
      // same.
      outfits.emplace(o.skin.r, o.shirt.r, o.shirt.g, o.shirt.b, o.trousers.r, o.trousers.b);
    }
  }
  EXPECT_EQ(static_cast<int>(outfits.size()), passengers);
}

}  // namespace
}  // namespace busline::scenetest
