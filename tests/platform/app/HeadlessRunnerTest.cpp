// The headless runner's own ends of a run: the game asking to quit.
#include "platform/app/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/GameFixture.h"

namespace platform {
namespace {

class QuitAtStart : public Component {
 protected:
  void Start() override { Application::Quit(); }
};

TEST(HeadlessRunnerTest, TheGameAskingToQuitEndsTheRunAfterThatFrame) {
  const busline::testsupport::GameServices services;  // a run has its store and ad kit
  HeadlessOptions options;
  options.scene = "Exit";
  options.seconds = 600.0f;
  const HeadlessGame game{[] {
                            SceneManager::Register(
                                "Exit", -1, WholeSceneBuilder([](Scene& scene) {
                                  scene.CreateObject("Exit")->AddComponent<QuitAtStart>();
                                }));
                          },
                          [](const HeadlessOptions& run) {
                            SceneManager::LoadScene(run.scene);
                            return std::string();
                          },
                          [] { return 0; }, [] { return std::string(); }};
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(HeadlessRunner::Run(options, game, out, err), 0) << err.str();
  // The scene switches at the end of the first frame and quits in the Start of the second.
  EXPECT_NE(out.str().find("in 2 frames"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace platform
