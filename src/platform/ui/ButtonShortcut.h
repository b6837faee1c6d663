// A key for on-screen buttons: when the bound action goes down, the first of `buttons` that is
// shown is pressed, running the same click actions a tap runs (H for the horn; Esc pauses, and
// resumes from the pause panel). The press is then used up for the frame, so a key that two
// shortcuts share does only what the first one made of it (the shortcuts run in the order they
// were added).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/InputBindings.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

namespace platform {

class ButtonShortcut : public Component {
 public:
  InputAction action = InputAction::Pause;
  std::vector<Ref<Button>> buttons;  // weak: UI of the same scene, in the order they are tried

 protected:
  // Runs while the game is paused too, like the buttons themselves.
  void Update() override;
};

}  // namespace platform
