// The career level script (its points, dialogue and fade) and the typed success story that ends
// a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "rides/PassengersPosition.h"
#include "session/LevelManager.h"
#include "session/Manager.h"
#include "session/SessionFixture.h"
#include "session/TypeWriterEffect.h"
#include "world/GpsHandler.h"

namespace busline {
namespace {

using platform::GameObject;
using testsupport::SessionSetup;

// Most tests here drive the script alone, without a started session; only the GPS test needs the
// manager and a bus.
class LevelManagerTest : public testsupport::SessionFixture {
 protected:
  // Builds the level object inactive and switches it on last, so that whatever runs on activation
  // finds the scenario, points, lines and fade image already set.
  LevelManager* Script(GameScenario scenario, int points) {
    GameObject* object = GameObject::Create("Level");
    object->SetActive(false);
    auto* script = object->AddComponent<LevelManager>();
    script->scenarioToDrive = scenario;
    // Points start switched off, so finding them active later shows that StartGame did it.
    for (int i = 0; i < points; ++i) {
      GameObject* point = GameObject::Create("Point" + std::to_string(i));
      point->SetActive(false);
      point->AddComponent<platform::BoxCollider>()->isTrigger = true;
      point->AddComponent<PassengersPosition>();
      script->checkPoints.emplace_back(point);
    }
    script->pickupDialogue = {"Take me to the station", "To the market, please"};
    script->fadeImage = GameObject::Create("Fade")->AddComponent<platform::Image>();
    object->SetActive(true);
    return script;
  }
  // Reads each point's scenario in order and also expects the point to be active, so both
  // StartGame tests check activation through this helper.
  static std::vector<GameScenario> Scenarios(const LevelManager& script) {
    std::vector<GameScenario> scenarios;
    for (const auto& point : script.checkPoints) {
      EXPECT_TRUE(point->activeSelf());
      scenarios.push_back(point->GetComponent<PassengersPosition>()->scenario);
    }
    return scenarios;
  }
};

// The kind follows the index: points 0 and 2 become pickups, points 1 and 3 drops.
TEST_F(LevelManagerTest, PickScenarioAlternatesPickupAndDropAndActivatesEveryPoint) {
  LevelManager* script = Script(GameScenario::Pick, 4);
  script->StartGame();
  EXPECT_EQ(Scenarios(*script),
            (std::vector<GameScenario>{GameScenario::Pick, GameScenario::Drop, GameScenario::Pick,
                                       GameScenario::Drop}));
}

TEST_F(LevelManagerTest, DropScenarioMakesEveryPointADropPoint) {
  LevelManager* script = Script(GameScenario::Drop, 3);
  script->StartGame();
  EXPECT_EQ(Scenarios(*script), std::vector<GameScenario>(3, GameScenario::Drop));
}

// Points and lines each have their own position in the level: after all the points are used up,
// the dialogue still begins with its first line.
TEST_F(LevelManagerTest, PointsAndLinesAreHandedOutInOrderUntilTheLevelHasNoMore) {
  LevelManager* script = Script(GameScenario::Pick, 3);
  const auto point = [&](int i) {
    return &script->checkPoints[static_cast<std::size_t>(i)]->transform();
  };

  // CheckPoint returns the current point and moves on, while DestinationPoint only looks one up by
  // index. Past the end CheckPoint returns null and the index stays at 3 instead of growing to 4.
  EXPECT_EQ(script->CheckPoint(), point(0));
  EXPECT_EQ(script->DestinationPoint(2), point(2));  // a look, not a step
  EXPECT_EQ(script->CheckPoint(), point(1));
  EXPECT_EQ(script->CheckPoint(), point(2));
  EXPECT_EQ(script->CheckPoint(), nullptr);
  EXPECT_EQ(script->checkPointIndex, 3);

  EXPECT_EQ(script->PickupDialogue(), "Take me to the station");
  EXPECT_EQ(script->PickupDialogue(), "To the market, please");
  // Only two lines were given, so a third request yields an empty text rather than repeating or
  // reading past the list.
  EXPECT_EQ(script->PickupDialogue(), "");
}

// Both directions run on the same image, so the second round also shows that a fade can start
// again after the first one switched the image off.
TEST_F(LevelManagerTest, FadeTakesAboutASecondAndSwitchesTheImageOff) {
  LevelManager* script = Script(GameScenario::Pick, 1);
  for (const bool away : {true, false}) {
    SCOPED_TRACE(away);
    script->FadeImage(away);
    EXPECT_TRUE(script->fadeImage->gameObject().activeSelf());
    // Fading away starts opaque at alpha 1, the other direction starts clear at 0. Both are still
    // showing at 0.9 s and switched off by 1.1 s.
    EXPECT_FLOAT_EQ(script->fadeImage->color.a, away ? 1.0f : 0.0f);
    RunGameTime(0.9f);
    EXPECT_TRUE(script->fadeImage->gameObject().activeSelf());
    RunGameTime(0.2f);
    EXPECT_FALSE(script->fadeImage->gameObject().activeSelf());
  }
}

// The level script is created after the session has started, and SetGPSHandler must still route
// from the bus to that script's first point.
TEST_F(LevelManagerTest, SessionManagerRoutesTheGpsToTheNextPoint) {
  SessionSetup career;
  career.level = 3;
  career.unlockedLevels = 3;
  Start(career);
  LevelManager* script = Script(GameScenario::Pick, 2);

  manager->SetGPSHandler();

  EXPECT_EQ(manager->gpsHandler->Target.Get(), &script->checkPoints[0]->transform());
  EXPECT_EQ(manager->gpsHandler->From.Get(), &bus().transform());
}

// Times in these tests are counted in letters: one takes 0.125 s, which is ten frames of
// kLetterFrame. The first letter appears at once, in Start.
class TypeWriterEffectTest : public testsupport::SessionFixture {
 protected:
  // A frame time that divides a letter's 0.125 s, so that waits do not drift by a frame each.
  static constexpr float kLetterFrame = 1.0f / 80.0f;

  // A career level ending with a story panel; the story starts typing in the next frame.
  TypeWriterEffect* StoryPanel(const std::string& story) {
    // The panel is filled while inactive so that typing cannot begin before the text, story and
    // buttons are set. The fade object is not a child of the panel, so closing the panel does not
    // hide it.
    SessionSetup career;
    career.level = 3;
    career.unlockedLevels = 3;
    Start(career);
    GameObject* panel = GameObject::Create("StoryPanel");
    panel->SetActive(false);
    auto* writer = panel->AddComponent<TypeWriterEffect>();
    writer->infoText =
        GameObject::Create("Story", &panel->transform())->AddComponent<platform::Text>();
    writer->successStory = story;
    writer->skipButton = GameObject::Create("Skip", &panel->transform());
    writer->fadeImg = GameObject::Create("StoryFade");
    panel->SetActive(true);
    return writer;
  }
  // An event is a list of texts whose third entry is the action, as in "CareerDayScene",
  // "_Level_4", "Start". Shorter events are skipped before that entry is read.
  int Successes() const {
    int count = 0;
    for (const auto& event : Events()) {
      count += event.size() > 2 && event[2] == "Complete" ? 1 : 0;
    }
    return count;
  }
};

TEST_F(TypeWriterEffectTest, TypesTheStoryThenDeclaresSuccessAndClosesThePanel) {
  // Forty letters: the first comes at once and the other 39 need 39 x 0.125 = 4.875 s. Just before
  // that, at 4.825 s, 39 are visible.
  const std::string story(40, 'a');
  TypeWriterEffect* writer = StoryPanel(story);
  const platform::Ref<platform::Text> text = writer->infoText;
  engine.Step(kLetterFrame);  // Start: the first letter
  EXPECT_EQ(text->text, "a");
  EXPECT_FALSE(writer->fadeImg->activeSelf());

  RunGameTime(4.875f - 0.05f, kLetterFrame);
  EXPECT_EQ(text->text.size(), 39u);
  RunGameTime(0.1f, kLetterFrame);
  EXPECT_EQ(text->text, story);

  // 4.925 s have passed, so this stops at 5.95 s. Success falls at 6 s: forty letter waits make 5
  // s, and one more second follows.
  RunGameTime(6.0f - 4.925f - 0.05f, kLetterFrame);
  EXPECT_EQ(Successes(), 0);
  RunGameTime(0.1f, kLetterFrame);
  EXPECT_EQ(Successes(), 1);
  EXPECT_FALSE(writer->skipButton->activeSelf());

  // The panel stays for 1.5 s after success at 6 s: still open at 7.45 s, closed at 7.55 s.
  RunGameTime(1.4f, kLetterFrame);
  EXPECT_TRUE(writer->gameObject().activeSelf());
  RunGameTime(0.1f, kLetterFrame);
  EXPECT_FALSE(writer->gameObject().activeSelf());
  EXPECT_EQ(Successes(), 1);
}

TEST_F(TypeWriterEffectTest, SkipShowsTheWholeStoryAndDeclaresSuccessOnce) {
  TypeWriterEffect* writer = StoryPanel("Thank you, driver. We arrived in time.");
  engine.Step(kFrame);
  RunGameTime(1.0f);

  writer->SkipTexrt();
  EXPECT_EQ(writer->infoText->text, "Thank you, driver. We arrived in time.");
  EXPECT_EQ(Successes(), 1);
  writer->SkipTexrt();
  // Left alone, the 38 letters would end at 38 x 0.125 + 1 = 5.75 s. Running on for 8 s shows that
  // neither the second skip nor the interrupted typing declares success again.
  RunGameTime(8.0f);

  EXPECT_EQ(Successes(), 1);
  EXPECT_EQ(Money(), 250 + 75);  // one payment
  EXPECT_FALSE(writer->gameObject().activeSelf());
}

TEST_F(TypeWriterEffectTest, APassengersLineIsTypedAndToldWithoutEndingTheLevel) {
  TypeWriterEffect* line = StoryPanel("");
  int told = 0;
  // A told line ends in this callback instead of a level success, which is why Successes stays at
  // 0 to the end of the test.
  line->whenTold = [&told] { ++told; };
  line->Tell("Hi!");
  engine.Step(kLetterFrame);
  EXPECT_EQ(line->infoText->text, "H") << "typed afresh from its first letter";
  // Three letter waits and the closing second give 1.375 s; the extra 0.05 s steps just past it.
  RunGameTime(3 * 0.125f + 1.0f + 0.05f, kLetterFrame);
  EXPECT_EQ(line->infoText->text, "Hi!");
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(line->skipButton->activeSelf());

  // Telling again on the open panel must bring back the skip button that the end of the first line
  // had hidden.
  line->Tell("To the park, please.");  // the next pickup's line on the same panel
  EXPECT_TRUE(line->skipButton->activeSelf());
  RunGameTime(0.5f, kLetterFrame);
  line->SkipTexrt();
  EXPECT_EQ(line->infoText->text, "To the park, please.");
  EXPECT_EQ(told, 2);
  // The twenty letters would have been told by themselves at 20 x 0.125 + 1 = 3.5 s, so 5 s is
  // long enough to reveal a second call.
  RunGameTime(5.0f, kLetterFrame);
  EXPECT_EQ(told, 2) << "the skipped line is not told again";
  EXPECT_EQ(Successes(), 0);
  EXPECT_TRUE(line->gameObject().activeSelf()) << "the player closes it";
}

// In UTF-8 the last letter takes two bytes, so the word has five bytes but four steps. Typing byte
// by byte would show half a letter in between.
TEST_F(TypeWriterEffectTest, TypesWholeLettersOfAStoryWithAccents) {
  TypeWriterEffect* writer = StoryPanel("Café");
  std::vector<std::string> shown;
  // Sixty frames are 0.75 s, twice the 0.375 s the last letter needs. Only changes of the text are
  // recorded, so each step appears once.
  for (int frame = 0; frame < 60; ++frame) {
    engine.Step(kLetterFrame);
    if (shown.empty() || shown.back() != writer->infoText->text) {
      shown.push_back(writer->infoText->text);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"C", "Ca", "Caf", "Café"}));
}

}  // namespace
}  // namespace busline
