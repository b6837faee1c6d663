/*
 * Guards writes to scene references with a check that they are set, and finds buttons by walking a
 * slash-separated path of object names. The bar and its percentage are written separately, so
 * either may be unset and the other still updates. The wiring table looks up a button for each of
 * its rows through this walk, so the buttons must be built before it is wired.
 */
#include "uikit/SceneRefs.h"

#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/Transform.h"
#include "platform/text/Number.h"

namespace busline {

void SceneRefs::SetActive(const platform::Ref<platform::GameObject>& object, bool active) {
  if (object) {
    object->SetActive(active);
  }
}

void SceneRefs::SetText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (text) {
    text->text = value;
  }
}

void SceneRefs::SetFill(const platform::Ref<platform::Image>& image, float fill) {
  if (image) {
    image->SetFillAmount(fill);
  }
}

void SceneRefs::SetProgress(const platform::Ref<platform::Image>& bar,
                            const platform::Ref<platform::Text>& percent, float fill) {
  SetFill(bar, fill);
  SetText(percent, platform::Number::Percent(fill));
}

platform::Button& SceneRefs::ButtonAt(platform::GameObject& root, std::string_view path) {
  platform::GameObject* at = &root;
  std::string_view rest = path;
  while (at && !rest.empty()) {
    // "Pause/Resume" gives "Pause" and leaves "Resume"; the last name has no slash, so substr
    // takes all of it and the empty rest ends the walk.
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    platform::GameObject* next = nullptr;
    // Only direct children are compared, and the first of several with the same name wins.
    for (platform::Transform* child : at->transform().Children()) {
      if (child->gameObject().name == name) {
        next = &child->gameObject();
        break;
      }
    }
    at = next;
  }
  platform::Button* button = at ? at->GetComponent<platform::Button>() : nullptr;
  assert(button &&
         "SceneRefs::ButtonAt: no button at this path under the canvas; build it first "
         "or correct the path in the wiring table");
  return *button;
}

}  // namespace busline
