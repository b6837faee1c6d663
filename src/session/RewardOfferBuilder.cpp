#include "session/RewardOfferBuilder.h"

#include <fmt/format.h>

#include "session/RewardedAdScenario.h"
#include "state/SceneTable.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "uikit/UiKit.h"

namespace busline {

void RewardOfferBuilder::Build(platform::Scene& scene, const HudBuilder::Hud& hud,
                               std::string_view sceneName, Manager& manager) {
  if (!SceneTable::Is(sceneName, SceneKind::kFreeMode)) {
    return;
  }
  UiKit ui(scene);
  platform::GameObject* panel = ui.Panel(*hud.canvas, "RewardOffer", {620, 360}, "Free coins");
  ui.Label(*panel, "Message", Placement::Centre({540, 70}, {0, 50}),
           fmt::format("Watch a video for {} coins", Tuning::kCoinsForVideo))
      ->color = Look::kMuted;
  platform::Button* watch =
      ui.Control(*panel, "Watch", Placement::Centre({220, 70}, {-125, -70}), "Watch", Look::kVideo);
  platform::Button* close = ui.Control(*panel, "Close", Placement::Centre({220, 70}, {125, -70}),
                                       "No thanks", Look::kStop);
  auto* offer = scene.CreateObject("RewardedAdScenario")->AddComponent<RewardedAdScenario>();
  offer->rewardedScenarioPanel = panel;
  watch->onClick.AddListener(SceneRefs::WhileAlive<RewardedAdScenario>(
      offer, [](RewardedAdScenario& o) { o.RewardedAdShowOnFreeMode(); }));
  close->onClick.AddListener(SceneRefs::WhileAlive<RewardedAdScenario>(
      offer, [](RewardedAdScenario& o) { o.CancelRewarded(); }));
  offer->rewardEarned.Subscribe(SceneRefs::WhileAlive<Manager>(
      &manager, [](Manager& m) { m.AddCashReward(Tuning::kCoinsForVideo); }));
}

}  // namespace busline
