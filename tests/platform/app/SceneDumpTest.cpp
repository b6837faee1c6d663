// The scene dump read back as JSON: every object once, depth first, with the state it had.
#include "platform/app/SceneDump.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"
#include "support/GameFixture.h"

namespace platform {
namespace {

using uitest::Centred;
using uitest::Stretched;
using uitest::UiTestScene;

// Bus (tagged, moved) ─ Wheel (inactive)
// HUD ─ Title (a text), Fuel (a filled bar), Back (a plain image), Go (greyed out) ─ Label
// Off (its canvas switched off) ─ Note
// Music, kept across loads
class SceneDumpTest : public ::testing::Test {
 protected:
  // Builds the tree drawn above afresh for each test. The order of creation matters: the listing
  // test expects siblings in this order, and the pressable test finds Go by its index.
  SceneDumpTest() {
    GameObject* bus = GameObject::Create("Bus");
    bus->tag = "Player";
    bus->transform().SetPosition({1.5f, 0.0f, -2.0f});
    GameObject::Create("Wheel", &bus->transform())->SetActive(false);
    GameObject* hud = ui.AddCanvas("HUD");
    Text* title = UiTestScene::Place(hud, "Title", Centred({400, 60}, {0, 300}))
                      ->gameObject()
                      .AddComponent<Text>();
    title->text = kTitle;
    Image* fuel = UiTestScene::AddImage(hud, "Fuel", Centred({200, 20}, {0, 200}));
    fuel->type = ImageType::Filled;
    fuel->SetFillAmount(0.37f);
    UiTestScene::AddImage(hud, "Back", Centred({100, 100}, {-300, 0}));
    Button* go = UiTestScene::AddButton(hud, "Go", Centred({100, 50}), clicks);
    // Makes Go dump as not pressable until a test switches it on.
    go->interactable = false;
    // The byte 0xff never occurs in valid UTF-8, which JSON text requires, so the dump has to
    // substitute something for it.
    UiTestScene::Place(&go->gameObject(), "Label", Stretched())
        ->gameObject()
        .AddComponent<Text>()
        ->text = "\xff Go";  // not UTF-8
    GameObject* off = ui.AddCanvas("Off");
    UiTestScene::Place(off, "Note", Stretched())->gameObject().AddComponent<Text>()->text = "note";
    // Only the canvas component is disabled, not its object, which separates "active" from "shown"
    // in the dump.
    off->GetComponent<Canvas>()->SetEnabled(false);
    // Puts Music in a scene of its own, which the dump lists after the active one.
    Object::DontDestroyOnLoad(GameObject::Create("Music"));
  }

  // The dump written to a file and parsed back.
  nlohmann::json WrittenAndRead() {
    const std::filesystem::path file = folder.path() / "scene.json";
    std::ostringstream err;
    // An ASSERT needs a function returning void, so a failed write does not stop here; parsing the
    // absent file then throws and fails the test.
    EXPECT_TRUE(SceneDump::Write(engine, file, err)) << err.str();
    std::ifstream in(file);
    return nlohmann::json::parse(in);
  }

  // Quotes, a slash, a newline, a tab and non-ASCII letters, so that both the escaping and the
  // encoding have to survive the round trip.
  static constexpr const char* kTitle = "Ride \"7\" — Zürich/Nord\n\tlast stop";
  int clicks = 0;
  busline::testsupport::TempFolder folder;
  // Declared before `ui`, so the engine exists when the UI scene is built and is destroyed after
  // it.
  Engine engine;
  UiTestScene ui;
};

TEST_F(SceneDumpTest, ListsEveryObjectOnceWithItsStateAndReadsBackAsWritten) {
  const nlohmann::json dump = WrittenAndRead();
  ASSERT_EQ(dump["scenes"].size(), 2u);
  EXPECT_EQ(dump["scenes"][0]["name"], engine.activeScene().name());
  EXPECT_EQ(dump["scenes"][1]["name"], "DontDestroyOnLoad");
  // The vector keeps the order and would show an object listed twice; the map alone would hide
  // both.
  std::vector<std::string> paths;
  std::map<std::string, nlohmann::json> byPath;
  for (const nlohmann::json& scene : dump["scenes"]) {
    for (const nlohmann::json& object : scene["objects"]) {
      paths.push_back(object["path"]);
      byPath[object["path"]] = object;
    }
  }
  EXPECT_EQ(paths, (std::vector<std::string>{"Bus", "Bus/Wheel", "HUD", "HUD/Title", "HUD/Fuel",
                                             "HUD/Back", "HUD/Go", "HUD/Go/Label", "Off",
                                             "Off/Note", "Music"}));

  const nlohmann::json& bus = byPath["Bus"];
  EXPECT_EQ(bus["tag"], "Player");
  EXPECT_EQ(bus["position"].get<std::vector<float>>(), (std::vector<float>{1.5f, 0.0f, -2.0f}));
  EXPECT_TRUE(bus["active"]);
  EXPECT_FALSE(bus.contains("ui")) << "not a UI object";
  EXPECT_FALSE(byPath["Bus/Wheel"]["active"]);

  EXPECT_EQ(byPath["HUD/Title"]["ui"]["text"], kTitle);
  EXPECT_TRUE(byPath["HUD/Title"]["ui"]["shown"]);
  // Compared exactly, so the number must be written with enough digits to give the same float
  // back.
  EXPECT_EQ(byPath["HUD/Fuel"]["ui"]["fill"].get<float>(), 0.37f);
  // The whole object is compared, so any extra key fails.
  EXPECT_EQ(byPath["HUD/Back"]["ui"], (nlohmann::json{{"shown", true}}))
      << "a plain image has no fill, no text and is no control";
  const nlohmann::json& go = byPath["HUD/Go"]["ui"];
  EXPECT_FALSE(go["interactable"]);
  EXPECT_FALSE(go["pressable"]);
  EXPECT_EQ(byPath["HUD/Go/Label"]["ui"]["text"], "\xEF\xBF\xBD Go") << "U+FFFD for the bad byte";
  EXPECT_TRUE(byPath["Off/Note"]["active"]);
  EXPECT_FALSE(byPath["Off/Note"]["ui"]["shown"]) << "active, but its canvas draws nothing";
}

TEST_F(SceneDumpTest, AButtonThatATapWouldClickIsPressable) {
  Button* go = Button::Find("HUD/Go");
  go->interactable = true;
  // Depth first the objects run Bus 0, Wheel 1, HUD 2, Title 3, Fuel 4, Back 5, Go 6.
  EXPECT_TRUE(WrittenAndRead()["scenes"][0]["objects"][6]["ui"]["pressable"]);
  // A real press ties the dumped flag to behaviour: the click must reach the counter given to the
  // button.
  EXPECT_TRUE(Button::Press("HUD/Go"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(SceneDumpTest, AFileThatCannotBeWrittenIsReportedByName) {
  std::ostringstream err;
  // The folder "missing" does not exist, so the file cannot be opened.
  EXPECT_FALSE(SceneDump::Write(engine, folder.path() / "missing" / "scene.json", err));
  EXPECT_NE(err.str().find("cannot write the scene dump"), std::string::npos);
  EXPECT_NE(err.str().find("missing/scene.json"), std::string::npos);
}

}  // namespace
}  // namespace platform
