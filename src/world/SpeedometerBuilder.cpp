/*
 * Assembles the dial piece by piece under the HUD and attaches the SpeedHandler that drives it.
 * The handler is added before the scale is drawn, because the marks are placed through its
 * NeedleAngle and so line up with the needle's readings. The digits' label and the needle's dots
 * are then handed to the handler, which updates them from its own routine.
 */
#include "world/SpeedometerBuilder.h"

#include <cmath>
#include <string>
#include <utility>

#include <glm/trigonometric.hpp>

#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "uikit/UiKit.h"
#include "world/SpeedHandler.h"

namespace busline {

namespace {

constexpr float kDialSize = 176.0f;
const glm::vec2 kDialPosition{236.0f, 104.0f};  // from the bottom centre of the screen
constexpr int kNeedleDots = 6;
constexpr float kNeedleDot = 9.0f;
constexpr float kScaleStep = 10.0f;
constexpr float kScaleRadius = 70.0f;

void BuildScale(UiKit& ui, platform::GameObject& dial, const SpeedHandler& speedometer) {
  // With the default top of 50 the marks are 0, 10 and so on to 50: six of them, 48 degrees apart,
  // from -120 to 120. The bound is inclusive so that the dial's end gets its number, and small
  // whole steps add up exactly in a float.
  for (float mark = 0.0f; mark <= speedometer.dialTop; mark += kScaleStep) {
    const float angle = glm::radians(speedometer.NeedleAngle(mark));
    const glm::vec2 at = glm::vec2(std::sin(angle), std::cos(angle)) * kScaleRadius;
    ui.Label(dial, "Mark", Placement::Centre({34, 22}, at),
             platform::Number::Whole(std::lround(mark)), 15)
        ->color = Look::kMuted;
  }
}

}  // namespace

SpeedHandler* SpeedometerBuilder::Build(platform::Scene& scene, platform::GameObject& hud,
                                        std::vector<platform::Ref<platform::Transform>> vehicles) {
  UiKit ui(scene);
  platform::GameObject& dial = *ui.Object(
      hud, "Speedometer", Placement::Corner({0.5f, 0.0f}, {kDialSize, kDialSize}, kDialPosition));
  ui.Picture(dial, "Rim", Placement::Centre({kDialSize, kDialSize}), Look::kCircle,
             {0.95f, 0.95f, 0.98f, 0.85f});
  // A face 8 smaller than the rim leaves a ring 4 wide showing all round.
  ui.Picture(dial, "Face", Placement::Centre({kDialSize - 8.0f, kDialSize - 8.0f}), Look::kCircle,
             Look::kCardColor);
  auto* speedometer = dial.AddComponent<SpeedHandler>();
  speedometer->vehicles = std::move(vehicles);
  BuildScale(ui, dial, *speedometer);
  speedometer->textSpeed = ui.Label(dial, "Speed", Placement::Centre({110, 46}, {0, -40}),
                                    platform::Number::Whole(0), 40);
  ui.Label(dial, "Unit", Placement::Centre({80, 20}, {0, -70}), platform::Tr("km/h"), 15)->color =
      Look::kMuted;
  // All the dots are made at the centre. SpeedHandler spreads them by their index in the list, so
  // the order of adding is the order from hub to tip.
  for (int i = 0; i < kNeedleDots; ++i) {
    speedometer->needle.emplace_back(&ui.Picture(dial, "Needle",
                                                 Placement::Centre({kNeedleDot, kNeedleDot}),
                                                 Look::kCircle, Look::kGold)
                                          ->rectTransform());
  }
  ui.Picture(dial, "Hub", Placement::Centre({18, 18}), Look::kCircle, Look::kGold);
  // 70 - 16 = 54, which over six dots spaces their centres 9 apart, just the size of a dot, so
  // neighbours touch. The last dot ends at 54 + 4.5 = 58.5, short of the marks' centres at 70.
  speedometer->needleLength = kScaleRadius - 16.0f;
  return speedometer;
}

}  // namespace busline
