// The ride board: a phone-like panel of ride cards, each with a passenger's icon and name, a fare,
// a time bar and accept and cancel buttons. A few cards show at a time; the top card's bar fills,
// and when it is full or a card is cancelled that card shrinks away to the back of the pool and
// the next waiting card comes in. An accepted card sets the fare the ride pays; what else an
// accept does (closing the board, dispatching the ride) is the scene's.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace busline {

class RideSelectionManager : public platform::Component {
 public:
  static inline platform::Ref<RideSelectionManager> Instance;

  // Designer-set. The cards, their bars and their cancel buttons are kept in board order (the
  // top card first); the accept buttons, fare texts, icons and names keep the scene's order.
  std::vector<platform::Ref<platform::GameObject>> allRides;
  std::vector<platform::Ref<platform::Image>> ridesTimeBars;
  std::vector<platform::Ref<platform::Button>> rideCanelButtons;
  std::vector<platform::Ref<platform::Button>> rideAcceptButtons;
  std::vector<int> ridesFare;
  std::vector<platform::Ref<platform::Text>> ridesFareText;
  std::vector<platform::Ref<platform::Image>> rideIconsFemales;
  std::vector<platform::Ref<platform::Image>> rideIconsMales;
  std::vector<platform::SpritePtr> iconSpritesFemale;
  std::vector<platform::SpritePtr> iconSpritesMales;
  std::vector<platform::Ref<platform::Text>> rideNamesFemale;
  std::vector<platform::Ref<platform::Text>> rideNamesMale;
  platform::Ref<platform::Transform> parentObject;  // holds the visible cards, top first
  platform::Ref<platform::GameObject> ridesPanel;
  platform::Ref<platform::GameObject> tutorialPanel;
  platform::Ref<platform::Button> tutorialAcceptBtn;
  platform::Ref<platform::GameObject> blocker;
  float cardSpacing = 0.0f;  // from one visible card's top to the next one's

  // Run-time state.
  // Translators may give the passengers names common where the language is spoken.
  std::array<std::string, 10> randomFemaleNames = {
      platform::TrNoop("Jane"),   platform::TrNoop("Christine"), platform::TrNoop("Fatima"),
      platform::TrNoop("Paityn"), platform::TrNoop("Kamala"),    platform::TrNoop("Kaylen"),
      platform::TrNoop("Lesly"),  platform::TrNoop("Hannah"),    platform::TrNoop("Claire"),
      platform::TrNoop("Jaylah")};
  std::array<std::string, 10> randomMaleNames = {
      platform::TrNoop("Zaid"),  platform::TrNoop("Brayan"), platform::TrNoop("Peyton"),
      platform::TrNoop("Niko"),  platform::TrNoop("Gaige"),  platform::TrNoop("Abraham"),
      platform::TrNoop("Javon"), platform::TrNoop("Adonis"), platform::TrNoop("Walter"),
      platform::TrNoop("Konnor")};
  int barNumber = 0;
  bool rideTimeComplete = false;
  bool cantCancelRide = false;
  bool skipRide = false;
  int tutorialPlayed = 0;
  int nextNumberToAdd = 0;
  platform::RoutineHandle timeBarCoroutine;

  // Opens the board and starts it: what the session does to offer a ride on it.
  void ShowBoard();
  void StartRideBar();
  void StopRiderBar();
  void MoveToNextRideBar();
  void DeleteSpecificRide(int rideNumber);
  // How many cards show at a time.
  int VisibleCount() const;

  // The shuffle of the board: element i swaps with a random one from i to the end, so that every
  // order is equally likely.
  template <class Items>
  static void Reshuffle(Items& items) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
      std::swap(items[static_cast<std::size_t>(i)],
                items[static_cast<std::size_t>(platform::Random::Range(i, count))]);
    }
  }

 protected:
  void Awake() override;

 private:
  void AssignButtonFunction(int index);
  // Binds every accept button to the fare its card shows now; its other actions stay.
  void AssignPriceFunction();
  void AssignDetails();
  void DisplayFaresText();
  platform::Routine DisplayAllRides();
  platform::Routine StartTimeBar();
  platform::Routine DestroyRide(int index);
  platform::Routine DeleteRideByUser(int index);
  platform::Routine CheckTutorial();
  void RearrangeRides(int index);
  void ShrinkAway(int index);
  // Brings card `index` into view last, at full size again after an earlier shrink.
  void ShowCard(int index);
  void ParkCard(int index);
  void StackVisibleCards();
  int CardCount() const { return static_cast<int>(allRides.size()); }

  std::vector<platform::EventToken> fareActions;  // by accept button
  platform::EventToken tutorialFareAction;
};

}  // namespace busline
