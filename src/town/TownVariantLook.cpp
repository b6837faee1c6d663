#include "town/TownVariantLook.h"

namespace busline {

namespace {

// A dark blue sky, a low cold moon, little ambient light and a denser, dark fog.
platform::SceneLighting Moonlight() {
  platform::SceneLighting night;
  night.towardsSun = {-0.45f, 0.55f, 0.35f};
  night.sunColor = {0.13f, 0.16f, 0.26f};
  night.ambient = {0.05f, 0.06f, 0.10f};
  night.skyZenith = {0.01f, 0.02f, 0.07f};
  night.skyHorizon = {0.05f, 0.07f, 0.14f};
  night.fogDensity = 0.011f;
  night.sunShadows = false;  // the lamps and headlights light the night, not the moon
  return night;
}

const TownVariantLook kDay{};
// Fewer about, and the cars drive with their lights on.
const TownVariantLook kNight{Moonlight(), true, true, true, {2, 2, 1, true}};

}  // namespace

const TownVariantLook& TownVariantLook::Of(TownVariant variant) {
  switch (variant) {
    case TownVariant::kNight:
      return kNight;
    case TownVariant::kDay:
      break;
  }
  return kDay;
}

}  // namespace busline
