// Types a career level's success story letter by letter on its panel, then declares the level's
// success and closes the panel.
#pragma once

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

  void SkipTexrt();
  void PanelOff();

 protected:
  void Start() override;

 private:
  platform::Routine PlayText();
  void DeclareSuccess();

  platform::RoutineHandle typing;
  bool successDeclared = false;
};

}  // namespace busline
