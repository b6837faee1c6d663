// The scene references of the settings' controls page: its builder (or a test's fixture) fills
// one of these and hands it over with `ControlsPage::Wire`.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace busline {

struct ControlsPageScene {
  // The keys and the pad buttons shown for each action; a place past the last adds one.
  static constexpr std::size_t kPlaces = 2;
  // The captions of one action's places: its keys, then its pad buttons.
  using RowCaptions = std::array<platform::Ref<platform::Text>, 2 * kPlaces>;

  std::vector<RowCaptions> rows;  // as InputAction lists the actions
  platform::Ref<platform::Text> note;
};

}  // namespace busline
