/*
 * Builds the garage as a coroutine that yields a fraction between its stages: sound, showroom,
 * then the screen and the buses. The screen's GarageScene references are the meeting point, filled
 * by the screen builder, by BuildBuses and by the closing steps before the controller is wired. If
 * the catalog cannot be loaded, a notice with the reason takes the place of all this.
 */
#include "scenes/SelectionScene.h"

#include <cctype>
#include <optional>
#include <string>

#include "autopilot/MenuAutopilot.h"
#include "garage/BaseRotate.h"
#include "garage/DragRotateObject.h"
#include "garage/Garage.h"
#include "garage/GarageBuilder.h"
#include "garage/VehicleLockingDetail.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/text/Tr.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "scenes/SceneAudio.h"
#include "state/BusCatalog.h"
#include "state/SceneTable.h"
#include "town/BusBuilder.h"
#include "town/SceneObjects.h"
#include "town/ShowroomBuilder.h"
#include "uikit/Look.h"
#include "uikit/UiKit.h"
#include "world/ImpactSound.h"

namespace busline {

namespace {

// How the showroom's turn feels: a quarter degree per pixel, slowing over about a second.
constexpr float kTurnPerPixel = 0.25f;
constexpr float kTurnDamping = 6.0f;
constexpr float kShowroomSpin = 12.0f;  // degrees a second, while nobody turns it

// Turned by the player's drags, and slowly by itself until the first one.
DragRotateObject* Turnable(platform::GameObject& object) {
  // Both components sit on the same object, and Build later finds them there with GetComponent to
  // connect them to the drag control.
  object.AddComponent<BaseRotate>()->rotaion = {0.0f, kShowroomSpin, 0.0f};
  auto* turn = object.AddComponent<DragRotateObject>();
  turn->rotationSpeed = kTurnPerPixel;
  turn->rotationDamping = kTurnDamping;
  return turn;
}

// "CityBus" reads "City Bus".
std::string Title(const std::string& name) {
  std::string title;
  for (const char c : name) {
    // A space goes before each capital except at the start, so a run of capitals is split as well:
    // "ABCar" becomes "A B Car". The cast is needed because isupper is undefined for negative char
    // values.
    if (!title.empty() && std::isupper(static_cast<unsigned char>(c))) {
      title += ' ';
    }
    title += c;
  }
  return title;
}

// The three lists grow together, one entry for each bus, so an index means the same bus in
// gameVehicle, targetObject and busTitles. They have to arrive empty for it to match the catalog's
// index too.
void BuildBuses(platform::Scene& scene, const BusCatalog& catalog,
                const ShowroomBuilder::Showroom& room, GarageScene& refs) {
  for (std::size_t i = 0; i < catalog.buses.size(); ++i) {
    const BusCatalog::Bus& record = catalog.buses[i];
    platform::GameObject* bus =
        BusBuilder::BuildShowroom(scene, static_cast<int>(i), record, room.busPose);
    auto* detail = bus->AddComponent<VehicleLockingDetail>();
    detail->vehName = record.name;
    detail->vehPrice = record.price;
    detail->unlock = record.owned;
    refs.gameVehicle.emplace_back(bus);
    refs.targetObject.emplace_back(Turnable(*bus));
    refs.busTitles.push_back(Title(record.name));
  }
  refs.upgradeSystem = UpgradeSystem::FromCatalog(catalog);
}

platform::SceneBuild Build(platform::Scene& scene) {
  std::string error;
  const std::optional<BusCatalog> catalog = BusCatalog::Load(BusCatalog::DefaultFile(), error);
  if (!catalog) {
    UiKit::Notice(scene, SceneTable::Name(SceneKind::kGarage),
                  platform::TrF("The garage could not be built: {}", error));
    co_return;
  }
  scene.idleFrameRate = Look::kIdleFramesPerSecond;
  SceneAudio::Music(scene, {SceneAudio::Clip("Menu", "town-evening.ogg")}, true);
  SceneAudio::Effects(scene);
  co_yield 0.2f;
  const ShowroomBuilder::Showroom room = ShowroomBuilder::Build(scene);
  // Must come before the drag control is set up below, which looks for these components on the
  // turntable.
  Turnable(*room.turntable);
  room.landing->AddComponent<ImpactSound>()->impactSound =
      SceneAudio::Clip("Landing", "landing.ogg");
  co_yield 0.4f;
  GarageBuilder::Screen ui = GarageBuilder::Build(scene);
  // A reference, so everything added from here on lands in ui itself, which GarageBuilder::Wire
  // receives at the end.
  GarageScene& refs = ui.refs;
  BuildBuses(scene, *catalog, room, refs);
  co_yield 0.8f;
  refs.vehicleStartPos = &room.startPosition->transform();
  refs.uIDrage->baseGround = room.turntable->GetComponent<DragRotateObject>();
  refs.uIDrage->spinners.emplace_back(room.turntable->GetComponent<BaseRotate>());
  // Together with the turntable's own, the drag control now holds the spinner of each bus, so the
  // idle turn can be ended for all of them at once.
  for (const auto& bus : refs.gameVehicle) {
    refs.uIDrage->spinners.emplace_back(bus->GetComponent<BaseRotate>());
  }
  auto* horn = SceneObjects::Create(scene, "Horn")->AddComponent<platform::AudioSource>();
  horn->clip = SceneAudio::Clip("Horn", "horn.ogg");
  refs.hornSound = horn;
  auto* garage = SceneObjects::Create(scene, "Garage")->AddComponent<Garage>();
  // Comes after the last reference is set, and before the screen is connected to the controller.
  garage->Wire(refs);
  GarageBuilder::Wire(ui, *garage);
  MenuAutopilot::Create(scene).garage = garage;
}

}  // namespace

platform::SceneBuilder SelectionScene::Builder() {
  return Build;
}

}  // namespace busline
