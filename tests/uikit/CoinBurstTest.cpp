// The coins that burst out of a pay figure: out all round and falling, faded within the burst's
// time, and again from the figure each time the panel shows.
#include "uikit/CoinBurst.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestScene.h"
#include "support/GameFixture.h"

namespace busline {
namespace {

class CoinBurstTest : public testsupport::GameFixture {
 protected:
  CoinBurstTest() {
    panel = ui.AddCanvas("Panel");
    platform::GameObject& burst =
        ui.Place(panel, "CoinBurst", platform::uitest::Centred({0, 0}))->gameObject();
    for (int i = 0; i < 8; ++i) {
      coins.push_back(ui.AddImage(&burst, "Coin", platform::uitest::Centred({30, 30})));
    }
    burst.AddComponent<CoinBurst>();
  }

  glm::vec2 At(std::size_t coin) const {
    return platform::RectTransform::Of(coins[coin]->gameObject()).anchoredPosition();
  }

  platform::uitest::UiTestScene ui;
  platform::GameObject* panel = nullptr;
  std::vector<platform::Image*> coins;
};

TEST_F(CoinBurstTest, CoinsFlyOutAllRoundFallAndFadeThenBurstAgainWhenShownAgain) {
  engine.Step(kFrame);
  engine.RunFor(0.3f, kFrame);
  glm::vec2 spread{0.0f};
  for (std::size_t i = 0; i < coins.size(); ++i) {
    EXPECT_GT(glm::length(At(i)), 30.0f) << "coin " << i << " flew out";
    spread += glm::normalize(At(i) + glm::vec2(0.0f, 40.0f));  // less the fall so far
    EXPECT_GT(coins[i]->color.a, 0.5f);
  }
  EXPECT_LT(glm::length(spread), 2.0f) << "all round, not one way";
  const float before = At(0).y;
  engine.RunFor(CoinBurst::kSeconds, kFrame);
  EXPECT_LT(At(0).y, before) << "falling";
  for (const platform::Image* coin : coins) {
    EXPECT_EQ(coin->color.a, 0.0f) << "faded";
  }

  panel->SetActive(false);
  panel->SetActive(true);
  engine.Step(kFrame);
  EXPECT_LT(glm::length(At(0)), 20.0f) << "from the figure again";
  EXPECT_GT(coins[0]->color.a, 0.9f);
}

}  // namespace
}  // namespace busline
