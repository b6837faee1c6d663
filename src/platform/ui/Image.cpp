#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"

namespace platform {

void Image::SetFillAmount(float value) {
  // std::clamp would let NaN through, because its comparisons with NaN are all false.
  if (std::isnan(value)) {
    spdlog::warn("image \"{}\": fill amount NaN shown as 0", gameObject().name);
    value = 0.0f;
  }
  fill = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace platform
