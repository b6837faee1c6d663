// The ride board on a driving scene stepped headless: cards revealed and rotated, cancels and
// their refusals, the fare an accepted card pays, and the tutorial shown once per install.
#include "rides/RideSelectionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/GameAudios.h"
#include "platform/storage/PlayerPrefs.h"
#include "session/SessionFixture.h"
#include "state/PlayerPrefsHandler.h"

namespace busline {
namespace {

using platform::GameObject;
using testsupport::SessionSetup;

class RideBoardTest : public testsupport::SessionFixture {
 protected:
  void SetUp() override {
    SessionSetup world;
    world.scene = "DayScene";
    world.completedRides = 3;
    Start(world);
    GameAudios::Instance->RideBarCompleteSound = complete;
    // The tutorial was seen on an earlier ride, except where a test says otherwise.
    platform::PlayerPrefs::SetInt(PlayerPrefsHandler::RideTutorial, 1);
  }

  // A pool of ten cards, parked under the panel as a scene keeps them.
  RideSelectionManager& MakeBoard() {
    GameObject* root = GameObject::Create("Board");
    root->SetActive(false);  // every designer value is set before the board first runs
    auto* made = root->AddComponent<RideSelectionManager>();
    panel = GameObject::Create("RidesPanel", &root->transform());
    made->ridesPanel = panel;
    made->parentObject = &GameObject::Create("Cards", &panel->transform())->transform();
    made->blocker = GameObject::Create("Blocker", &panel->transform());
    made->tutorialPanel = GameObject::Create("Tutorial", &panel->transform());
    made->tutorialPanel->SetActive(false);
    made->tutorialAcceptBtn =
        GameObject::Create("TutorialAccept", &root->transform())->AddComponent<platform::Button>();
    for (int k = 0; k < 10; ++k) {
      GameObject* card = GameObject::Create("Card" + std::to_string(k), &panel->transform());
      card->SetActive(false);
      const auto part = [&](const char* name) {
        return GameObject::Create(name, &card->transform());
      };
      cards.emplace_back(card);
      made->allRides.emplace_back(card);
      auto* bar = part("Bar")->AddComponent<platform::Image>();
      bar->SetFillAmount(0.0f);
      made->ridesTimeBars.emplace_back(bar);
      made->rideCanelButtons.emplace_back(part("Cancel")->AddComponent<platform::Button>());
      made->rideAcceptButtons.emplace_back(part("Accept")->AddComponent<platform::Button>());
      made->ridesFare.push_back(100 + 10 * k);
      made->ridesFareText.emplace_back(part("Fare")->AddComponent<platform::Text>());
      auto* icon = part("Icon")->AddComponent<platform::Image>();
      auto* name = part("Name")->AddComponent<platform::Text>();
      (k % 2 == 0 ? made->rideIconsFemales : made->rideIconsMales).emplace_back(icon);
      (k % 2 == 0 ? made->rideNamesFemale : made->rideNamesMale).emplace_back(name);
      (k % 2 == 0 ? made->iconSpritesFemale : made->iconSpritesMales)
          .push_back(std::make_shared<const platform::Sprite>());
    }
    // Something else the scene does on accept stays in place through every binding.
    made->rideAcceptButtons[4]->onClick.AddListener([this] { ++otherAccepts; });
    root->SetActive(true);
    return *made;
  }

  // The cards under the content, top first.
  std::vector<GameObject*> Shown() const {
    std::vector<GameObject*> shown;
    for (platform::Transform* child : board->parentObject->Children()) {
      shown.push_back(&child->gameObject());
    }
    return shown;
  }
  std::vector<GameObject*> CardsNumbered(std::initializer_list<int> numbers) const {
    std::vector<GameObject*> picked;
    for (int n : numbers) {
      picked.push_back(cards[static_cast<std::size_t>(n)].Get());
    }
    return picked;
  }
  float TopFill() const { return board->ridesTimeBars[0]->fillAmount(); }

  void Open() {
    board = &MakeBoard();
    board->ShowBoard();
  }

  RideSelectionManager* board = nullptr;
  GameObject* panel = nullptr;
  std::vector<platform::Ref<GameObject>> cards;
  int otherAccepts = 0;
};

TEST_F(RideBoardTest, TheFareACardShowsIsTheFareItsRidePays) {
  Open();
  ASSERT_NE(board->ridesFare, (std::vector<int>{100, 110, 120, 130, 140, 150, 160, 170, 180, 190}))
      << "the shuffle left the fares in order";

  for (std::size_t i = 0; i < board->rideAcceptButtons.size(); ++i) {
    board->rideAcceptButtons[i]->onClick.Invoke();
    EXPECT_EQ(std::to_string(manager->payments.rideReward), board->ridesFareText[i]->text)
        << "card " << i;
  }
  EXPECT_EQ(otherAccepts, 1);
  EXPECT_EQ(board->ridesFareText[3]->text.find_first_not_of("0123456789"), std::string::npos);
  EXPECT_FALSE(board->rideNamesFemale[0]->text.empty());
}

TEST_F(RideBoardTest, CardsAppearOneByOneAndTheTopOneTimesOutToTheBack) {
  Open();
  EXPECT_TRUE(Shown().empty());
  RunGameTime(0.52f);
  EXPECT_EQ(Shown(), CardsNumbered({0}));
  RunGameTime(1.0f);
  EXPECT_EQ(Shown(), CardsNumbered({0, 1, 2}));
  EXPECT_FALSE(cards[3]->activeSelf());

  RunGameTime(6.67f - 1.52f + 0.05f);  // the top card's bar is full
  EXPECT_TRUE(board->skipRide);
  EXPECT_TRUE(board->blocker->activeSelf());
  EXPECT_EQ(board->allRides.back(), cards[0]);
  RunGameTime(0.62f);
  EXPECT_EQ(Shown(), CardsNumbered({1, 2, 3}));
  EXPECT_FALSE(cards[0]->activeSelf());
  EXPECT_EQ(cards[0]->transform().parent(), &panel->transform());
  EXPECT_FALSE(board->skipRide);
  EXPECT_FALSE(board->blocker->activeSelf());
  RunGameTime(0.5f);
  EXPECT_GT(board->ridesTimeBars[0]->fillAmount(), 0.05f);         // card 1's own bar now
  EXPECT_EQ(cards[3]->transform().localScale(), glm::vec3(1.0f));  // shown at full size
}

TEST_F(RideBoardTest, CancellingALowerCardKeepsTheTopBarRunning) {
  Open();
  RunGameTime(2.0f);
  const float fillAtCancel = TopFill();

  board->rideCanelButtons[1]->onClick.Invoke();
  board->rideCanelButtons[2]->onClick.Invoke();  // within the removal: refused
  EXPECT_TRUE(board->blocker->activeSelf());
  RunGameTime(0.62f);

  EXPECT_EQ(Shown(), CardsNumbered({0, 2, 3}));
  EXPECT_EQ(board->allRides.back(), cards[1]);
  EXPECT_GT(TopFill(), fillAtCancel);
  // The cancel buttons follow the cards' new places.
  board->rideCanelButtons[1]->onClick.Invoke();
  RunGameTime(0.62f);
  EXPECT_EQ(Shown(), CardsNumbered({0, 3, 4}));
}

TEST_F(RideBoardTest, CancelsAreRefusedInTheLastTenthOfTheBarAndTheTopCardTimesOut) {
  Open();
  RunGameTime(2.0f);
  board->rideCanelButtons[0]->onClick.Invoke();  // the top card: as a time-out
  RunGameTime(0.62f);
  EXPECT_EQ(Shown(), CardsNumbered({1, 2, 3}));

  RunGameTime(6.1f);
  ASSERT_GT(TopFill(), 0.9f);
  board->rideCanelButtons[1]->onClick.Invoke();
  EXPECT_FALSE(board->skipRide);
  EXPECT_EQ(Shown(), CardsNumbered({1, 2, 3}));
}

TEST_F(RideBoardTest, TheTutorialShowsOnceAnInstallAndFreezesTheTopBar) {
  using platform::PlayerPrefs;
  PlayerPrefs::DeleteKey(PlayerPrefsHandler::RideTutorial);  // a fresh install
  Open();
  EXPECT_EQ(PlayerPrefs::GetInt(PlayerPrefsHandler::RideTutorial), 1);  // stored at once
  RunGameTime(2.7f);
  EXPECT_FALSE(board->tutorialPanel->activeSelf());
  RunGameTime(0.1f);
  ASSERT_TRUE(board->tutorialPanel->activeSelf());
  const float frozen = TopFill();
  EXPECT_NEAR(frozen, 0.41f, 0.02f);
  RunGameTime(2.0f);
  EXPECT_FLOAT_EQ(TopFill(), frozen);
  board->tutorialAcceptBtn->onClick.Invoke();
  EXPECT_EQ(std::to_string(manager->payments.rideReward), board->ridesFareText[0]->text);

  // The next ride's scene starts its board afresh: no tutorial again.
  board->StopRiderBar();
  RideSelectionManager* first = board;
  Open();
  ASSERT_NE(board, first);
  RunGameTime(3.5f);
  EXPECT_FALSE(board->tutorialPanel->activeSelf());
}

}  // namespace
}  // namespace busline
