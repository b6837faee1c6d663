#include "town/BusLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Light.h"
#include "platform/core/Scene.h"
#include "platform/vehicle/CarController.h"
#include "town/BusDoors.h"
#include "town/MeshParts.h"
#include "town/Palette.h"
#include "town/PrimitiveMeshes.h"
#include "town/SceneObjects.h"
#include "town/WheelModels.h"

namespace busline {

namespace {

using Outline = std::vector<glm::vec2>;  // (z, y), counter-clockwise, convex
using Piece = PrimitiveMeshes::Piece;

// A band of glass or colour around the shell between two heights.
struct Band {
  float low;
  float high;
};

// A shape of shell, drawn for a design height; a bus of another height gets its bands scaled.
struct Look {
  float height;     // of the shell, from the floor up
  float frontRake;  // how far the front's top edge sits behind its bottom edge
  float rearRake;
  std::array<float, 4> cornerRadii;  // rear-bottom, front-bottom, front-top, rear-top
  std::vector<Band> windows;
  Band windscreen;
  Band stripe;
  float signHeight;   // centre of the destination sign
  glm::vec3 roofBox;  // size of the box on the roof (air conditioning, a pod); none if zero
  bool joint;         // a bellows behind the middle axle, as an articulated bus has
};

const Look& Design(BusCatalog::Look kind) {
  static const Look city{
      .height = 2.8f,
      .frontRake = 0.05f,
      .rearRake = 0.0f,
      .cornerRadii = {{0.12f, 0.12f, 0.3f, 0.3f}},
      .windows = {{1.0f, 2.35f}},
      .windscreen = {0.5f, 2.35f},
      .stripe = {0.72f, 0.84f},
      .signHeight = 2.55f,
      .roofBox = {1.5f, 0.28f, 2.8f},
      .joint = false,
  };
  static const Look coach{
      .height = 3.25f,
      .frontRake = 0.6f,
      .rearRake = 0.15f,
      .cornerRadii = {{0.15f, 0.25f, 0.7f, 0.45f}},
      .windows = {{1.45f, 2.85f}},
      .windscreen = {0.9f, 2.85f},
      .stripe = {1.15f, 1.3f},
      .signHeight = 3.03f,
      .roofBox = {0.0f, 0.0f, 0.0f},
      .joint = false,
  };
  static const Look articulated = [] {
    Look look = city;
    look.joint = true;
    return look;
  }();
  static const Look shuttle{
      .height = 2.65f,
      .frontRake = 0.3f,
      .rearRake = 0.05f,
      .cornerRadii = {{0.2f, 0.45f, 1.15f, 0.35f}},
      .windows = {{0.8f, 2.2f}},
      .windscreen = {0.45f, 2.2f},
      .stripe = {0.55f, 0.66f},
      .signHeight = 2.4f,
      .roofBox = {1.7f, 0.2f, 4.5f},
      .joint = false,
  };
  switch (kind) {
    case BusCatalog::Look::Coach:
      return coach;
    case BusCatalog::Look::Articulated:
      return articulated;
    case BusCatalog::Look::Shuttle:
      return shuttle;
    case BusCatalog::Look::City:
      break;
  }
  return city;
}

// The design drawn at the height of `body`: every band keeps its share of the shell.
Look Fitted(const Look& design, const BusCatalog::Body& body) {
  const float scale = body.height / design.height;
  const auto scaled = [scale](Band band) { return Band{band.low * scale, band.high * scale}; };
  Look look = design;
  look.height = body.height;
  for (Band& window : look.windows) {
    window = scaled(window);
  }
  look.windscreen = scaled(design.windscreen);
  look.stripe = scaled(design.stripe);
  look.signHeight = design.signHeight * scale;
  return look;
}

constexpr int kCornerSegments = 5;
constexpr float kGlassProud = 0.015f;  // glazing stands off the shell so that it never flickers
constexpr float kTrimProud = 0.03f;
constexpr float kDoorProud = 0.045f;
constexpr float kDoorWidth = 1.05f;
constexpr float kPillarSpacing = 1.6f;
constexpr float kRearPanel = 0.3f;      // the back's shell between the side windows' ends
constexpr float kDesignLength = 12.0f;  // the length the looks' roof boxes are drawn for
constexpr float kRoofBoxAt = -1.0f;     // its centre along a bus of that length
constexpr float kRoofBoxAheadOfJoint = 0.5f;
constexpr float kJointLength = 0.8f;
constexpr int kPleats = 5;
constexpr float kJointBehindAxle = 1.5f;  // the turntable sits just behind the middle axle
// The cab: how far the lining stands in from the shell, the dashboard under the windscreen and
// the steering wheel, tilted towards the driver, a ring of short pieces.
constexpr float kLining = 0.04f;
constexpr float kBeltProud = 0.008f;
constexpr float kWindscreenBehindSeat = 1.0f;
constexpr float kDashboardAbove = 0.45f;  // its top over the windscreen's lower edge
constexpr float kDashboardTall = 0.5f;
constexpr float kDashboardLeast = 0.3f;  // of depth, however far the wheel sits forward
// The wheel's hub from the driver's seat.
constexpr glm::vec3 kWheelFromSeat{0.0f, 0.75f, 0.55f};
constexpr float kWheelTilt = 55.0f;  // degrees from lying flat
constexpr float kWheelRadius = 0.24f;
constexpr int kWheelRimPieces = 12;
constexpr float kHeadlightRange = 25.0f;
constexpr float kHeadlightCone = 50.0f;  // degrees, the whole cone
constexpr float kHeadlightDip = 8.0f;    // degrees below the horizon
constexpr float kHeadlightIntensity = 2.0f;

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Rounds `corner` (between `before` and `after`) with an arc of `radius`, onto `into`.
void Fillet(Outline& into, glm::vec2 before, glm::vec2 corner, glm::vec2 after, float radius) {
  const glm::vec2 u = glm::normalize(before - corner);
  const glm::vec2 v = glm::normalize(after - corner);
  const float half = std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f)) / 2.0f;
  if (radius <= 0.0f || half <= 0.0f) {
    into.push_back(corner);
    return;
  }
  const glm::vec2 centre = corner + glm::normalize(u + v) * (radius / std::sin(half));
  const glm::vec2 from = corner + u * (radius / std::tan(half)) - centre;
  const glm::vec2 to = corner + v * (radius / std::tan(half)) - centre;
  const float start = std::atan2(from.y, from.x);
  const float sweep = std::remainder(std::atan2(to.y, to.x) - start, glm::two_pi<float>());
  for (int i = 0; i <= kCornerSegments; ++i) {
    const float angle = start + sweep * static_cast<float>(i) / kCornerSegments;
    into.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
}

Outline Shell(const Look& look, float length) {
  const float half = length / 2.0f;
  const std::array<glm::vec2, 4> corners{{{-half, 0.0f},
                                          {half, 0.0f},
                                          {half - look.frontRake, look.height},
                                          {-half + look.rearRake, look.height}}};
  Outline outline;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Fillet(outline, corners[(i + 3) % 4], corners[i], corners[(i + 1) % 4], look.cornerRadii[i]);
  }
  return outline;
}

// The part of `outline` where dot(normal, p) <= limit.
Outline Clip(const Outline& outline, glm::vec2 normal, float limit) {
  Outline kept;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const float da = glm::dot(normal, a) - limit;
    const float db = glm::dot(normal, b) - limit;
    if (da <= 0.0f) {
      kept.push_back(a);
    }
    if ((da < 0.0f) != (db < 0.0f) && da != db) {
      kept.push_back(a + (b - a) * (da / (da - db)));
    }
  }
  const auto same = [](glm::vec2 a, glm::vec2 b) { return glm::distance(a, b) < 1e-4f; };
  kept.erase(std::unique(kept.begin(), kept.end(), same), kept.end());
  if (kept.size() > 1 && same(kept.front(), kept.back())) {
    kept.pop_back();
  }
  return kept;
}

Outline Slice(const Outline& outline, Band band) {
  return Clip(Clip(outline, {0.0f, -1.0f}, -band.low), {0.0f, 1.0f}, band.high);
}

// `outline` moved outward by `distance` along its corners' mitres.
Outline Grow(const Outline& outline, float distance) {
  Outline grown;
  const std::size_t n = outline.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 in = glm::normalize(outline[i] - outline[(i + n - 1) % n]);
    const glm::vec2 out = glm::normalize(outline[(i + 1) % n] - outline[i]);
    const glm::vec2 a{in.y, -in.x};
    const glm::vec2 b{out.y, -out.x};
    grown.push_back(outline[i] + (a + b) * (distance / (1.0f + glm::dot(a, b))));
  }
  return grown;
}

// How far the shell reaches forward (+1) or back (-1) between two heights.
float Reach(const Outline& shell, Band band, float way) {
  float reach = -1e9f;
  for (const glm::vec2& p : Slice(shell, band)) {
    reach = std::max(reach, p.x * way);
  }
  return reach * way;
}

bool IsConvexOutline(const Outline& outline) {
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    const glm::vec2 c = outline[(i + 2) % outline.size()];
    if (Cross(b - a, c - b) < -1e-5f) {
      return false;
    }
  }
  return outline.size() >= 3;
}

class Painter {
 public:
  // Paints `bus` onto `body`, the bus's child at floor height; the record outlives the painting.
  Painter(platform::Transform& bodyObject, const BusCatalog::Bus& bus)
      : body(bodyObject),
        look(Fitted(Design(bus.look), bus.body)),
        size(bus.body),
        colour(bus.paint),
        stripe(bus.stripe),
        shell(Shell(look, size.length)) {}

  // `joint`: where the bellows stand along the bus, for a look that has them.
  void Paint(const BusLook::Fit& fit, std::optional<float> joint) {
    const glm::vec3 door = fit.passengerDoor;
    MeshParts::Add(body, "Shell", PrimitiveMeshes::Extruded(shell, size.width), {}, glm::vec3(1),
                   colour);
    Belt("Skirt", {0.0f, 0.16f}, Palette::kTrim);
    Belt("Stripe", look.stripe, stripe);
    for (std::size_t i = 0; i < look.windows.size(); ++i) {
      Wrap(fmt::format("Windows{}", i), look.windows[i], kGlassProud, Palette::kBusGlass,
           kRearPanel);
      Pillars(look.windows[i], i);
    }
    RearWindow(look.windows.back());
    Windscreen(fit.driverSeat.z);
    Door("PassengerDoor", door.z);
    Bumpers();
    Lamps();
    Sign();
    Mirrors();
    if (joint) {
      Joint(*joint);
    }
    if (look.roofBox.y > 0.0f) {
      RoofBox(joint);
    }
    Cab(fit);
  }

  void Arch(float axle, float hubHeight, float radius) {
    const float hub = hubHeight;  // below the floor, so the arch is a slice of a disc
    if (radius <= -hub) {
      return;
    }
    const float halfChord = std::sqrt(radius * radius - hub * hub);
    Outline arch;
    const float start = std::atan2(-hub, halfChord);
    for (int i = 0; i <= 8; ++i) {
      const float angle = start + (glm::pi<float>() - 2.0f * start) * static_cast<float>(i) / 8;
      arch.emplace_back(axle + radius * std::cos(angle), hub + radius * std::sin(angle));
    }
    MeshParts::Add(body, fmt::format("Arch{:.0f}", axle * 10.0f),
                   PrimitiveMeshes::Extruded(arch, size.width + 0.02f), {}, glm::vec3(1),
                   Palette::kTrim);
  }

 private:
  // The rubber bellows of an articulated bus, its pleats standing out, and the door behind it.
  void Joint(float z) {
    const float tall = look.height - 0.1f;
    MeshParts::Box(body, "Bellows", {0.0f, look.height / 2.0f, z},
                   {size.width + 2.0f * kTrimProud, tall, kJointLength}, Palette::kTrim);
    for (int i = 0; i < kPleats; ++i) {
      const float along = kJointLength * ((static_cast<float>(i) + 0.5f) / kPleats - 0.5f);
      MeshParts::Box(body, fmt::format("Pleat{}", i), {0.0f, look.height / 2.0f, z + along},
                     {size.width + 3.0f * kTrimProud, tall - 0.04f, 0.05f},
                     glm::mix(Palette::kTrim, Palette::kRim, 0.3f));
    }
    Door("RearDoor", z - kJointLength / 2.0f - 1.0f);
  }

  // A band of paint round the shell below the windows, as a plate on each side and at each end,
  // so that from inside the cab it is not a lid across the floor.
  void Belt(const std::string& name, Band band, glm::vec4 paint) {
    const Outline slice = Grow(Slice(shell, band), kBeltProud);
    if (!IsConvexOutline(slice)) {
      return;
    }
    const platform::MeshPtr plate = PrimitiveMeshes::Extruded(slice, 2.0f * kBeltProud);
    for (const float side : {-1.0f, 1.0f}) {
      MeshParts::Add(body, name, plate, {side * size.width / 2.0f, 0.0f, 0.0f}, glm::vec3(1),
                     paint);
    }
    const float middle = (band.low + band.high) / 2.0f;
    const glm::vec3 end{size.width + 2.0f * kBeltProud, band.high - band.low, 2.0f * kBeltProud};
    MeshParts::Box(body, name, {0.0f, middle, Reach(shell, band, 1.0f)}, end, paint);
    MeshParts::Box(body, name, {0.0f, middle, Reach(shell, band, -1.0f)}, end, paint);
  }

  // A band wrapped all round the shell, standing `proud` off it: a solid, seen through from
  // inside the cab, which stands within it.
  // `openRear` metres of the back stay shell-coloured.
  void Wrap(std::string name, Band band, float proud, glm::vec4 paint, float openRear = 0.0f) {
    Outline slice = Slice(shell, band);
    if (openRear > 0.0f) {
      slice = Clip(slice, {-1.0f, 0.0f}, -(Reach(shell, band, -1.0f) + openRear));
    }
    if (!IsConvexOutline(slice)) {
      return;
    }
    MeshParts::Add(body, std::move(name),
                   PrimitiveMeshes::Extruded(Grow(slice, proud), size.width + 2.0f * proud), {},
                   glm::vec3(1), paint);
  }

  // The box on the roof: along the middle of a bus, scaled with it; on the front section of an
  // articulated one.
  void RoofBox(std::optional<float> joint) {
    glm::vec3 box = look.roofBox;
    float z = kRoofBoxAt;
    if (joint) {
      z = *joint + kJointLength / 2.0f + kRoofBoxAheadOfJoint + box.z / 2.0f;
    } else {
      const float scale = size.length / kDesignLength;
      box.z *= scale;
      z *= scale;
    }
    MeshParts::Box(body, "Roof", {0.0f, look.height + box.y / 2.0f, z}, box,
                   glm::mix(colour, Palette::kRim, 0.6f));
  }

  // The glass reaches back past the driver's seat at `seat`, so that from the seat nothing of it
  // but the pane in front is to be seen, and that from behind.
  void Windscreen(float seat) {
    Outline nose =
        Clip(Slice(shell, look.windscreen), {-1.0f, 0.0f}, -(seat - kWindscreenBehindSeat));
    if (IsConvexOutline(nose)) {
      MeshParts::Add(body, "Windscreen",
                     PrimitiveMeshes::Extruded(Grow(nose, kGlassProud), size.width - 0.2f), {},
                     glm::vec3(1), Palette::kBusGlass);
    }
  }

  // A smaller pane in the back, in the upper part of the top row of windows.
  void RearWindow(Band band) {
    const float tall = 0.7f * (band.high - band.low);
    const Band pane{band.high - tall, band.high};
    MeshParts::Box(body, "RearWindow",
                   {0.0f, band.high - tall / 2.0f, Reach(shell, pane, -1.0f) - 0.02f},
                   {0.8f * size.width, tall, 0.05f}, Palette::kGlass);
  }

  // Body-coloured posts between the side windows.
  void Pillars(Band band, std::size_t row) {
    const float rear = Reach(shell, band, -1.0f) + 0.6f;
    const float front = Reach(shell, band, 1.0f) - 0.9f;
    const int count = std::max(1, static_cast<int>((front - rear) / kPillarSpacing));
    const float x = size.width / 2.0f + kTrimProud / 2.0f;
    for (int i = 0; i <= count; ++i) {
      const float z = rear + (front - rear) * static_cast<float>(i) / static_cast<float>(count);
      for (const float side : {-x, x}) {
        MeshParts::Box(body, fmt::format("Pillar{}_{}", row, i),
                       {side, (band.low + band.high) / 2.0f, z},
                       {kTrimProud, band.high - band.low + 0.04f, 0.12f}, colour);
      }
    }
  }

  // A dark doorway in the shell and two glazed leaves over it, each on a hinge at its outer
  // edge, so that it folds outwards.
  void Door(const std::string& name, float z) {
    const float top = std::min(look.windows.front().high, 2.3f);
    const float x = size.width / 2.0f + kDoorProud / 2.0f;
    MeshParts::Box(body, name + "Way", {size.width / 2.0f + 0.002f, top / 2.0f + 0.02f, z},
                   {0.01f, top, kDoorWidth}, Palette::kDoorway);
    platform::Scene& scene = body.gameObject().scene();
    for (const float side : {-1.0f, 1.0f}) {
      platform::Transform& hinge =
          SceneObjects::Child(scene, name + "Hinge", body, {x, 0.0f, z + side * kDoorWidth / 2.0f})
              ->transform();
      const float leafMiddle = -side * kDoorWidth / 4.0f;
      MeshParts::Box(hinge, name, {0.0f, top / 2.0f + 0.02f, leafMiddle},
                     {kDoorProud, top, kDoorWidth / 2.0f - 0.02f}, Palette::kBusGlass);
      MeshParts::Box(hinge, name + "Frame", {0.005f, top / 2.0f + 0.02f, leafMiddle * 1.9f},
                     {kDoorProud, top, 0.05f}, Palette::kTrim);
      doorLeaves.push_back({&hinge, -side});  // outwards, away from the bus
    }
  }

  void Bumpers() {
    const Band height{0.0f, 0.3f};
    const glm::vec3 bumper{size.width + 0.06f, 0.3f, 0.2f};
    MeshParts::Box(body, "FrontBumper", {0.0f, 0.15f, Reach(shell, height, 1.0f) + 0.02f}, bumper,
                   Palette::kTrim);
    MeshParts::Box(body, "RearBumper", {0.0f, 0.15f, Reach(shell, height, -1.0f) - 0.02f}, bumper,
                   Palette::kTrim);
  }

  void Lamps() {
    const Band height{0.36f, 0.56f};
    const float front = Reach(shell, height, 1.0f);
    const float rear = Reach(shell, height, -1.0f);
    const float x = size.width / 2.0f - 0.32f;
    const std::array<const char*, 2> names{"HeadlightLeft", "HeadlightRight"};
    for (int side = 0; side < 2; ++side) {
      const float sx = side == 0 ? -x : x;
      auto* lens = MeshParts::Box(
          body, fmt::format("{}Lens", names[static_cast<std::size_t>(side)]),
          {sx, 0.46f, front + 0.02f}, {0.36f, 0.18f, 0.06f}, Palette::kHeadlightLens);
      lens->emission = Palette::kHeadlightBeam;
      lens->castShadows = false;
      auto* tail =
          MeshParts::Box(body, side == 0 ? "TailLightLeft" : "TailLightRight",
                         {sx, 0.5f, rear - 0.02f}, {0.22f, 0.34f, 0.05f}, Palette::kTailLight);
      tail->emission = glm::vec3(Palette::kTailLight) * 0.5f;
      Headlight(names[static_cast<std::size_t>(side)], {sx, 0.46f, front + 0.06f});
    }
  }

  void Headlight(const char* name, glm::vec3 at) {
    platform::GameObject* lamp = SceneObjects::Child(body.gameObject().scene(), name, body, at);
    lamp->transform().SetLocalRotation(
        glm::angleAxis(glm::radians(kHeadlightDip), glm::vec3(1.0f, 0.0f, 0.0f)));
    auto* light = lamp->AddComponent<platform::Light>();
    light->type = platform::LightType::Spot;
    light->color = Palette::kHeadlightBeam;
    light->intensity = kHeadlightIntensity;
    light->range = kHeadlightRange;
    light->spotAngle = kHeadlightCone;
  }

  void Sign() {
    const Band height{look.signHeight - 0.15f, look.signHeight + 0.15f};
    auto* front = MeshParts::Box(body, "DestinationSign",
                                 {0.0f, look.signHeight, Reach(shell, height, 1.0f) + 0.03f},
                                 {size.width * 0.7f, 0.3f, 0.05f}, Palette::kSign);
    front->emission = glm::vec3(Palette::kSign) * 0.6f;
    const float rearHeight = std::min(look.windows.back().high - 0.2f, look.height - 0.5f);
    const Band back{rearHeight - 0.15f, rearHeight + 0.15f};
    auto* rear =
        MeshParts::Box(body, "RouteNumber", {0.0f, rearHeight, Reach(shell, back, -1.0f) - 0.03f},
                       {0.6f, 0.3f, 0.05f}, Palette::kSign);
    rear->emission = glm::vec3(Palette::kSign) * 0.6f;
  }

  void Mirrors() {
    const float height = std::min(look.windscreen.high - 0.2f, 2.2f);
    const float z = Reach(shell, {height - 0.2f, height}, 1.0f) - 0.15f;
    for (const float side : {-1.0f, 1.0f}) {
      MeshParts::Box(body, "MirrorArm", {side * (size.width / 2.0f + 0.12f), height + 0.1f, z},
                     {0.25f, 0.04f, 0.04f}, Palette::kTrim);
      MeshParts::Box(body, "Mirror", {side * (size.width / 2.0f + 0.26f), height - 0.1f, z},
                     {0.06f, 0.42f, 0.2f}, Palette::kTrim);
    }
  }

  // The inside, as the driver and the passengers see it through the glass: the shell's lining
  // below and above the windows, the floor, the dashboard with its lit dials, the steering wheel,
  // the windscreen's frame, the seats, the poles and the ceiling's lamps. The parts of a colour
  // are merged into one mesh: the bus's own headlights reach the whole cab, and the renderer
  // draws each part that a spot light reaches on its own.
  void Cab(const BusLook::Fit& fit) {
    const glm::vec3 floor{0.0f, fit.floor, 0.0f};
    // Flush with the shell: only one of the two faces ever faces the eye.
    const Outline lower = Slice(shell, {0.0f, look.windows.front().low});
    const Outline upper = Slice(shell, {look.windows.back().high, look.height});
    MeshParts::Add(body, "Lining",
                   PrimitiveMeshes::InsideOut(
                       *PrimitiveMeshes::Merged({{PrimitiveMeshes::Extruded(lower, size.width)},
                                                 {PrimitiveMeshes::Extruded(upper, size.width)}})),
                   {}, glm::vec3(1), Palette::kCabLining);
    const float inner = size.width - 2.0f * kLining;
    MeshParts::Box(body, "Floor", {0.0f, 0.02f, 0.0f}, {inner, 0.04f, size.length - 0.6f},
                   Palette::kCabFloor);
    std::vector<Piece> trim;
    std::vector<Piece> lights;
    const glm::vec3 seat = fit.driverSeat - floor;
    Dashboard(seat, trim, lights);
    WindscreenFrame(trim);
    trim.push_back(Box(seat + glm::vec3(0.0f, -0.06f, 0.0f), {0.5f, 0.12f, 0.5f}));
    trim.push_back(Box(seat + glm::vec3(0.0f, 0.35f, -0.3f), {0.5f, 0.7f, 0.1f}));
    MeshParts::Add(body, "CabTrim", PrimitiveMeshes::Merged(trim), {}, glm::vec3(1),
                   Palette::kDashboard);
    std::vector<Piece> seats;
    for (const glm::vec3& place : fit.seats) {
      const glm::vec3 at = place - floor;
      seats.push_back(Box(at + glm::vec3(0.0f, -0.05f, 0.0f), {0.85f, 0.1f, 0.45f}));
      seats.push_back(Box(at + glm::vec3(0.0f, 0.28f, -0.25f), {0.85f, 0.6f, 0.08f}));
    }
    MeshParts::Add(body, "Seats", PrimitiveMeshes::Merged(seats), {}, glm::vec3(1),
                   Palette::kSeatFabric);
    const float ceiling = look.windows.back().high;
    std::vector<Piece> poles;
    for (const float z : {fit.passengerDoor.z - 0.8f, fit.passengerDoor.z - 3.0f}) {
      poles.push_back(
          {PrimitiveMeshes::UnitCylinder(), {0.3f, ceiling / 2.0f, z}, {0.05f, ceiling, 0.05f}});
    }
    MeshParts::Add(body, "Poles", PrimitiveMeshes::Merged(poles), {}, glm::vec3(1), Palette::kPole);
    for (const float side : {-0.5f, 0.5f}) {
      lights.push_back(
          Box({side, look.height - kLining - 0.05f, 0.0f}, {0.2f, 0.04f, 0.7f * size.length}));
    }
    auto* lamps = MeshParts::Add(body, "CabLights", PrimitiveMeshes::Merged(lights), {},
                                 glm::vec3(1), Palette::kCabLamp);
    lamps->emission = Palette::kCabGlow;
    lamps->castShadows = false;
  }

  // In front of the driver's seat `seat`: the dashboard under the windscreen and its dials
  // (onto `trim`), their faces (onto `lights`), and the wheel on its column, an object of its
  // own at its hub.
  void Dashboard(glm::vec3 seat, std::vector<Piece>& trim, std::vector<Piece>& lights) {
    const glm::vec3 hub = seat + kWheelFromSeat;
    const float top = std::min(look.windscreen.low + kDashboardAbove, hub.y - 0.05f);
    const float front = Reach(shell, {top - kDashboardTall, top}, 1.0f) - kLining;
    const float back = std::min(hub.z + 0.1f, front - kDashboardLeast);
    trim.push_back(Box({0.0f, top - kDashboardTall / 2.0f, (front + back) / 2.0f},
                       {size.width - 2.0f * kLining, kDashboardTall, front - back}));
    const glm::vec3 dials{seat.x, top + 0.04f, back + 0.15f};
    trim.push_back(Box(dials, {0.5f, 0.08f, 0.25f}));
    for (const float side : {-0.12f, 0.12f}) {
      lights.push_back(Box(dials + glm::vec3(side, 0.045f, 0.0f), {0.13f, 0.01f, 0.13f}));
    }
    std::vector<Piece> wheel;
    for (int i = 0; i < kWheelRimPieces; ++i) {
      const float angle = glm::two_pi<float>() * static_cast<float>(i) / kWheelRimPieces;
      const float piece = glm::two_pi<float>() * kWheelRadius / kWheelRimPieces;
      wheel.push_back({PrimitiveMeshes::UnitBox(),
                       {kWheelRadius * std::cos(angle), 0.0f, kWheelRadius * std::sin(angle)},
                       {0.05f, 0.05f, piece},
                       glm::angleAxis(-angle, glm::vec3(0.0f, 1.0f, 0.0f))});
    }
    wheel.push_back(Box({}, {2.0f * kWheelRadius, 0.03f, 0.05f}));
    wheel.push_back(Box({0.0f, -0.2f, 0.0f}, {0.07f, 0.4f, 0.07f}));
    platform::Transform& steering =
        MeshParts::Add(body, "SteeringWheel", PrimitiveMeshes::Merged(wheel), hub, glm::vec3(1),
                       Palette::kTrim)
            ->transform();
    steering.SetLocalRotation(
        glm::angleAxis(glm::radians(-kWheelTilt), glm::vec3(1.0f, 0.0f, 0.0f)));
  }

  // The posts either side of the windscreen and the rail above it, seen from the driver's seat.
  void WindscreenFrame(std::vector<Piece>& trim) {
    const Band pane = look.windscreen;
    const float front = Reach(shell, pane, 1.0f) - 0.12f;
    const float tall = pane.high - pane.low;
    for (const float side : {-1.0f, 1.0f}) {
      trim.push_back(Box({side * (size.width / 2.0f - 0.08f), pane.low + tall / 2.0f, front},
                         {0.08f, tall, 0.12f}));
    }
    trim.push_back(Box({0.0f, pane.high, front}, {size.width - 2.0f * kLining, 0.14f, 0.2f}));
  }

  static Piece Box(glm::vec3 centre, glm::vec3 size) {
    return {PrimitiveMeshes::UnitBox(), centre, size};
  }

 public:
  std::vector<BusDoors::Leaf> doorLeaves;

 private:
  platform::Transform& body;
  const Look look;
  const BusCatalog::Body size;
  glm::vec4 colour;
  glm::vec4 stripe;
  Outline shell;
};

// The drawn wheel: tyre, rim and a bar across the hub so that its turning shows.
platform::Transform& Wheel(platform::GameObject& bus, int index,
                           const platform::CarController& car) {
  const float diameter = 2.0f * car.wheelRadius;
  const auto slot = static_cast<std::size_t>(index);
  platform::Transform& wheel = SceneObjects::Child(bus.scene(), fmt::format("Wheel{}", index),
                                                   bus.transform(), car.wheels[slot].position)
                                   ->transform();
  const glm::quat axle = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f));
  MeshParts::Add(wheel, "Tyre", PrimitiveMeshes::UnitCylinder(), {}, {diameter, 0.32f, diameter},
                 Palette::kTyre)
      ->transform()
      .SetLocalRotation(axle);
  MeshParts::Add(wheel, "Rim", PrimitiveMeshes::UnitCylinder(), {},
                 {0.6f * diameter, 0.34f, 0.6f * diameter}, Palette::kRim)
      ->transform()
      .SetLocalRotation(axle);
  MeshParts::Box(wheel, "Hub", {}, {0.36f, 0.1f, 0.5f * diameter}, Palette::kTrim);
  return wheel;
}

// The bellows stand just behind the second axle; a bus of two axles has none.
std::optional<float> Joint(const platform::CarController& car) {
  std::vector<float> axles;
  for (const platform::CarController::Wheel& wheel : car.wheels) {
    if (wheel.position.x < 0.0f) {
      axles.push_back(wheel.position.z);
    }
  }
  if (axles.size() < 3) {
    return std::nullopt;
  }
  std::sort(axles.begin(), axles.end(), std::greater<>());
  return axles[1] - kJointBehindAxle;
}

}  // namespace

void BusLook::Build(platform::GameObject& bus, const BusCatalog::Bus& record, const Fit& fit) {
  platform::GameObject* body =
      SceneObjects::Child(bus.scene(), "Body", bus.transform(), {0.0f, fit.floor, 0.0f});
  auto* car = bus.GetComponent<platform::CarController>();
  Painter painter(body->transform(), record);
  painter.Paint(fit, Design(record.look).joint ? Joint(*car) : std::nullopt);

  bus.AddComponent<BusDoors>()->leaves = painter.doorLeaves;
  auto* models = bus.AddComponent<WheelModels>();
  for (int i = 0; i < car->wheelCount(); ++i) {
    const glm::vec3 hub = car->wheels[static_cast<std::size_t>(i)].position;
    if (hub.x < 0.0f) {  // one arch per axle
      painter.Arch(hub.z, hub.y - fit.floor, car->wheelRadius + 0.1f);
    }
    models->wheels.push_back(&Wheel(bus, i, *car));
  }
}

}  // namespace busline
