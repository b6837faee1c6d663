/*
 * Assembles the free-mode offer: its panel, the RewardedAdScenario that times it, and the links
 * between buttons, offer and manager. In other modes it builds nothing and returns null. The panel
 * is built before the buttons are wired, because their paths lead through it.
 */
#include "session/RewardOfferBuilder.h"

#include "platform/text/Tr.h"
#include "session/RewardedAdScenario.h"
#include "state/SceneTable.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "uikit/UiKit.h"

namespace busline {

platform::GameObject* RewardOfferBuilder::Build(platform::Scene& scene, const HudBuilder::Hud& hud,
                                                std::string_view sceneName, Manager& manager) {
  if (!SceneTable::Is(sceneName, SceneKind::kFreeMode)) {
    return nullptr;
  }
  UiKit ui(scene);
  platform::GameObject* panel =
      HudBuilder::WatchVideo(ui, *hud.canvas, "RewardOffer", platform::Tr("No thanks"));
  // The offer lives on an object of its own, so hiding the panel does not deactivate the component
  // that runs the countdown.
  auto* offer = scene.CreateObject("RewardedAdScenario")->AddComponent<RewardedAdScenario>();
  offer->rewardedScenarioPanel = panel;
  SceneRefs::Wire<RewardedAdScenario>(
      *hud.canvas, offer,
      {
          {"RewardOffer/Watch", [](RewardedAdScenario& o) { o.RewardedAdShowOnFreeMode(); }},
          {"RewardOffer/Close", [](RewardedAdScenario& o) { o.CancelRewarded(); }},
      });
  offer->rewardEarned.Subscribe(SceneRefs::WhileAlive<Manager>(
      &manager, [](Manager& m) { m.AddCashReward(Tuning::kCoinsForVideo); }));
  return panel;
}

}  // namespace busline
