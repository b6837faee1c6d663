// Scale tweens in game time: reaching the target, pausing with the time scale, cancelling, and
// objects that go away under a running tween.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Tween.h"

namespace platform {
namespace {

// Runs scale tweens on one object by stepping a headless engine and compares the scale, the
// running state and the number of callbacks at chosen moments. Starting a tween changes nothing by
// itself; the scale moves when frames are stepped. The run times leave a margin around the end of
// a tween, so the checks do not depend on the exact frame in which it finishes.
constexpr float kFrame = 1.0f / 60.0f;

class Tweening : public ::testing::Test {
 protected:
  // Declared before the engine so that it outlives it; the card is created only once the engine
  // exists.
  int completions = 0;
  Engine engine;
  GameObject* card = GameObject::Create("Card");
  std::function<void()> countCompletion = [this] { ++completions; };
};

TEST_F(Tweening, ScalesLinearlyToTheTargetOverItsDurationThenCallsBackOnce) {
  const TweenHandle shrink = Tween::ScaleTo(*card, glm::vec3(0.0f), 0.6f, countCompletion);
  engine.RunFor(0.3f, kFrame);
  EXPECT_NEAR(card->transform().localScale().x, 0.5f, 0.02f);
  EXPECT_TRUE(Tween::IsRunning(shrink));
  // Now at 0.55 of 0.6 seconds, with about a twelfth of the scale left; the next 0.07 seconds
  // carry it past the end.
  engine.RunFor(0.25f, kFrame);
  EXPECT_GT(card->transform().localScale().y, 0.0f);
  EXPECT_EQ(completions, 0);
  engine.RunFor(0.07f, kFrame);
  EXPECT_EQ(card->transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsRunning(shrink));
  engine.RunFor(0.5f, kFrame);
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, HoldsWhileTheTimeScaleIsZero) {
  Tween::ScaleTo(*card, glm::vec3(2.0f), 1.0f, countCompletion);
  engine.RunFor(0.5f, kFrame);
  const glm::vec3 halfway = card->transform().localScale();
  Time::SetTimeScale(0.0f);
  engine.RunFor(2.0f, kFrame);
  EXPECT_EQ(card->transform().localScale(), halfway);
  EXPECT_EQ(completions, 0);
  Time::SetTimeScale(1.0f);
  // 0.5 seconds before the pause and 0.55 after it pass the duration of 1, so the tween resumes
  // where it held.
  engine.RunFor(0.55f, kFrame);
  EXPECT_EQ(card->transform().localScale(), glm::vec3(2.0f));
  EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, ACancelledOrReplacedTweenStopsWithoutItsCallback) {
  const TweenHandle first = Tween::ScaleTo(*card, glm::vec3(0.0f), 1.0f, countCompletion);
  engine.RunFor(0.25f, kFrame);
  Tween::Cancel(first);
  const glm::vec3 stopped = card->transform().localScale();
  engine.RunFor(1.0f, kFrame);
  EXPECT_EQ(card->transform().localScale(), stopped);

  bool grown = false;
  Tween::ScaleTo(*card, glm::vec3(0.0f), 0.5f, countCompletion);
  engine.Step(kFrame);
  // A second tween on the same object replaces the first. Running 0.6 seconds outlasts both, so
  // the first would have counted a completion if it were still alive.
  Tween::ScaleTo(*card, glm::vec3(1.0f), 0.5f, [&] { grown = true; });
  engine.RunFor(0.6f, kFrame);
  EXPECT_EQ(card->transform().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(grown);
  EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, EndsQuietlyWhenItsObjectIsDestroyed) {
  const TweenHandle shrink = Tween::ScaleTo(*card, glm::vec3(0.0f), 0.5f, countCompletion);
  engine.RunFor(0.1f, kFrame);
  // The handle stays valid to ask about after its object is gone.
  Object::Destroy(card);
  engine.RunFor(1.0f, kFrame);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(Tween::IsRunning(shrink));
}

TEST_F(Tweening, ACallbackCanStartTheNextTween) {
  Tween::ScaleTo(*card, glm::vec3(0.0f), 0.2f, [&] {
    ++completions;
    // Starts a tween on the same object from inside the completion of the previous one. Both take
    // 0.4 seconds together, within the 0.5 that are run.
    Tween::ScaleTo(*card, glm::vec3(1.0f), 0.2f, countCompletion);
  });
  engine.RunFor(0.5f, kFrame);
  EXPECT_EQ(card->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(completions, 2);
}

TEST_F(Tweening, AZeroOrInvalidDurationCompletesInTheNextFrame) {
  Tween::ScaleTo(*card, glm::vec3(3.0f), 0.0f, countCompletion);
  GameObject* other = GameObject::Create("Other");
  Tween::ScaleTo(*other, glm::vec3(2.0f), -1.0f, countCompletion);
  // Even without a usable duration the target is not applied at once, so a caller sees the old
  // scale until the next step.
  EXPECT_EQ(card->transform().localScale(), glm::vec3(1.0f));
  engine.Step(kFrame);
  EXPECT_EQ(card->transform().localScale(), glm::vec3(3.0f));
  EXPECT_EQ(other->transform().localScale(), glm::vec3(2.0f));
  EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace platform
