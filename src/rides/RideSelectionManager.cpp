/*
 * Runs the ride board as a rotating pool of cards, of which the first few are shown and only the
 * top one has a running time bar. ShowBoard shuffles the contents, then starts the reveal and the
 * bar. A card that times out or is cancelled shrinks, moves to the back of the lists and is
 * parked, and the next waiting card takes the free slot. The flags cantCancelRide and skipRide
 * keep two removals from overlapping, and StopRiderBar ends whatever is running.
 */
#include "rides/RideSelectionManager.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <string>

#include "audio/GameAudios.h"
#include "audio/SoundBase.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Tween.h"
#include "rides/RideSession.h"
#include "state/PlayerPrefsHandler.h"

namespace busline {

namespace {

constexpr float kRevealWait = 0.5f;
// That is 0.15 of the bar a second, so a ride is on offer for about 6.7 seconds.
constexpr float kFillPerSecond = 0.03f * 5.0f;
// The last tenth of the bar takes about 0.67 seconds, a little more than the 0.61 that a cancelled
// card needs to be parked. A cancel lower down is thus finished before the bar fills up and stops
// all routines.
constexpr float kNoCancelAbove = 0.9f;
constexpr float kShrinkSeconds = 0.6f;
// Just longer than the shrinking, so that a card is hidden only after it has shrunk to nothing.
constexpr float kParkAfter = 0.61f;
constexpr float kPopInSeconds = 0.25f;
constexpr float kTutorialWait = 2.75f;
constexpr float kBarCompleteVolume = 0.5f;

template <class T>
void SetActive(const platform::Ref<T>& object, bool active) {
  if (object) {
    object->SetActive(active);
  }
}

void PlayBarComplete() {
  SoundBase* effects = SoundBase::_instance.Get();
  if (effects && GameAudios::Instance) {
    effects->PlayOne(GameAudios::Instance->RideBarCompleteSound, kBarCompleteVolume);
  }
}

// What an accept button adds to its clicks: the fare of the ride it accepts.
std::function<void()> FareAction(int fare) {
  // The fare is captured by value, so a later shuffle does not reach a listener already bound.
  return [fare] {
    if (RideSession* session = RideSession::Instance.Get()) {
      session->SetRideFare(fare);
    }
  };
}

}  // namespace

void RideSelectionManager::Awake() {
  assert(ridesTimeBars.size() == allRides.size() && rideCanelButtons.size() == allRides.size() &&
         "RideSelectionManager: give every card its time bar and cancel button, in card order");
  // AssignDetails runs one index, up to the number of female icons, through the male and female
  // lists alike, so none of these may be shorter.
  assert(rideIconsMales.size() >= rideIconsFemales.size() &&
         rideNamesFemale.size() >= rideIconsFemales.size() &&
         rideNamesMale.size() >= rideIconsFemales.size() &&
         iconSpritesFemale.size() >= rideIconsFemales.size() &&
         iconSpritesMales.size() >= rideIconsFemales.size() &&
         rideIconsFemales.size() <= randomFemaleNames.size() &&
         "RideSelectionManager: every icon and name list needs an entry per female icon image");
  Instance = this;
  barNumber = 0;
  rideTimeComplete = cantCancelRide = skipRide = false;
  for (int i = 0; i < static_cast<int>(rideCanelButtons.size()); ++i) {
    AssignButtonFunction(i);
  }
  // AssignPriceFunction indexes this list by button, so it needs its size first.
  fareActions.resize(rideAcceptButtons.size());
  AssignPriceFunction();
}

// Ten cards give 10 / 2 - 2 = 3 shown at a time; a pool of fewer than six would show none.
int RideSelectionManager::VisibleCount() const {
  return CardCount() / 2 - 2;
}

void RideSelectionManager::AssignButtonFunction(int index) {
  platform::Button& cancel = *rideCanelButtons[static_cast<std::size_t>(index)];
  // The index changes when cards move, and a listener left from before would remove a second,
  // wrong card.
  cancel.onClick.RemoveAllListeners();
  cancel.onClick.AddListener([board = platform::Ref<RideSelectionManager>(this), index] {
    if (RideSelectionManager* live = board.Get()) {
      live->DeleteSpecificRide(index);
    }
  });
}

// The fares are shuffled at every start of the board, so the accepts are bound again each time:
// what a card shows is what its ride pays.
void RideSelectionManager::AssignPriceFunction() {
  for (std::size_t i = 0; i < rideAcceptButtons.size(); ++i) {
    platform::Button& accept = *rideAcceptButtons[i];
    // Removes just the fare listener, because the button also carries the one that closes the
    // board and dispatches the ride.
    accept.onClick.RemoveListener(fareActions[i]);
    fareActions[i] = accept.onClick.AddListener(FareAction(ridesFare.at(i)));
  }
}

void RideSelectionManager::ShowBoard() {
  SetActive(ridesPanel, true);
  StartRideBar();
}

void RideSelectionManager::StartRideBar() {
  // The shuffling has to come before the three calls that bind and print, so that button and text
  // use the same fare.
  Reshuffle(ridesFare);
  Reshuffle(iconSpritesFemale);
  Reshuffle(iconSpritesMales);
  Reshuffle(randomFemaleNames);
  Reshuffle(randomMaleNames);
  AssignPriceFunction();
  AssignDetails();
  DisplayFaresText();
  StartRoutine(DisplayAllRides());
  timeBarCoroutine = StartRoutine(StartTimeBar());
  tutorialPlayed = platform::PlayerPrefs::GetInt(PlayerPrefsHandler::RideTutorial);
  if (tutorialPlayed != 1) {
    // Stored before the tutorial appears, so it counts as played even if the board is closed
    // during the wait.
    platform::PlayerPrefs::SetInt(PlayerPrefsHandler::RideTutorial, 1);
    StartRoutine(CheckTutorial());
  }
}

void RideSelectionManager::AssignDetails() {
  for (std::size_t j = 0; j < rideIconsFemales.size(); ++j) {
    rideIconsFemales[j]->sprite = iconSpritesFemale[j];
    rideIconsMales[j]->sprite = iconSpritesMales[j];
    rideNamesFemale[j]->text = platform::Tr(randomFemaleNames[j]);
    rideNamesMale[j]->text = platform::Tr(randomMaleNames[j]);
  }
}

void RideSelectionManager::DisplayFaresText() {
  for (std::size_t i = 0; i < ridesFareText.size(); ++i) {
    ridesFareText[i]->text = platform::Number::Whole(ridesFare.at(i));
  }
}

platform::Routine RideSelectionManager::DisplayAllRides() {
  SetActive(blocker, false);
  nextNumberToAdd = VisibleCount();
  co_await platform::WaitForSeconds(kRevealWait);
  for (int index = 0; index < VisibleCount(); ++index) {
    ShowCard(index);
    co_await platform::WaitForSeconds(kRevealWait);
  }
}

platform::Routine RideSelectionManager::StartTimeBar() {
  // Also clears what a removal cut short by StopRiderBar may have left behind: the lock on
  // cancelling and the blocker.
  cantCancelRide = skipRide = false;
  SetActive(blocker, false);
  const platform::Ref<platform::Image> bar = ridesTimeBars[static_cast<std::size_t>(barNumber)];
  rideTimeComplete = false;
  while (bar) {
    if (rideTimeComplete) {
      MoveToNextRideBar();
      co_return;
    }
    // Capping at 1 lets the exact comparison below succeed. The card itself leaves one frame
    // later, when the loop sees rideTimeComplete.
    bar->SetFillAmount(
        std::min(bar->fillAmount() + platform::Time::deltaTime() * kFillPerSecond, 1.0f));
    cantCancelRide = bar->fillAmount() > kNoCancelAbove;
    if (bar->fillAmount() == 1.0f) {
      PlayBarComplete();
      rideTimeComplete = true;
    }
    co_await platform::NextFrame();
  }
}

void RideSelectionManager::MoveToNextRideBar() {
  skipRide = true;
  SetActive(blocker, true);
  // Ends the running bar when the top card is cancelled, and has to come before DestroyRide is
  // started, or it would stop that too.
  StopAllRoutines();
  // Bar and card are addressed before the lists rotate; afterwards barNumber stands for the next
  // card.
  ridesTimeBars[static_cast<std::size_t>(barNumber)]->SetFillAmount(0.0f);
  ShrinkAway(barNumber);
  StartRoutine(DestroyRide(CardCount() - 1));
  RearrangeRides(barNumber);
}

void RideSelectionManager::DeleteSpecificRide(int rideNumber) {
  if (cantCancelRide || skipRide) {
    return;
  }
  skipRide = true;
  SetActive(blocker, true);
  if (RideSession* session = RideSession::Instance.Get()) {
    session->ClickSound();
  }
  // The top card owns the running bar, so removing it must also start a new one. For another card
  // the top bar simply runs on.
  if (rideNumber == barNumber) {
    MoveToNextRideBar();
    return;
  }
  ShrinkAway(rideNumber);
  StartRoutine(DeleteRideByUser(CardCount() - 1));
  RearrangeRides(rideNumber);
}

void RideSelectionManager::ShrinkAway(int index) {
  platform::Tween::ScaleTo(*allRides[static_cast<std::size_t>(index)], glm::vec3(0.0f),
                           kShrinkSeconds);
}

// Moves one entry to the back and closes the gap: removing index 1 from A B C D gives A C D B.
// Accept buttons, fares and fare texts are not rotated; they keep the build order and so still
// match each other.
void RideSelectionManager::RearrangeRides(int index) {
  const auto toBack = [index](auto& list) {
    std::rotate(list.begin() + index, list.begin() + index + 1, list.end());
  };
  toBack(allRides);
  toBack(ridesTimeBars);
  toBack(rideCanelButtons);
  // Each cancel button now has a new place, so its listener must be bound to the new index.
  for (int i = 0; i < static_cast<int>(rideCanelButtons.size()); ++i) {
    AssignButtonFunction(i);
  }
}

platform::Routine RideSelectionManager::DestroyRide(int index) {
  co_await platform::WaitForSeconds(kParkAfter);
  // By now the lists have rotated, so the last index is the card that was removed.
  ParkCard(index);
  // With three slots this shows index 2. That card was at index 3 before the rotation, the first
  // of those waiting.
  ShowCard(nextNumberToAdd - 1);
  StartRoutine(StartTimeBar());
}

platform::Routine RideSelectionManager::DeleteRideByUser(int index) {
  co_await platform::WaitForSeconds(kParkAfter);
  ParkCard(index);
  ShowCard(nextNumberToAdd - 1);
  // The top bar was never stopped, so the lock is lifted here and not by StartTimeBar.
  skipRide = false;
  SetActive(blocker, false);
}

void RideSelectionManager::ParkCard(int index) {
  platform::GameObject& card = *allRides[static_cast<std::size_t>(index)];
  card.SetActive(false);
  card.transform().SetParent(&ridesPanel->transform(), false);
  StackVisibleCards();
}

void RideSelectionManager::ShowCard(int index) {
  platform::GameObject& card = *allRides[static_cast<std::size_t>(index)];
  card.transform().SetParent(parentObject.Get(), false);
  // Starts at nothing for the pop-in, whatever scale an earlier shrinking left.
  card.transform().SetLocalScale(glm::vec3(0.0f));
  card.SetActive(true);
  platform::Tween::ScaleTo(card, glm::vec3(1.0f), kPopInSeconds);
  StackVisibleCards();
}

// The content has no layout of its own: each visible card sits one spacing below the last.
void RideSelectionManager::StackVisibleCards() {
  const std::vector<platform::Transform*>& shown = parentObject->Children();
  for (std::size_t k = 0; k < shown.size(); ++k) {
    // With a spacing of 164 the three cards sit at 0, -164 and -328 below the holder.
    platform::RectTransform::Of(shown[k]->gameObject()).anchoredPosition = {
        0.0f, -cardSpacing * static_cast<float>(k)};
  }
}

void RideSelectionManager::StopRiderBar() {
  // This also stops a reveal, a removal or a tutorial still waiting, so none of them acts on the
  // closed board.
  StopAllRoutines();
  if (RideSession* session = RideSession::Instance.Get()) {
    session->ClickSound();
  }
  ridesTimeBars[static_cast<std::size_t>(barNumber)]->SetFillAmount(0.0f);
  rideTimeComplete = false;
  SetActive(ridesPanel, false);
}

platform::Routine RideSelectionManager::CheckTutorial() {
  if (tutorialAcceptBtn) {
    tutorialAcceptBtn->onClick.RemoveListener(tutorialFareAction);
    // The tutorial accepts the top card, and while the cards are still in build order fare 0 is
    // the one that card shows.
    tutorialFareAction = tutorialAcceptBtn->onClick.AddListener(FareAction(ridesFare.at(0)));
  }
  co_await platform::WaitForSeconds(kTutorialWait);
  SetActive(tutorialPanel, true);
  // Freezes the top bar at roughly 2.75 x 0.15 = 0.41, so the ride cannot run out while the player
  // reads.
  StopRoutine(timeBarCoroutine);
}

}  // namespace busline
