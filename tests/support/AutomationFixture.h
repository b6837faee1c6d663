// Runs of the executable that press controls and dump the scene, read back from the dump: what
// the automation tests of the headless runner and of the window share.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ExecutableTest.h"

namespace busline::testsupport {

class AutomationFixture : public ExecutableTest {
 protected:
  using Presses = std::vector<std::string>;

  // The arguments of a run that presses `presses` in turn and dumps the scene to dumpFile().
  std::string Pressing(const Presses& presses) const {
    std::string arguments = "--dump-scene " + dumpFile().string();
    for (const std::string& control : presses) {
      arguments += " --press " + control;
    }
    return arguments;
  }

  std::filesystem::path dumpFile() const { return folder.path() / "scene.json"; }

  // The dumped object at `path`, or null.
  nlohmann::json Dumped(const std::string& path) const {
    const nlohmann::json dump = nlohmann::json::parse(Read(dumpFile()), nullptr, false);
    for (const nlohmann::json& scene : dump.value("scenes", nlohmann::json::array())) {
      for (const nlohmann::json& object : scene["objects"]) {
        if (object["path"] == path) {
          return object;
        }
      }
    }
    ADD_FAILURE() << "no object \"" << path << "\" in the dump";
    return nullptr;
  }

  // How the pause panel and the HUD's pause button were left.
  void ExpectPaused(bool paused) const {
    const nlohmann::json panel = Dumped("DayScene/Pause");
    EXPECT_EQ(panel["active"], paused);
    EXPECT_EQ(panel["ui"]["shown"], paused);
    EXPECT_EQ(Dumped("DayScene/Pause/Resume")["ui"]["pressable"], paused);
    EXPECT_EQ(Dumped("DayScene/Pause/Title")["ui"]["text"], "Paused");
    const nlohmann::json pause = Dumped("DayScene/HUD/Pause")["ui"];
    EXPECT_TRUE(pause["shown"]);
    EXPECT_TRUE(pause["interactable"]);
    EXPECT_EQ(pause["pressable"], !paused) << "the pause panel's shade covers it";
  }
};

}  // namespace busline::testsupport
