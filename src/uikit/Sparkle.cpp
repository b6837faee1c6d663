/*
 * Moves the child dots round the edge of the object's rectangle each frame and pulses their
 * opacity, both from one running clock. A dot's index over the number of dots is its phase in both
 * motions, so the dots keep equal angles between them and glimmer in turn.
 */
#include "uikit/Sparkle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace busline {

namespace {
constexpr float kTau = 6.2831853f;
}  // namespace

void Sparkle::Update() {
  elapsed += platform::Time::unscaledDeltaTime();
  const glm::vec2 half = platform::RectTransform::Of(gameObject()).rect().size * 0.5f;
  const auto& dots = transform().Children();
  const float count = static_cast<float>(dots.size());
  for (std::size_t i = 0; i < dots.size(); ++i) {
    const float share = static_cast<float>(i) / count;
    const float angle = (elapsed * turnsPerSecond + share) * kTau;
    platform::GameObject& dot = dots[i]->gameObject();
    // Round the rectangle's edge: the circle's direction, stretched to touch the sides.
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    // At 45 degrees both parts are about 0.707, so reach is 1.414 and the dot lands on the corner.
    // The larger part is never smaller than that, so the division is sound.
    const float reach = 1.0f / std::max(std::abs(direction.x), std::abs(direction.y));
    platform::RectTransform::Of(dot).SetAnchoredPosition(direction * reach * half);
    if (auto* graphic = dot.GetComponent<platform::Graphic>()) {
      const float glimmer = 0.5f + 0.5f * std::sin((elapsed * glimmersPerSecond + share) * kTau);
      graphic->color.a = 0.35f + 0.65f * glimmer;
    }
  }
}

}  // namespace busline
