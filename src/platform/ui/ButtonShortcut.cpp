#include "platform/ui/ButtonShortcut.h"

namespace platform {

void ButtonShortcut::Update() {
  const InputBindings& bindings = InputBindings::Active();
  if (!bindings.Pressed(action)) {
    return;
  }
  for (const Ref<Button>& button : buttons) {
    // By its path, so that a hidden or greyed-out button is passed over as a tap would miss it.
    if (button && Button::Press(button->path())) {
      bindings.UsePress(action);
      return;
    }
  }
}

}  // namespace platform
