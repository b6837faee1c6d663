// A career level's script: its passenger points in driving order, handed out one at a time as
// GPS targets, with a dialogue line per pickup and a fade of its own.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "rides/GameScenario.h"

namespace busline {

class LevelManager : public platform::Component {
 public:
  static inline platform::Ref<LevelManager> Instance;
  // The passenger count of the point the bus entered last.
  static inline int passengerCount = 0;

  std::vector<platform::Ref<platform::GameObject>> checkPoints;  // in driving order
  std::vector<std::string> pickupDialogue;
  platform::Ref<platform::Image> fadeImage;
  GameScenario scenarioToDrive = GameScenario::Pick;

  int checkPointIndex = 0;
  int pickupIndex = 0;

  void StartGame();
  // The next point, or nullptr (logged) once the level has none left.
  platform::Transform* CheckPoint();
  platform::Transform* DestinationPoint(int index) const;
  // The next line, or "" (logged) once the level has none left.
  std::string PickupDialogue();
  void FadeImage(bool fadeAway);

 protected:
  void Awake() override;

 private:
  platform::Routine Fade(bool fadeAway);
};

}  // namespace busline
