#include "uikit/SceneRefs.h"

#include <cmath>
#include <string>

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
  SetText(percent, std::to_string(static_cast<int>(std::nearbyint(fill * 100.0f))) + "%");
}

}  // namespace busline
