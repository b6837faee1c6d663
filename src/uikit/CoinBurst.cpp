/*
 * Throws the object's child coins outward in a ring, lets gravity bend their paths and fades them
 * out. Enabling the component restarts the clock, and Place works out everything from `elapsed`,
 * so no coin carries a position or speed from frame to frame.
 */
#include "uikit/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace busline {

namespace {
// Every coin its own way and pace, the same at every burst.
constexpr float kAngleJitter = 0.35f;  // radians
// Coins take turns at 1, 0.82 and 0.64 of the speed; the step times (paces - 1) must stay below 1,
// or the slowest would stand or fly backwards.
constexpr int kPaces = 3;
constexpr float kPaceStep = 0.18f;  // of the speed, between one pace and the next

void Fade(const platform::GameObject& part, float alpha) {
  if (auto* graphic = part.GetComponent<platform::Graphic>()) {
    graphic->color.a = alpha;
  }
}
}  // namespace

float CoinBurst::progress() const {
  return std::min(elapsed / kSeconds, 1.0f);
}

void CoinBurst::OnEnable() {
  elapsed = 0.0f;
  Place();
}

void CoinBurst::Update() {
  // Reached only after a Place at or past the end, which left the coins at alpha 0.
  if (elapsed >= kSeconds) {
    return;
  }
  // Unscaled, so the burst plays on while game time is stopped.
  elapsed += platform::Time::unscaledDeltaTime();
  Place();
}

void CoinBurst::Place() const {
  const float t = std::min(elapsed, kSeconds);
  const float fade = 1.0f - progress();
  const auto& coins = transform().Children();
  const float count = static_cast<float>(coins.size());
  for (std::size_t i = 0; i < coins.size(); ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / count +
                        kAngleJitter * std::sin(static_cast<float>(i) * 2.3f);
    const float pace = speed * (1.0f - kPaceStep * static_cast<float>(i % kPaces));
    platform::GameObject& coin = coins[i]->gameObject();
    platform::RectTransform::Of(coin).SetAnchoredPosition(
        glm::vec2(std::cos(angle), std::sin(angle)) * pace * t -
        glm::vec2(0.0f, gravity * t * t / 2.0f));
    Fade(coin, fade);
    for (const platform::Transform* face : coin.transform().Children()) {
      Fade(face->gameObject(), fade);
    }
  }
}

}  // namespace busline
