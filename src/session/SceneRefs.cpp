/*
 * Changes a scene object, text or image only when its reference is set, so callers can pass parts
 * that a scene lacks.
 */
#include "session/SceneRefs.h"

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

}  // namespace busline
