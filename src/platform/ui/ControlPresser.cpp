/*
 * Works through a list of button paths, trying the current one each frame and moving on only after
 * Button::Press succeeds, so a path that cannot be pressed holds back those after it.
 */
#include "platform/ui/ControlPresser.h"

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace platform {

ControlPresser& ControlPresser::Start(std::vector<std::string> controls) {
  GameObject* object = GameObject::Create("ControlPresser");
  // A press may load another scene, and the rest of the list must survive that.
  Object::DontDestroyOnLoad(object);
  auto* presser = object->AddComponent<ControlPresser>();
  presser->controls = std::move(controls);
  return *presser;
}

const std::string* ControlPresser::waitingFor() const {
  return pressed < controls.size() ? &controls[pressed] : nullptr;
}

void ControlPresser::Update() {
  const std::string* next = waitingFor();
  if (next && Button::Press(*next)) {
    spdlog::info("pressed \"{}\"", *next);
    ++pressed;
  }
}

}  // namespace platform
