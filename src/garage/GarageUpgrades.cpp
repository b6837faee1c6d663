// The garage's upgrade panel: buying a step of a specification for the shown bus, the values the
// bought steps give its record, and the bars, previews, step counts and prices that show them.
#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "garage/Garage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/Number.h"
#include "platform/text/Tr.h"
#include "state/BusUpgrades.h"
#include "state/MoneyManager.h"
#include "state/PlayerPrefsHandler.h"
#include "state/StoredNumber.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

using platform::PlayerPrefs;

// Share of the remaining gap a bar closes per second: at 0.02 s a frame, 0.03 of it each frame.
constexpr float kBarEase = 1.5f;

// One specification as the panel and the store know it.
struct Spec {
  const char* name;  // what UpgradeSpec is given, in lower case
  // Points at the key instead of copying it, so building the table does not depend on the key's
  // text being initialised first.
  const std::string* counterKey;
  // Member pointers let the same code read any specification out of a bus's record.
  float VehicleUpgradeData::*value;
  float VehicleUpgradeData::*max;
  int VehicleUpgradeData::*amount;
};

// UpgradeVehicleSpecs picks entries by position, so a reordering here must be matched there.
const Spec kSpecs[] = {
    {"speed", &PlayerPrefsHandler::SpeedCounter, &VehicleUpgradeData::speed,
     &VehicleUpgradeData::SpeedMax, &VehicleUpgradeData::speedUpgradeAmount},
    {"handling", &PlayerPrefsHandler::HandlingCounter, &VehicleUpgradeData::handling,
     &VehicleUpgradeData::HandlingMax, &VehicleUpgradeData::handlingUpgradeAmount},
    {"breaks", &PlayerPrefsHandler::BrakeCounter, &VehicleUpgradeData::breaks,
     &VehicleUpgradeData::BreaksMax, &VehicleUpgradeData::breaksUpgradeAmount},
    {"roadgrip", &PlayerPrefsHandler::GripCounter, &VehicleUpgradeData::roadGrip,
     &VehicleUpgradeData::RoadGripMax, &VehicleUpgradeData::roadGripUpgradeAmount},
};

// Compares exactly, so the caller lowers the name first; null for an unknown one.
const Spec* Find(const std::string& lowerName) {
  for (const Spec& spec : kSpecs) {
    if (lowerName == spec.name) {
      return &spec;
    }
  }
  return nullptr;
}

std::string Lower(std::string text) {
  // The parameter is an unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

int Steps(const Spec& spec, int bus) {
  return BusUpgrades::StoredSteps(*spec.counterKey, bus);
}

// What the panel shows of one specification.
struct SpecView {
  const Spec& spec;
  platform::Ref<platform::Image> nextFill;
  platform::Ref<platform::Text> steps;
  platform::Ref<platform::Text> price;
  platform::Ref<platform::Button> button;
};

// `count` is the number of steps bought. After two steps the label shows 2 of the most allowed and
// the price 300; at the last step the label reads MAX, the button is dead and the price badge is
// hidden.
void ShowSpec(const SpecView& view, const VehicleUpgradeData& record, int count) {
  const bool max = count >= BusUpgrades::kMaxSteps;
  if (platform::Button* button = view.button.Get()) {
    button->interactable = !max;
  }
  const float value = record.*view.spec.value;
  // Shows the value one step ahead on a scale of 100, so a stepped value of 70 fills 0.7 of the
  // bar.
  SceneRefs::SetFill(
      view.nextFill,
      VehicleUpgradeData::Stepped(value, record.*view.spec.amount, record.*view.spec.max) / 100.0f);
  SceneRefs::SetText(view.steps, max ? platform::Tr("MAX") : Garage::StepsShown(count));
  SceneRefs::SetText(view.price, platform::Number::Whole(Garage::StepPrice(count)));
  if (platform::Text* price = view.price.Get()) {
    // The badge is reached as the price label's parent, which relies on how the row was built.
    if (platform::Transform* badge = price->transform().parent()) {
      badge->gameObject().SetActive(!max);
    }
  }
}

void Ease(const platform::Ref<platform::Image>& bar, float target) {
  if (platform::Image* image = bar.Get()) {
    // Held to 1 so that a long frame lands on the target and does not shoot past it: one second
    // would give 1.5. A frame of 0.1 s gives 0.15, which takes a bar at 0 with a target of 0.8 to
    // 0.12.
    const float t = std::clamp(kBarEase * platform::Time::deltaTime(), 0.0f, 1.0f);
    image->SetFillAmount(image->fillAmount() + (target - image->fillAmount()) * t);
  }
}

}  // namespace

// A bus not owned, or a specification at its last step, buys nothing.
void Garage::UpgradeSpec(const std::string& specName) {
  ClickSound();
  const std::string name = Lower(specName);
  const Spec* spec = Find(name);
  // An unknown name counts as zero steps and is turned away by the test below, before the null
  // pointer is used.
  const int count = spec ? Steps(*spec, vehicleIndex) : 0;
  if (spec && vehLockStatus && count < BusUpgrades::kMaxSteps) {
    const int price = StepPrice(count);
    if (MoneyManager::Balance() < price) {
      SceneRefs::SetActive(watchVideoPanel, true);
    } else {
      if (MoneyManager* wallet = MoneyManager::Instance.Get()) {
        // Captures the locals by reference, so it has to run before Buy returns. The saved count
        // and the record change together inside the purchase.
        wallet->Buy(price, [&] {
          PlayerPrefs::SetInt(PlayerPrefsHandler::Indexed(*spec->counterKey, vehicleIndex),
                              count + 1);
          upgradeSystem.UpdateVehicleStatus(vehicleIndex, name);
        });
      }
      ShowCurrency();
    }
  }
  UpgradeVehicleSpecs();
  UpdateSpecsValues();
}

void Garage::UpdateSpecsValues() {
  // Works from the stored steps, so the record follows the save whichever bus is shown.
  upgradeSystem.ApplySteps(vehicleIndex, BusUpgrades::Stored(vehicleIndex));
}

void Garage::UpgradeVehicleSpecs() {
  const VehicleUpgradeData* record = upgradeSystem.Record(vehicleIndex);
  if (!record) {
    return;
  }
  // Pairs each table entry with its own widgets; an entry matched with another's widgets would
  // show the wrong numbers without any error.
  const SpecView views[] = {
      {kSpecs[0], speedNextFill, speedUpgradeText, speedUpgradePrice, speedUpgradeButton},
      {kSpecs[1], handleNextFill, handlingUpgradeText, handlingUpgradePrice, handlingUpgradeButton},
      {kSpecs[2], breakNextFill, brakeUpgradeText, brakeUpgradePrice, brakeUpgradeButton},
      {kSpecs[3], gripNextFill, gripUpgradeText, gripUpgradePrice, gripUpgradeButton},
  };
  for (const SpecView& view : views) {
    // The step count is read from the store on each call, so a step just bought shows at once.
    ShowSpec(view, *record, Steps(view.spec, vehicleIndex));
  }
  // Durability cannot be upgraded: there is no next step to preview.
  SceneRefs::SetFill(durabiltyNextFill, record->durability / 100.0f);
  const int watched = StoredNumber::Count(
      PlayerPrefsHandler::Indexed(PlayerPrefsHandler::UnlockVideoCounter, vehicleIndex));
  SceneRefs::SetText(unlockVideoCountText, VideosShown(watched, record->VideosToUnlockBus));
}

// Sets all four buttons alike, whatever their steps. Vehicle passes false for a locked bus after
// the specifications have been drawn.
void Garage::UpgradePanelStatus(bool state) {
  for (const auto& button :
       {speedUpgradeButton, brakeUpgradeButton, gripUpgradeButton, handlingUpgradeButton}) {
    if (button) {
      button->interactable = state;
    }
  }
}

void Garage::Update() {
  const VehicleUpgradeData* record = upgradeSystem.Record(vehicleIndex);
  if (!record) {
    return;
  }
  // Targets are read from the record each frame, so a bought step or a change of bus makes the
  // value bars slide there, while the previews jump when ShowSpec sets them.
  Ease(speedFill, record->speed / 100.0f);
  Ease(breakFill, record->breaks / 100.0f);
  Ease(gripFill, record->roadGrip / 100.0f);
  Ease(handleFill, record->handling / 100.0f);
  Ease(durabiltyFill, record->durability / 100.0f);
}

}  // namespace busline
