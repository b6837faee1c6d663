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
#include "session/TypeWriterEffect.h"

namespace busline {

class PassengersPosition;

class LevelManager : public platform::Component {
 public:
  static inline platform::Ref<LevelManager> Instance;
  // The passenger count of the point the bus entered last.
  static inline int passengerCount = 0;

  std::vector<platform::Ref<platform::GameObject>> checkPoints;  // in driving order
  std::vector<std::string> pickupDialogue;
  platform::Ref<platform::Image> fadeImage;
  GameScenario scenarioToDrive = GameScenario::Pick;
  // Which of the first ten level layouts the points and the clock follow: the level itself up
  // to the tenth, a drawn one after.
  int layout = 0;
  // The panel that types a passenger's line at a pickup, and the one that tells the level's
  // story at its end (it declares the level's success); a level may do without either.
  platform::Ref<TypeWriterEffect> dialogue;
  platform::Ref<TypeWriterEffect> story;

  int checkPointIndex = 0;
  int pickupIndex = 0;

  void StartGame();
  // The next point, or nullptr (logged) once the level has none left.
  platform::Transform* CheckPoint();
  platform::Transform* DestinationPoint(int index) const;
  // The next line, or "" (logged) once the level has none left.
  std::string PickupDialogue();
  void FadeImage(bool fadeAway);

  // Whether the level is driven along these points rather than one pickup of the dispatch.
  bool Scripted() const { return !checkPoints.empty(); }
  bool PointsLeft() const;
  // Only the point last handed out reacts to the bus, so that driving through a later point on
  // the way changes nothing: its markers show where to go.
  void ArmCurrentPoint();
  // At a pickup point, the next line is typed on the dialogue panel.
  void SpeakAtPickup();
  // Opens the story panel the first time; false when there is none or it was told already.
  bool TellStory();

  // The layout of career level `level`: itself below ten, else a draw other than `previous`.
  static int LayoutOf(int level, int previous);

 protected:
  void Awake() override;

 private:
  platform::Routine Fade(bool fadeAway);
  PassengersPosition* CurrentPoint() const;

  bool storyTold = false;
};

}  // namespace busline
