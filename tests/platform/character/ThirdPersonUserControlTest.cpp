// The walking driver: where the stick takes him, walls, kerbs, triggers and the walk animation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/character/ThirdPersonUserControl.h"
#include "platform/character/WalkControls.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Used for the capsule and for the expected stopping points, so the two cannot drift apart.
constexpr float kRadius = 0.3f;

// Notes the triggers an object enters, as "listener other".
class TriggerEars : public Component, public PhysicsListener {
 public:
  explicit TriggerEars(std::vector<std::string>& heard) : log(&heard) {}
  void OnTriggerEnter(Collider& other) override {
    // The listener's own object comes first, so the seat noticing the driver is noted as "seat
    // driver".
    log->push_back(gameObject().name + " " + other.gameObject().name);
  }

 private:
  std::vector<std::string>* log;  // kept by the test
};

// The members build the world from top to bottom, and the order matters: the engine has to exist
// before the first object, and the stick before MakeWalker, which hands it to the control.
// Destruction runs the other way round.
class WalkerTest : public ::testing::Test {
 protected:
  std::vector<std::string> heard;  // outlives the engine, whose shutdown still sends events
  Engine engine;
  PhysicsWorld& physics = engine.EmplaceModule<PhysicsWorld>();
  // The block is 1 m thick with its centre at -0.5, so its top lies at y = 0 and a walker on the
  // ground has a height of 0.
  GameObject* ground = Block("ground", {0.0f, -0.5f, 0.0f}, {200.0f, 1.0f, 200.0f});
  GameObject* driver = GameObject::Create("driver");
  WalkControls* stick = driver->AddComponent<WalkControls>();
  ThirdPersonUserControl* walker = MakeWalker();
  Animator* animator = driver->AddComponent<Animator>();

  // The size is the full extent and not half of it: a block 0.5 deep at z = 3 has its near face at
  // 2.75.
  static GameObject* Block(const char* name, glm::vec3 centre, glm::vec3 size) {
    GameObject* block = GameObject::Create(name);
    block->transform().SetPosition(centre);
    block->AddComponent<BoxCollider>()->size = size;
    return block;
  }

  ThirdPersonUserControl* MakeWalker() {
    // The body is kinematic, so gravity and contacts do not move it; the control does.
    driver->AddComponent<Rigidbody>()->isKinematic = true;
    auto* capsule = driver->AddComponent<CapsuleCollider>();
    capsule->radius = kRadius;
    capsule->height = 1.8f;
    // Half of the 1.8 m height is 0.9, so the capsule ends at the object's origin. That is why
    // feet() can return the plain position.
    capsule->center = {0.0f, 0.9f, 0.0f};
    auto* control = driver->AddComponent<ThirdPersonUserControl>();
    control->controls = stick;
    return control;
  }

  glm::vec3 feet() const { return driver->transform().position(); }
};

struct StickCase {
  const char* name;
  std::optional<glm::vec2> view;  // camera yaw and pitch (down) in degrees; none: world axes
  glm::vec2 move;
  bool run;
  // A unit vector in world axes, compared by dot product.
  glm::vec3 way;
  float speed;
};

class WalkerStickTest : public WalkerTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(WalkerStickTest, WalksWhereTheStickPointsSeenFromTheView) {
  const StickCase& c = GetParam();
  if (c.view) {
    GameObject* camera = GameObject::Create("camera");
    // The pitch is applied first and the yaw after it about the world's vertical, so the camera
    // looks down without changing its heading.
    camera->transform().SetRotation(glm::angleAxis(glm::radians(c.view->x), glm::vec3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(c.view->y), glm::vec3(1, 0, 0)));
    walker->view = &camera->transform();
  }
  stick->SetMove(c.move);
  stick->SetRun(c.run);
  engine.RunFor(2.0f);
  const glm::vec3 moved = feet();
  // The tolerance is what the walker covers in 0.1 s: 0.15 m on a walk of 3 m. It leaves room for
  // getting up to pace.
  EXPECT_NEAR(glm::length(moved), c.speed * 2.0f, 0.1f * c.speed);
  // A dot product of 0.999 allows about 2.6 degrees off the way.
  EXPECT_GT(glm::dot(glm::normalize(moved), c.way), 0.999f);
  EXPECT_NEAR(moved.y, 0.0f, 0.01f) << "on the ground";
  EXPECT_GT(glm::dot(driver->transform().forward(), c.way), 0.999f) << "facing the way";
  EXPECT_NEAR(walker->speed(), c.speed, 0.01f);
  EXPECT_NEAR(animator->GetFloat("Speed"), c.speed, 0.01f);
}

// A full stick walks at 1.5 and runs at 3.0. The diagonal (1, 1) has a length of 1.41 but must not
// give more than 1.5, while half a stick gives 0.75. With a yaw of 90 the camera faces +x, so its
// right is -z, and the 70 degrees of pitch must neither slow the walk nor push it into the ground.
INSTANTIATE_TEST_SUITE_P(
    Sticks, WalkerStickTest,
    ::testing::Values(
        StickCase{"ForwardIsWorldZ", std::nullopt, {0, 1}, false, {0, 0, 1}, 1.5f},
        StickCase{"RightIsWorldX", std::nullopt, {1, 0}, false, {1, 0, 0}, 1.5f},
        StickCase{"DiagonalIsNoFaster", std::nullopt, {1, 1}, false, {0.7071f, 0, 0.7071f}, 1.5f},
        StickCase{"HalfStickWalksSlower", std::nullopt, {0, -0.5f}, false, {0, 0, -1}, 0.75f},
        StickCase{"ForwardFollowsTheCamera", glm::vec2(90, 0), {0, 1}, false, {1, 0, 0}, 1.5f},
        StickCase{"RightOfACameraLookingDown", glm::vec2(90, 70), {1, 0}, true, {0, 0, -1}, 3.0f}),
    [](const ::testing::TestParamInfo<StickCase>& tested) {
      // GoogleTest makes this part of the test's name, so it has to be unique and hold only
      // letters, digits and underscores.
      return std::string(tested.param.name);
    });

TEST_F(WalkerTest, StopsAtAWallAndSlidesAlongIt) {
  Block("wall", {0.0f, 1.5f, 3.0f}, {20.0f, 3.0f, 0.5f});
  stick->SetMove({0, 1});
  // Four seconds at 1.5 would reach z = 6, well past the wall, if nothing stopped him.
  engine.RunFor(4.0f);
  // 3.0 less half the wall's depth and less the capsule's radius is 2.45, where the capsule
  // touches the wall.
  const float face = 3.0f - 0.25f - kRadius;
  EXPECT_LT(feet().z, face + 0.005f);
  EXPECT_GT(feet().z, face - 0.05f) << "right up to it";
  EXPECT_LT(walker->speed(), 0.05f);

  stick->SetMove({1, 1});  // into the wall at 45°: along it at the part of the pace that is left
  engine.RunFor(2.0f);
  EXPECT_LT(feet().z, face + 0.005f);
  // Only the sideways part of the pace is left: 2 s × 1.5 × 0.7071 is about 2.12 m.
  EXPECT_NEAR(feet().x, 2.0f * 1.5f * 0.7071f, 0.15f);
}

TEST_F(WalkerTest, StepsUpAKerbButNotOntoAWall) {
  // The kerb's top is at 0.2 and it reaches from z = 2 to z = 4. The first walk ends near its
  // middle, and the next 2.25 m end at about 5.25, clear of its far edge.
  Block("kerb", {0.0f, 0.1f, 3.0f}, {4.0f, 0.2f, 2.0f});
  Block("ledge", {10.0f, 0.3f, 3.0f}, {4.0f, 0.6f, 2.0f});
  stick->SetMove({0, 1});
  engine.RunFor(2.0f);  // 3 m: onto the kerb
  EXPECT_NEAR(feet().y, 0.2f, 0.01f);
  engine.RunFor(1.5f);  // and off its far side
  EXPECT_NEAR(feet().y, 0.0f, 0.01f);

  // The stick is still pushed forward from before, so he starts walking towards the ledge at once.
  driver->transform().SetPosition({10.0f, 0.0f, 0.0f});
  engine.RunFor(3.0f);
  EXPECT_NEAR(feet().y, 0.0f, 0.01f) << "0.6 m is more than a step";
  // The ledge's near face is at z = 2, so the capsule's centre stops at 1.7.
  EXPECT_LT(feet().z, 2.0f - kRadius + 0.005f);
}

TEST_F(WalkerTest, WalkingIntoATriggerIsHeardOnBothSides) {
  GameObject* seat = Block("seat", {0.0f, 1.0f, 2.0f}, {1.0f, 2.0f, 1.0f});
  seat->GetComponent<BoxCollider>()->isTrigger = true;
  seat->AddComponent<TriggerEars>(heard);
  driver->AddComponent<TriggerEars>(heard);
  stick->SetMove({0, 1});
  engine.RunFor(2.0f);
  // Which side hears first is left open, so the notes are sorted. Comparing the whole list also
  // fails if an entry is reported twice.
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"driver seat", "seat driver"}));
  // The seat ends at z = 2.5, so he has walked right through it.
  EXPECT_GT(feet().z, 2.5f) << "a trigger does not stop the walk";
}

TEST_F(WalkerTest, ADisabledControlLeavesTheCharacterStanding) {
  stick->SetMove({0, 1});
  engine.RunFor(0.5f);
  walker->SetEnabled(false);
  // No frame runs between the disabling and this check, so the control has to clear the animator's
  // speed while it is being switched off. Otherwise the walk animation would go on with him
  // standing still.
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  const glm::vec3 left = feet();
  engine.RunFor(1.0f);
  EXPECT_EQ(feet(), left);
}

TEST(WalkControls, ClampsEachAxisAndReadsNanAsCentred) {
  WalkControls stick;
  stick.SetMove({3.0f, -2.0f});
  EXPECT_EQ(stick.move(), glm::vec2(1.0f, -1.0f));
  // Comparisons with NaN are false, so a plain clamp would let it through into the position. Only
  // the bad axis is centred; the other keeps its value.
  stick.SetMove({std::nanf(""), 0.5f});
  EXPECT_EQ(stick.move(), glm::vec2(0.0f, 0.5f));
}

}  // namespace
}  // namespace platform
