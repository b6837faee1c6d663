#include "platform/ui/Graphic.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform& Graphic::rectTransform() const {
  return RectTransform::Of(gameObject());
}

void Graphic::OnEnable() {
  rectTransform().graphics.push_back(this);
  transform().MarkTreeChanged();
}

void Graphic::OnDisable() {
  // Not Of(): an object being torn down gets no new RectTransform.
  if (RectTransform* placed = gameObject().GetComponent<RectTransform>()) {
    std::erase(placed->graphics, this);
  }
  transform().MarkTreeChanged();
}

}  // namespace platform
