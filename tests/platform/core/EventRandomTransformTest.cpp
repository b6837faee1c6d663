// Events, random numbers, transforms and weak references of the engine core.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace platform {
namespace {

// Each component may differ by less than 1e-4, which absorbs the rounding of rotations.
bool Near(glm::vec3 a, glm::vec3 b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(EventTest, HandlersRunInOrderAndUnsubscribeIsSafe) {
  Event<bool> changed;
  std::vector<std::string> calls;
  EventToken first = changed.Subscribe([&](bool v) { calls.push_back(v ? "1:on" : "1:off"); });
  EventToken second = changed.Subscribe([&](bool v) { calls.push_back(v ? "2:on" : "2:off"); });
  changed.Invoke(true);
  changed.Unsubscribe(first);
  changed.Unsubscribe(first);  // not subscribed any more: nothing happens
  // A token that no Subscribe has filled in must be as harmless as a used one.
  EventToken never;
  changed.Unsubscribe(never);
  changed.Invoke(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:on", "2:on", "2:off"}));
  EXPECT_EQ(changed.HandlerCount(), 1u);
  (void)second;
}

// The first raise runs both handlers, though the first removes itself while the list is being
// walked; the second raise runs only the other one. That makes 2 + 1 = 3.
TEST(EventTest, AHandlerUnsubscribingDuringTheRaiseDoesNotDisturbIt) {
  Event<> raised;
  int count = 0;
  // Declared ahead of the subscription because the handler captures it by reference and reads it
  // only when the event is raised, by which time it has been assigned.
  EventToken self;
  self = raised.Subscribe([&] {
    ++count;
    raised.Unsubscribe(self);
  });
  raised.Subscribe([&] { ++count; });
  raised.Invoke();
  raised.Invoke();
  EXPECT_EQ(count, 3);
}

TEST(RandomTest, RangeHasAnExclusiveTopAndIsReproducible) {
  Random::InitState(42);
  std::vector<int> first;
  bool sawZero = false, sawTop = false;
  // A thousand draws from five values make missing the bottom or the top value practically
  // impossible, and the fixed seed gives the same result on each run.
  for (int i = 0; i < 1000; ++i) {
    const int value = Random::Range(0, 5);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 5);
    sawZero |= value == 0;
    sawTop |= value == 4;
    // The first ten draws are kept and compared after the same seed is set again.
    if (i < 10) {
      first.push_back(value);
    }
  }
  EXPECT_TRUE(sawZero && sawTop);
  EXPECT_EQ(Random::Range(3, 3), 3) << "empty range gives its bottom";
  Random::InitState(42);
  for (int expected : first) {
    EXPECT_EQ(Random::Range(0, 5), expected);
  }
  // Unlike the integer range, the float range may return its top.
  const float f = Random::Range(-1.0f, 1.0f);
  EXPECT_TRUE(f >= -1.0f && f <= 1.0f);
}

TEST(TransformTest, WorldAndLocalPosesComposeThroughTheHierarchy) {
  Engine engine;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  Transform& p = parent->transform();
  Transform& c = child->transform();
  p.SetPosition({10, 0, 0});
  p.SetEulerAngles({0, 90, 0});  // yaw right: local forward becomes world +x
  // The parent's yaw turns the local (0, 0, 2) into (2, 0, 0), and its position adds 10, which
  // gives (12, 0, 0).
  c.SetLocalPosition({0, 0, 2});
  EXPECT_TRUE(Near(c.position(), {12, 0, 0}));
  EXPECT_TRUE(Near(c.forward(), {1, 0, 0}));
  EXPECT_TRUE(Near(p.InverseTransformPoint(c.position()), {0, 0, 2}));

  c.SetParent(nullptr);  // keeps the world pose
  EXPECT_TRUE(Near(c.position(), {12, 0, 0}));
  EXPECT_TRUE(Near(c.forward(), {1, 0, 0}));
  // With true the world pose stays and the local one is worked out anew, back to (0, 0, 2).
  c.SetParent(&p, true);
  EXPECT_TRUE(Near(c.localPosition(), {0, 0, 2}));
  // With false the local numbers stay as they are and, with no parent left, count as world
  // coordinates: the child jumps from (12, 0, 0) to (0, 0, 2).
  c.SetParent(nullptr, false);  // keeps the local pose
  EXPECT_TRUE(Near(c.position(), {0, 0, 2}));
}

TEST(TransformTest, ChangeStampGrowsWhenAnAncestorMoves) {
  Engine engine;
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", &parent->transform());
  // Only growth is checked, not the amount. The child itself is never touched, so the change has
  // to reach it from the parent.
  const auto before = child->transform().changeStamp();
  parent->transform().SetPosition({1, 2, 3});
  EXPECT_GT(child->transform().changeStamp(), before);
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  Transform& t = GameObject::Create("eye")->transform();
  t.SetPosition({0, 0, 0});
  // The target is a point and not a direction. Looking along -z is a half turn, which must not tip
  // the up axis over.
  t.LookAt({0, 0, -5});
  EXPECT_TRUE(Near(t.forward(), {0, 0, -1}));
  EXPECT_TRUE(Near(t.up(), {0, 1, 0}));
  t.LookAt({3, 0, 0});
  EXPECT_TRUE(Near(t.forward(), {1, 0, 0}));
}

TEST(RefTest, StaleHandleReadsEmptyEvenWhenTheSlotIsReused) {
  Engine engine;
  auto* first = GameObject::Create("first");
  Ref<GameObject> ref = first;
  Object::Destroy(first);
  // Destroy takes effect at the end of a frame, so this step is needed before the slot can be used
  // again.
  engine.Step(0.01f);
  auto* second = GameObject::Create("second");  // likely reuses the slot
  // If the handle knew only its slot, it would now point at the second object.
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  Ref<GameObject> live = second;
  EXPECT_EQ(live.Get(), second);
}

TEST(InputTest, EdgesLastOneFrameAndPointerAxesFollowMotion) {
  Engine engine;
  Input::SetKey(KeyCode::Escape, true);
  Input::SetPointer({100, 100}, true);
  // What is set between two steps becomes readable with the next step, which also works out the
  // edges and the pointer's motion.
  engine.Step(0.01f);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_TRUE(Input::GetMouseButtonDown());
  // From (100, 100) to (130, 90) is +30 and -10 before scaling.
  Input::SetPointer({130, 90}, true);
  engine.Step(0.01f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 30 * Input::kPointerAxisScale);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -10 * Input::kPointerAxisScale);
  Input::SetKey(KeyCode::Escape, false);
  // The key is already up when the frame samples it, yet the press has to be reported, or a quick
  // tap would be lost.
  Input::SetKey(KeyCode::H, true);  // pressed and released between two frames
  Input::SetKey(KeyCode::H, false);
  engine.Step(0.01f);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::H));
  // The pointer was not moved since the last step, so its axis falls back to 0. A name that no
  // axis has reads 0 too.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Unknown"), 0.0f);
}

TEST(LayersTest, NamesAndMasks) {
  Layers::Define(8, "Line");
  EXPECT_EQ(Layers::NameToLayer("Line"), 8);
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(Layers::LayerToName(8), "Line");
  // Layer 8 is bit 8, so the mask is 1 << 8 = 256. The -1 that an unknown name gives has to become
  // an empty mask, since shifting by a negative count is undefined.
  EXPECT_EQ(Layers::Mask(8), 256u);
  EXPECT_EQ(Layers::Mask(-1), 0u);
}

TEST(EngineTest, PostedActionsRunOnTheNextFrame) {
  Engine engine;
  int calls = 0;
  // The action captures a local by reference, which works because the step that runs it comes
  // before the end of the test.
  engine.Post([&] { ++calls; });
  EXPECT_EQ(calls, 0);
  engine.Step(0.01f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace platform
