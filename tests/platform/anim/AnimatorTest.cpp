// The animator's parameters, layer weights and the blends the renderer poses figures from.
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace platform {
namespace {

// Drives an Animator attached to a GameObject in a live Engine, in three ways: values set and read
// straight back, reads of names nobody set, and blends that move only as frames are stepped. Each
// test gets a fresh engine and animator from the fixture. The name test swaps the process-wide
// logger while it reads, and the blend test changes the global time scale, so both put these back
// themselves.
constexpr float kFrame = 1.0f / 60.0f;

class Animating : public ::testing::Test {
 protected:
  Engine engine;
  Animator* animator = GameObject::Create("Driver")->AddComponent<Animator>();
};

// The driver's seated pose, as the session sets it up.
TEST_F(Animating, KeepsParametersLayerWeightsAndRootMotion) {
  animator->SetLayerWeight(1, 1.0f);
  animator->SetFloat("Speed", 0.0f);
  animator->SetBool("SitStart", true);
  animator->SetBool("SitLeft", false);
  animator->applyRootMotion = false;
  animator->SetFloat("Speed", 3.5f);

  EXPECT_EQ(animator->GetFloat("Speed"), 3.5f);
  EXPECT_TRUE(animator->GetBool("SitStart"));
  EXPECT_FALSE(animator->GetBool("SitLeft"));
  EXPECT_EQ(animator->GetLayerWeight(0), 1.0f) << "the base layer weighs 1";
  EXPECT_EQ(animator->GetLayerWeight(1), 1.0f);
  EXPECT_EQ(animator->GetLayerWeight(3), 0.0f) << "a layer never set weighs nothing";
  EXPECT_EQ(animator->GetFloat("Sit"), 0.0f) << "bools and floats are separate";

  // Weights are held to 0 to 1: 1.5 reads back as 1 and -1 as 0.
  animator->SetLayerWeight(2, 1.5f);
  EXPECT_EQ(animator->GetLayerWeight(2), 1.0f);
  animator->SetLayerWeight(2, -1.0f);
  EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
}

TEST_F(Animating, UnknownNamesReadAsDefaultsAndAreLoggedOnce) {
  // Room for 16 messages, so a name logged twice would show as a third line rather than push an
  // earlier one out.
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
  const auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("animator-test", sink));
  spdlog::set_level(spdlog::level::debug);
  const float speed = animator->GetFloat("Speeed");
  const bool open = animator->GetBool("Open");
  animator->GetFloat("Speeed");
  animator->GetBool("Open");
  // Restored before the checks, because a failing ASSERT returns from the test and would leave
  // later tests logging into this sink.
  spdlog::set_default_logger(previous);
  spdlog::set_level(spdlog::level::info);

  EXPECT_EQ(speed, 0.0f);
  EXPECT_FALSE(open);
  const std::vector<std::string> lines = sink->last_formatted();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("Speeed"), std::string::npos);
  EXPECT_NE(lines[1].find("Open"), std::string::npos);
}

TEST_F(Animating, BoolBlendsEaseTowardTheirValueAtThePlaybackSpeed) {
  animator->SetBool("Sit", false);
  animator->SetBool("Move", true);
  EXPECT_EQ(animator->GetBoolBlend("Move"), 1.0f) << "a first value is taken at once";
  animator->SetBool("Sit", true);
  EXPECT_EQ(animator->GetBoolBlend("Sit"), 0.0f);
  // The whole transition is thus 0.25 s. An eighth of a second is 7.5 frames, and 7 or 8 frames
  // give 0.47 or 0.53, hence the tolerance.
  engine.RunFor(0.125f, kFrame);  // half the transition
  EXPECT_NEAR(animator->GetBoolBlend("Sit"), 0.5f, 0.05f);

  animator->speed = 0.0f;
  engine.RunFor(1.0f, kFrame);
  EXPECT_NEAR(animator->GetBoolBlend("Sit"), 0.5f, 0.05f) << "speed 0 holds the pose";
  animator->speed = 1.0f;
  Time::SetTimeScale(0.0f);
  engine.RunFor(1.0f, kFrame);
  EXPECT_NEAR(animator->GetBoolBlend("Sit"), 0.5f, 0.05f) << "so does a paused game";
  Time::SetTimeScale(1.0f);
  engine.RunFor(0.5f, kFrame);
  EXPECT_EQ(animator->GetBoolBlend("Sit"), 1.0f);
  EXPECT_EQ(animator->GetBoolBlend("Move"), 1.0f);
  // Only the first and last runs count, 0.625 s together; the two one-second runs between them add
  // nothing.
  EXPECT_NEAR(animator->playbackTime(), 0.125f + 0.5f, 0.02f);
}

}  // namespace
}  // namespace platform
