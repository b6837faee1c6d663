// The simple walkers a scene sets going by itself: a figure that walks to a point and vanishes,
// and the walk-away walker started by an animation event instead of the step-out hand-over.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "rides/MoveTowardsDestination.h"
#include "rides/WalkToDisable.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

using platform::GameObject;

class WalkersTest : public testsupport::GameFixture {
 protected:
  platform::Transform& Target(glm::vec3 position) {
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition(position);
    return target->transform();
  }
};

TEST_F(WalkersTest, AFigureWalksToItsTargetAtTwoMetresASecondAndVanishesThere) {
  GameObject* figure = GameObject::Create("Figure");
  auto* walker = figure->AddComponent<WalkToDisable>();
  walker->target = &Target({0.0f, 0.0f, 3.0f});

  engine.RunFor(1.0f);
  EXPECT_TRUE(figure->activeSelf());
  EXPECT_NEAR(figure->transform().position().z, 2.0f, 0.05f);

  engine.RunFor(0.6f);
  EXPECT_FALSE(figure->activeSelf());
}

TEST_F(WalkersTest, AnIdleWalkAwayWalkerSetsOffOnlyWhenStartWalkingIsCalled) {
  GameObject* passenger = GameObject::Create("Passenger");
  passenger->AddComponent<platform::Animator>();
  auto* walker = passenger->AddComponent<MoveTowardsDestination>();
  walker->target = &Target({0.0f, 0.0f, 20.0f});

  engine.RunFor(0.5f);
  EXPECT_EQ(passenger->transform().position(), glm::vec3(0.0f));

  walker->StartWalking();
  EXPECT_FLOAT_EQ(passenger->transform().position().y, MoveTowardsDestination::kStartLift);
  engine.RunFor(1.0f);
  EXPECT_FALSE(walker->Arrived());
  EXPECT_NEAR(passenger->transform().position().z, walker->speed, 0.1f);
}

}  // namespace
}  // namespace busline
