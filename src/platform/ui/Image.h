// A sprite, or a plain tinted rectangle without one. A filled image shows only the fraction
// `fillAmount` of itself: the loading, fuel and time bars.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;  // how a filled image grows

  float fillAmount() const { return fill; }
  // Clamped to [0, 1], so a bar raised in steps ends at exactly 1; NaN reads as 0.
  void SetFillAmount(float value);

 private:
  float fill = 1.0f;
};

}  // namespace platform
