// Types a career level's success story letter by letter on its panel, then declares the level's
// success and closes the panel.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace busline {

class TypeWriterEffect : public platform::Component {
 public:
  platform::Ref<platform::Text> infoText;
  std::string successStory;
  platform::Ref<platform::GameObject> skipButton;
  platform::Ref<platform::GameObject> fadeImg;
  // Set on a panel that the player closes himself (a passenger's line): runs once the text is
  // all shown, in place of declaring the level's success and closing the panel.
  std::function<void()> whenTold;

  void SkipTexrt();
  void PanelOff();
  // Types `text` from its first letter, so that one panel can tell one line after another.
  void Tell(std::string text);

 protected:
  void Start() override;

 private:
  platform::Routine PlayText();
  void Told();

  platform::RoutineHandle typing;
  bool told = false;
};

}  // namespace busline
