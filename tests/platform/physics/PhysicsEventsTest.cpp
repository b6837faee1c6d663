// Trigger and collision events: their order, who hears them, and the rules for which pairs
// report at all.
#include <algorithm>

#include "PhysicsScene.h"

namespace platform::physicstest {
namespace {

using Strings = std::vector<std::string>;

using PhysicsEventsTest = PhysicsScene;

// The bus's front face starts at x = -2.5 and the gate's near face is at x = -1, so at 0.1 m a
// step they touch after about 15 steps and part after about 45. That gives some 30 steps of
// overlap, and 100 steps carry the bus well past the gate, so the exit is in the log too.
TEST_F(PhysicsEventsTest, ABodyPassingATriggerGivesEnterStayExitToBothObjects) {
  GameObject* gate = Box("gate", {0, 0, 0}, glm::vec3(2.0f));
  gate->tag = "CheckPoint";
  ColliderOf(gate)->isTrigger = true;
  EventRecorder* gateEars = Listen(gate);
  GameObject* bus = Box("bus", {-3, 0, 0});
  bus->tag = "Player";
  // Without gravity the bus keeps its height and crosses the gate in a straight line.
  Rigidbody* body = AddBody(bus, false);
  body->SetVelocity({5.0f, 0.0f, 0.0f});
  EventRecorder* busEars = Listen(bus);
  Steps(100);  // 10 m: through the gate and out
  // Heard folds equal neighbours, so a long run of stays counts as one entry and the list shows
  // the order alone.
  EXPECT_EQ(Heard("gate"),
            (Strings{"gate TriggerEnter bus", "gate TriggerStay bus", "gate TriggerExit bus"}));
  EXPECT_EQ(Heard("bus"),
            (Strings{"bus TriggerEnter gate", "bus TriggerStay gate", "bus TriggerExit gate"}));
  // Counted in the raw log, because the folded list cannot tell one stay from thirty.
  EXPECT_GT(std::count(events.begin(), events.end(), "gate TriggerStay bus"), 5);
  // Asserted rather than expected, since the next line reads through this pointer.
  ASSERT_EQ(gateEars->lastOther, ColliderOf(bus));
  EXPECT_TRUE(gateEars->lastOther->gameObject().CompareTag("Player"));
  EXPECT_EQ(busEars->lastOther, ColliderOf(gate));
  EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f) << "a trigger never pushes";
}

// The bus object has the body but no collider; its shapes sit on two children. Box places by world
// position even under a parent, so the hull starts exactly at the bus's origin.
TEST_F(PhysicsEventsTest, ABodyHearsWhatItsChildCollidersMeet) {
  GameObject* gate = Box("gate", {0, 0, 0}, glm::vec3(2.0f));
  ColliderOf(gate)->isTrigger = true;
  Listen(gate);
  GameObject* bus = GameObject::Create("bus");
  bus->transform().SetPosition({-4, 0, 0});
  Rigidbody* body = AddBody(bus, false);
  Listen(bus);
  GameObject* hull = Box("hull", {-4, 0, 0}, glm::vec3(1.0f), &bus->transform());
  hull->tag = "Player";
  Listen(hull);
  // A trigger of the bus overlapping its own hull.
  GameObject* door = Box("door", {-4, 0, 0.4f}, glm::vec3(0.5f), &bus->transform());
  // The door spans z 0.15 to 0.65 and the hull -0.5 to 0.5, so they overlap for the whole run. A
  // report between them would show up in the hull's list below.
  ColliderOf(door)->isTrigger = true;
  body->SetVelocity({5.0f, 0.0f, 0.0f});
  Steps(100);
  for (const std::string part : {"hull", "door"}) {  // a body's trigger meets a static trigger too
    // Filtered by the other's name, because both parts are inside the gate at the same time and
    // their mixed stays would not fold into one entry.
    EXPECT_EQ(Heard("gate", part), (Strings{"gate TriggerEnter " + part, "gate TriggerStay " + part,
                                            "gate TriggerExit " + part}));
  }
  EXPECT_EQ(Heard("hull"),
            (Strings{"hull TriggerEnter gate", "hull TriggerStay gate", "hull TriggerExit gate"}))
      << "the hull never meets the door of its own body";
  // Taken from the raw log, since Heard would merge two equal enters if they came one right after
  // the other.
  EXPECT_EQ(std::count(events.begin(), events.end(), "bus TriggerEnter gate"), 2)
      << "the bus hears the gate once for each of its colliders";
  EXPECT_EQ(std::count(events.begin(), events.end(), "bus TriggerExit gate"), 2);
  EXPECT_NEAR(bus->transform().position().x, -4.0f + 10.0f, 1e-3f);
  EXPECT_NEAR(hull->transform().position().x, -4.0f + 10.0f, 1e-3f);
}

TEST_F(PhysicsEventsTest, ACollisionTellsEachSideAboutTheOther) {
  GameObject* ground = Ground();
  EventRecorder* groundEars = Listen(ground);
  // The bottom face starts at y = 1, and v = sqrt(2 * 9.81 * 1) is about 4.4.
  GameObject* crate = Box("crate", {0.0f, 1.5f, 0.0f});  // falls 1 m: about 4.4 m/s at impact
  Rigidbody* body = AddBody(crate);
  EventRecorder* crateEars = Listen(crate);
  Steps(100);
  EXPECT_EQ(Heard("crate"), (Strings{"crate CollisionEnter ground", "crate CollisionStay ground"}));
  // The recorder overwrites firstCollision on an enter but not on a stay or exit, so it still
  // holds the values of the impact while the crate lies at rest.
  const Collision& hit = crateEars->firstCollision;
  EXPECT_EQ(hit.collider, ColliderOf(ground));
  EXPECT_EQ(&hit.gameObject(), ground);
  // The ground has a collider but no Rigidbody, so there is no body to name.
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The velocity is the other side's minus the listener's own: 0 - (-4.4) = +4.4 for the crate.
  // The range up to 5.0 leaves room for the impact falling between two fixed steps.
  EXPECT_GT(hit.relativeVelocity.y, 3.5f) << "the ground rises towards the falling crate";
  EXPECT_LT(hit.relativeVelocity.y, 5.0f);
  ASSERT_FALSE(hit.contacts.empty());
  for (const ContactPoint& contact : hit.contacts) {
    EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
    EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
    EXPECT_EQ(contact.thisCollider, ColliderOf(crate));
    EXPECT_EQ(contact.otherCollider, ColliderOf(ground));
  }
  // The same impact from the ground's side: velocity and normal both change sign.
  const Collision& seen = groundEars->firstCollision;
  EXPECT_EQ(seen.rigidbody, body);
  EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-5f);
  ASSERT_FALSE(seen.contacts.empty());
  EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 1e-3f);

  events.clear();
  // Lifted far clear of the ground, so a single step finds the pair apart and is too short for the
  // crate to fall back.
  crate->transform().SetPosition({0.0f, 5.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(Heard("ground"), (Strings{"ground CollisionExit crate"}));
  EXPECT_EQ(Heard("crate"), (Strings{"crate CollisionExit ground"}));
  EXPECT_TRUE(crateEars->lastCollision.contacts.empty());
}

// Static means a collider without a Rigidbody; the other solid and trigger kinds differ in
// isTrigger and isKinematic.
enum class Kind { Static, StaticTrigger, Kinematic, KinematicTrigger, Dynamic };

struct RuleCase {
  const char* name;
  Kind first;
  Kind second;
  // The bare event word; the test builds the full line from it, so "TriggerEnter" becomes "a
  // TriggerEnter b".
  const char* heard;  // by "a" about "b" in the first step, or empty
};

class PhysicsEventRuleTest : public PhysicsScene, public ::testing::WithParamInterface<RuleCase> {
 protected:
  GameObject* Make(const std::string& name, Kind kind, const glm::vec3& position) {
    GameObject* object = Box(name, position);
    ColliderOf(object)->isTrigger = kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger;
    if (kind == Kind::Kinematic || kind == Kind::KinematicTrigger || kind == Kind::Dynamic) {
      // Gravity is off so that a dynamic object stays in its overlap until the first step has
      // looked at the pair.
      AddBody(object, false)->isKinematic = kind != Kind::Dynamic;
    }
    Listen(object);
    return object;
  }
};

TEST_P(PhysicsEventRuleTest, APairReportsOnlyWithTheBodiesItNeeds) {
  const RuleCase& c = GetParam();
  Make("a", c.first, {0.0f, 0.0f, 0.0f});
  Make("b", c.second, {0.0f, 0.5f, 0.0f});  // overlapping by half
  Steps(1);
  // An empty string starts with its terminator, so *c.heard is false and the expected list is
  // empty.
  const Strings expected = *c.heard ? Strings{std::string("a ") + c.heard + " b"} : Strings{};
  // One step gives the enter alone; a stay needs a further step.
  EXPECT_EQ(Heard("a"), expected);
  Steps(5);
  // Only emptiness is compared, because by now b may also have heard stays, or an exit once a
  // solid pair has been pushed apart.
  EXPECT_EQ(Heard("b").empty(), expected.empty()) << "both sides hear it, or neither";
}

// The table amounts to two rules: a pair with a trigger needs a Rigidbody on at least one side,
// kinematic or not, while a pair of solids needs a dynamic one.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PhysicsEventRuleTest,
    ::testing::Values(
        RuleCase{"StaticStatic", Kind::Static, Kind::Static, ""},
        RuleCase{"StaticTriggerStatic", Kind::StaticTrigger, Kind::Static, ""},
        RuleCase{"StaticTriggers", Kind::StaticTrigger, Kind::StaticTrigger, ""},
        RuleCase{"KinematicStatic", Kind::Kinematic, Kind::Static, ""},
        RuleCase{"KinematicKinematic", Kind::Kinematic, Kind::Kinematic, ""},
        RuleCase{"KinematicStaticTrigger", Kind::Kinematic, Kind::StaticTrigger, "TriggerEnter"},
        RuleCase{"KinematicTriggerStatic", Kind::KinematicTrigger, Kind::Static, "TriggerEnter"},
        RuleCase{"DynamicStaticTrigger", Kind::Dynamic, Kind::StaticTrigger, "TriggerEnter"},
        RuleCase{"DynamicStatic", Kind::Dynamic, Kind::Static, "CollisionEnter"},
        RuleCase{"KinematicDynamic", Kind::Kinematic, Kind::Dynamic, "CollisionEnter"}),
    CaseName());

TEST_F(PhysicsEventsTest, ATriggerTurnedSolidStopsWhatFalls) {
  GameObject* floor = Ground();
  ColliderOf(floor)->isTrigger = true;
  GameObject* crate = Box("crate", {0.0f, 3.0f, 0.0f});
  AddBody(crate);
  Listen(crate);
  // In 0.2 s the crate falls about 0.2 m, so it is still far above the floor when the floor turns
  // solid. That is why no trigger event is expected.
  Steps(10);
  ColliderOf(floor)->isTrigger = false;
  Steps(100);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  EXPECT_EQ(Heard("crate"), (Strings{"crate CollisionEnter ground", "crate CollisionStay ground"}));
}

TEST_F(PhysicsEventsTest, ASolidTurnedTriggerLetsItsLoadFallThrough) {
  GameObject* floor = Ground();
  GameObject* crate = Box("crate", {0.0f, 0.5f, 0.0f});
  AddBody(crate);
  Listen(crate);
  // Lets the contact form first, so that there is a collision to end when the floor changes.
  Steps(20);
  ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
  events.clear();
  ColliderOf(floor)->isTrigger = true;
  // One second of free fall is nearly 5 m. The crate is out of the 1 m thick floor after 2 m, so
  // the trigger's exit falls within these steps as well.
  Steps(50);
  EXPECT_LT(crate->transform().position().y, -3.0f);
  EXPECT_EQ(Heard("crate"), (Strings{"crate CollisionExit ground", "crate TriggerEnter ground",
                                     "crate TriggerStay ground", "crate TriggerExit ground"}));
}

enum class Removal { DisableTriggerCollider, DeactivateTrigger, DestroyTrigger, DeactivateBody };

struct RemovalCase {
  const char* name;
  Removal removal;
  // Kept in sorted order, because the test sorts the log before comparing.
  Strings heard;  // in the steps after the removal
};

class ColliderRemovalTest : public PhysicsScene,
                            public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ColliderRemovalTest, LeavingTheWorldInsideATriggerGivesOneExitAndThenNothing) {
  const RemovalCase& c = GetParam();
  GameObject* gate = Box("gate", {0, 0, 0}, glm::vec3(2.0f));
  ColliderOf(gate)->isTrigger = true;
  Listen(gate);
  GameObject* bus = Box("bus", {0, 0, 0});
  AddBody(bus, false);
  Listen(bus);
  Steps(3);
  // The removal must happen while the two overlap; otherwise there would be no exit to look for.
  ASSERT_EQ(Heard("bus"), (Strings{"bus TriggerEnter gate", "bus TriggerStay gate"}));
  events.clear();
  switch (c.removal) {
    case Removal::DisableTriggerCollider:
      ColliderOf(gate)->SetEnabled(false);
      break;
    case Removal::DeactivateTrigger:
      gate->SetActive(false);
      break;
    case Removal::DestroyTrigger:
      Object::Destroy(gate);
      break;
    case Removal::DeactivateBody:
      bus->SetActive(false);
      break;
  }
  engine.Step(0.001f);  // a frame without a fixed step, at whose end a destroy takes effect
  Steps(5);
  std::sort(events.begin(), events.end());  // the two sides may come in either order
  // The whole unfolded log is compared, so a second exit or a late stay would fail the case.
  EXPECT_EQ(events, c.heard);
}

// Disabling just the collider leaves both recorders listening. When a whole object is deactivated
// or destroyed its own recorder falls silent, and the exit reaches the other side alone.
INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderRemovalTest,
    ::testing::Values(
        RemovalCase{"DisableTriggerCollider",
                    Removal::DisableTriggerCollider,
                    {"bus TriggerExit gate", "gate TriggerExit bus"}},
        RemovalCase{"DeactivateTrigger", Removal::DeactivateTrigger, {"bus TriggerExit gate"}},
        RemovalCase{"DestroyTrigger", Removal::DestroyTrigger, {"bus TriggerExit gate"}},
        RemovalCase{"DeactivateBody", Removal::DeactivateBody, {"gate TriggerExit bus"}}),
    CaseName());

TEST_F(PhysicsEventsTest, EnablingAColliderInsideATriggerGivesEnter) {
  GameObject* gate = Box("gate", {0, 0, 0}, glm::vec3(2.0f));
  ColliderOf(gate)->isTrigger = true;
  // Disabled before the first step, so the bus rests inside the gate without a pair ever being
  // reported.
  ColliderOf(gate)->SetEnabled(false);
  Listen(gate);
  GameObject* bus = Box("bus", {0, 0, 0});
  AddBody(bus, false);
  Steps(3);
  EXPECT_TRUE(events.empty());
  ColliderOf(gate)->SetEnabled(true);
  Steps(1);
  EXPECT_EQ(events, (Strings{"gate TriggerEnter bus"}));
}

// A listener that deactivates the trigger it entered, as a one-shot pickup does.
class OneShot : public Component, public PhysicsListener {
 public:
  // This runs in the middle of the event's delivery, so the pickup goes inactive before later
  // listeners have had their turn.
  void OnTriggerEnter(Collider& other) override { other.gameObject().SetActive(false); }
};

TEST_F(PhysicsEventsTest, AListenerMayTakeTheOtherColliderAwayDuringItsEvent) {
  GameObject* pickup = Box("pickup", {0, 0, 0}, glm::vec3(2.0f));
  ColliderOf(pickup)->isTrigger = true;
  Listen(pickup);
  GameObject* bus = Box("bus", {-2, 0, 0});
  AddBody(bus, false)->SetVelocity({5.0f, 0.0f, 0.0f});
  // Added before the recorder on purpose: the order of the two components is what the check on
  // "bus" relies on.
  bus->AddComponent<OneShot>();
  Listen(bus);
  Steps(60);
  EXPECT_FALSE(pickup->activeSelf());
  // The bus's recorder, after the OneShot on the same object, still hears the enter before the
  // exit the OneShot caused; the inactive pickup hears no more.
  EXPECT_EQ(Heard("bus"), (Strings{"bus TriggerEnter pickup", "bus TriggerExit pickup"}));
  // One enter or none, depending on which side is told first.
  EXPECT_LE(Heard("pickup").size(), 1u);
}

}  // namespace
}  // namespace platform::physicstest
