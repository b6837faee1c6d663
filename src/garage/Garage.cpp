// The garage's start, its showroom and its purchases; the upgrade panel is in GarageUpgrades.cpp.
#include "garage/Garage.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "audio/SoundBase.h"
#include "garage/VehicleLockingDetail.h"
#include "platform/ads/AdKit.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "state/BusUpgrades.h"
#include "state/GameConstants.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/SceneTable.h"
#include "state/StoredNumber.h"
#include "state/Tuning.h"
#include "uikit/SceneRefs.h"
#include "world/ImpactSound.h"

namespace busline {

namespace {

using platform::PlayerPrefs;

// Seconds of frame time that fill the loading bar; the load itself starts on the frame after the
// fill reaches kLoadDone.
constexpr float kLoadSeconds = 1.0f;
constexpr float kLoadAdAfter = 0.25f;
constexpr float kLoadDone = 0.99f;
// What play starts when the garage was entered without a mode chosen (straight from the
// command line): the mode a new player has.

template <class T>
platform::Ref<T> At(const std::vector<platform::Ref<T>>& list, int index) {
  // An index outside the list gives an empty reference, so callers test the reference and need no
  // range check of their own.
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
    return {};
  }
  return list[static_cast<std::size_t>(index)];
}

// Null both for an empty reference and for a bus without the component, so one test by the caller
// covers the two cases.
VehicleLockingDetail* DetailOf(const platform::Ref<platform::GameObject>& bus) {
  return bus ? bus->GetComponent<VehicleLockingDetail>() : nullptr;
}

}  // namespace

std::string Garage::StepsShown(int steps) {
  return fmt::format("{} / {}", platform::Number::Whole(steps),
                     platform::Number::Whole(BusUpgrades::kMaxSteps));
}

std::string Garage::VideosShown(int watched, int needed) {
  return fmt::format("{} / {}", platform::Number::Whole(watched), platform::Number::Whole(needed));
}

// The first bus is made active before Vehicle(0), because Vehicle places and describes a bus but
// never activates it.
void Garage::Start() {
  TakeMode();
  ShowCurrency();
  vehicleIndex = 0;
  ImpactSound::Landed = false;  // the first bus of each visit is heard landing too
  SceneRefs::SetActive(At(gameVehicle, 0), true);
  UpdateSpecsValues();
  Vehicle(0);
}

void Garage::ShowCurrency() {
  currentCash = MoneyManager::Balance();
  SceneRefs::SetText(currency, platform::Number::Whole(currentCash));
}

// Shows the bus at `index` as owned or for sale. Activating its object and hiding the previous one
// is left to Start and Step. A bad index is logged and leaves the panels as they were.
void Garage::Vehicle(int index) {
  platform::GameObject* bus = At(gameVehicle, index).Get();
  VehicleLockingDetail* detail = DetailOf(At(gameVehicle, index));
  if (!bus || !detail) {
    spdlog::error("the showroom has no bus {}; it shows buses 0 to {}", index,
                  static_cast<int>(gameVehicle.size()) - 1);
    return;
  }
  if (UIDrage* panel = uIDrage.Get()) {
    panel->targetObject = At(targetObject, index);
  }
  if (vehicleStartPos) {
    bus->transform().SetPosition(vehicleStartPos->position());
  }
  // The bus may still carry speed from an earlier showing; cleared, it starts from rest at the
  // start position.
  if (auto* body = bus->GetComponent<platform::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  // Set before the two upgrade calls below, which read vehicleIndex to find the record and the
  // stored steps.
  vehicleIndex = index;
  vehPrice = detail->vehPrice;
  if (static_cast<std::size_t>(index) < busTitles.size()) {
    SceneRefs::SetText(busName, platform::Tr(busTitles[static_cast<std::size_t>(index)]));
  }
  // Each bus's bars show its own bought steps, not only the first bus's.
  UpdateSpecsValues();
  UpgradeVehicleSpecs();
  vehLockStatus = detail->unlock;
  if (vehLockStatus) {
    if (play) {
      play->gameObject().SetActive(true);
    }
    SceneRefs::SetActive(unlockPanelForVideos, false);
    // Written for an owned bus only: browsing on to a locked one keeps the last owned bus shown as
    // the selection.
    GameConstants::selectedVehicle = vehicleIndex;
    return;
  }
  SceneRefs::SetText(priceText, platform::Number::Whole(vehPrice));
  if (play) {
    play->gameObject().SetActive(false);
  }
  SceneRefs::SetActive(unlockPanelForVideos, true);
  // Has to follow UpgradeVehicleSpecs, which makes the button of any specification below its last
  // step pressable again; a locked bus must end with all four off.
  UpgradePanelStatus(false);
}

// The step buttons hide at the ends of the list; a step past an end changes nothing.
void Garage::Step(int by) {
  const int count = static_cast<int>(gameVehicle.size());
  const int target = vehicleIndex + by;
  if (target < 0 || target >= count) {
    return;
  }
  // Cleared before the next bus becomes active, so that its landing is heard as the first one's
  // is.
  ImpactSound::Landed = false;
  SceneRefs::SetActive(At(gameVehicle, vehicleIndex), false);
  vehicleIndex = target;
  SceneRefs::SetActive(At(gameVehicle, vehicleIndex), true);
  // With four buses, arriving at index 3 hides `next` (3 < 3 fails) and keeps `prev`; arriving at
  // index 0 does the reverse.
  SceneRefs::SetActive(next, vehicleIndex < count - 1);
  SceneRefs::SetActive(prev, vehicleIndex > 0);
  Vehicle(vehicleIndex);
  if (GameConstants::Music && hornSound) {
    hornSound->Play();
  }
}

void Garage::NextVehicle() {
  Step(1);
}

void Garage::PreVehicle() {
  Step(-1);
}

void Garage::BuyVehicle() {
  ClickSound();
  VehicleLockingDetail* detail = DetailOf(At(gameVehicle, vehicleIndex));
  if (!detail || detail->unlock) {
    return;
  }
  vehName = detail->vehName;
  vehPrice = detail->vehPrice;
  // Refreshes currentCash from the wallet, which the comparison below relies on. A balance equal
  // to the price is enough to buy.
  ShowCurrency();
  if (currentCash < vehPrice) {
    SceneRefs::SetActive(watchVideoPanel, true);
    spdlog::info("Not Enough Cash");
    return;
  }
  // A crash between two writes would leave the bus owned for nothing.
  if (MoneyManager* wallet = MoneyManager::Instance.Get()) {
    wallet->Buy(vehPrice, [detail] { detail->Unlock(); });
  }
  // Reads the lock again: once unlocked, the offer gives way to the play button and the bus
  // becomes the selected one.
  Vehicle(vehicleIndex);
  ShowCurrency();
}

// The press itself counts nothing; the counter moves in the callback handed to the ad.
void Garage::RewardedToUnlockCars() {
  ClickSound();
  platform::AdKit::Get().ShowRewardedVideo(
      "_UnlockCar_Video_Count",
      SceneRefs::WhileAlive<Garage>(this, [](Garage& garage) { garage.IncreaseVideoCounter(); }));
}

// A counter that has passed the number needed (a bus file that asks for fewer videos than
// were watched) unlocks the bus as well.
void Garage::IncreaseVideoCounter() {
  VehicleLockingDetail* detail = DetailOf(At(gameVehicle, vehicleIndex));
  VehicleUpgradeData* record = upgradeSystem.Record(vehicleIndex);
  if (!detail || !record) {
    return;
  }
  const std::string key =
      PlayerPrefsHandler::Indexed(PlayerPrefsHandler::UnlockVideoCounter, vehicleIndex);
  // The last video and the bus it unlocks are one change of the save.
  auto counted = PlayerPrefs::BeginTransaction();
  const int watched = StoredNumber::Next(key);
  PlayerPrefs::SetInt(key, watched);
  // With three videos needed, a new count of 2 only updates the label, while 3 also unlocks the
  // bus and, after the commit, runs Vehicle again to bring up play.
  const bool unlocks = watched >= record->VideosToUnlockBus;
  if (unlocks) {
    detail->Unlock();
  }
  counted.Commit();
  // The record's copy changes after the commit, so it follows what was saved.
  record->unlockBusVideoCounter = watched;
  SceneRefs::SetText(unlockVideoCountText, VideosShown(watched, record->VideosToUnlockBus));
  if (unlocks) {
    vehName = detail->vehName;
    Vehicle(vehicleIndex);
  }
}

void Garage::RewardedAdForCoins(const std::string& placementName) {
  platform::AdKit::Get().ShowRewardedVideo(
      placementName, SceneRefs::WhileAlive<Garage>(
                         this, [](Garage& garage) { garage.RewardCoins(Tuning::kCoinsForVideo); }));
}

void Garage::RewardCoins(int rewardAmount) {
  if (MoneyManager* wallet = MoneyManager::Instance.Get()) {
    wallet->AddMoney(rewardAmount);
  }
  // Closes the offer whether or not a wallet was there to take the coins, then shows the balance
  // as it now stands.
  SceneRefs::SetActive(watchVideoPanel, false);
  ShowCurrency();
}

void Garage::TakeMode() {
  sceneName = GameConstants::SelectedMode;
  if (sceneName.empty()) {
    sceneName = SceneTable::Name(SceneKind::kCareer);
    spdlog::info("the garage was entered without a mode; play starts \"{}\"", sceneName);
    // Written back so that code reading SelectedMode later sees the same mode that play loads.
    GameConstants::SelectedMode = sceneName;
  }
}

void Garage::OnVehicleSelect() {
  if (sceneName.empty()) {
    TakeMode();  // play pressed before the garage's first frame
  }
  GameConstants::GameStartFromHome = true;
  StartRoutine(LoadAsync(sceneName));
  platform::SceneManager::UnloadUnusedAssets();
  ClickSound();
}

void Garage::Back() {
  GameConstants::BackToModeSelection = true;
  StartRoutine(LoadAsync(SceneTable::Name(SceneKind::kMenu)));
}

void Garage::ClickSound() {
  SoundBase::PlayClick();
}

// Fills the bar over kLoadSeconds, asks for one interstitial on the way, then loads the scene. The
// name is taken by value because the routine outlives the call that started it and needs its own
// copy across frames.
platform::Routine Garage::LoadAsync(std::string scene) {
  float elapsed = 0.0f;
  float fill = 0.0f;
  SceneRefs::SetFill(loadingBar, fill);
  SceneRefs::SetActive(loading, true);
  bool adTaken = false;
  for (;;) {
    // Tested before the fill is updated, so the full bar gets a frame on screen before the load.
    // With frames of 0.25 s the fill goes 0, 0.25, 0.5, 0.75, 1, and the sixth pass loads.
    if (fill >= kLoadDone) {
      platform::SceneManager::LoadScene(scene);
      co_return;
    }
    fill = std::clamp(elapsed / kLoadSeconds, 0.0f, 1.0f);
    SceneRefs::SetFill(loadingBar, fill);
    elapsed += platform::Time::deltaTime();
    // Uses the time already advanced by this frame, so the percentage runs one frame ahead of the
    // bar; the minimum holds it at 100.
    SceneRefs::SetText(loadingPer,
                       platform::Number::Percent(std::min(elapsed / kLoadSeconds, 1.0f)));
    // The time stays past the threshold on later passes, so the flag is what keeps this to a
    // single request. At 0.25 s a frame it is made on the second pass, since 0.25 itself is not
    // past the limit.
    if (!adTaken && elapsed > kLoadAdAfter) {
      adTaken = true;
      platform::AdKit::Get().ShowInterstitial("_Selection_Loading");
    }
    co_await platform::NextFrame();
  }
}

}  // namespace busline
