/*
 * Paints the evening town out of flat coloured shapes from back to front: later pictures cover
 * earlier ones, so the order of calls in Build is the depth of the scene. Towers and lane marks
 * are placed in canvas units from the lower-left corner, while sky, road and kerb stretch with the
 * canvas. The bus and the logo are separate pieces that a caller adds after Build, so that they
 * lie on top. No state is kept between calls.
 */
#include "uikit/Backdrop.h"
#include "platform/text/Tr.h"

#include <array>

namespace busline {

namespace {

constexpr glm::vec4 kSkyTop{0.06f, 0.09f, 0.20f, 1.0f};
constexpr glm::vec4 kSkyGlow{0.30f, 0.22f, 0.36f, 1.0f};
constexpr glm::vec4 kTowers{0.09f, 0.12f, 0.21f, 1.0f};
constexpr glm::vec4 kNearTowerColor{0.12f, 0.15f, 0.26f, 1.0f};
constexpr glm::vec4 kLitWindow{1.0f, 0.82f, 0.42f, 0.75f};
constexpr glm::vec4 kRoad{0.13f, 0.14f, 0.17f, 1.0f};
constexpr glm::vec4 kKerb{0.32f, 0.34f, 0.38f, 1.0f};
constexpr glm::vec4 kLane{0.92f, 0.90f, 0.78f, 0.8f};
constexpr glm::vec4 kBusBody{0.98f, 0.74f, 0.16f, 1.0f};
constexpr glm::vec4 kBusStripe{0.84f, 0.28f, 0.18f, 1.0f};
constexpr glm::vec4 kGlass{0.55f, 0.78f, 0.92f, 1.0f};
constexpr glm::vec4 kTyre{0.07f, 0.07f, 0.09f, 1.0f};
constexpr glm::vec4 kHub{0.70f, 0.72f, 0.76f, 1.0f};

// Top of the road, from the canvas's lower edge. Towers, kerb, lane marks and the parked bus are
// placed from it, so changing it moves them together.
constexpr float kRoadHeight = 120.0f;

// Towers standing on the road's far kerb: x from the left edge, width, height. Those behind the
// middle stay below the splash's and the menu's title, so that no lit window shows among its
// letters.
struct Tower {
  // The left edge; the drawing code adds half the width, as the position it passes is the tower's
  // middle: x 20 and width 120 give 80.
  float x;
  float width;
  float height;
};

constexpr std::array<Tower, 12> kFarTowers{{{20, 120, 300},
                                            {150, 90, 420},
                                            {250, 140, 260},
                                            {400, 100, 360},
                                            {510, 160, 230},
                                            {680, 110, 320},
                                            {800, 130, 300},
                                            {940, 90, 390},
                                            {1040, 150, 250},
                                            {1200, 120, 340},
                                            {1330, 100, 410},
                                            {1440, 140, 280}}};

// Each is lower than the lowest far tower (at most 220 against 230), so the far roofs show above
// this row where the two overlap.
constexpr std::array<Tower, 9> kNearTowers{{{70, 150, 190},
                                            {300, 120, 150},
                                            {470, 170, 210},
                                            {700, 130, 160},
                                            {880, 160, 200},
                                            {1090, 140, 170},
                                            {1260, 170, 220},
                                            {1450, 130, 150},
                                            {1600, 150, 190}}};

// The array's length is part of the parameter's type: adding a far tower means changing the 12
// here too.
void Towers(UiKit& ui, platform::GameObject& parent, const std::array<Tower, 12>& towers,
            glm::vec4 color, bool lit) {
  // Runs on through all the towers instead of starting over at each, which is what shifts the
  // pattern.
  int window = 0;
  for (const Tower& tower : towers) {
    const Placement placement{{0, 0},
                              {0, 0},
                              {tower.width, tower.height},
                              {tower.x + tower.width / 2, kRoadHeight + tower.height / 2}};
    platform::Image* block = ui.Picture(parent, "Tower", placement, nullptr, color);
    if (!lit) {
      continue;
    }
    // A few lit windows in a pattern that does not repeat from tower to tower.
    for (float y = tower.height / 2 - 40; y > -tower.height / 2 + 30; y -= 46) {
      // The first tower, 120 by 300, gets columns at -38, -6 and 26 and rows at 110, 64, 18, -28
      // and -74: 15 places.
      for (float x = -tower.width / 2 + 22; x < tower.width / 2 - 16; x += 32) {
        // Counts every place, lit or not, and lights each third and each seventh: 3, 6, 7, 9, 12,
        // 14 and 15 on the first tower. The second test sees the number already raised.
        if (++window % 3 == 0 || window % 7 == 0) {
          ui.Picture(block->gameObject(), "Window", Placement::Centre({14, 20}, {x, y}), nullptr,
                     kLitWindow);
        }
      }
    }
  }
}

void NearTowers(UiKit& ui, platform::GameObject& parent) {
  for (const Tower& tower : kNearTowers) {
    ui.Picture(parent, "Tower",
               {{0, 0},
                {0, 0},
                {tower.width, tower.height},
                {tower.x + tower.width / 2, kRoadHeight + tower.height / 2}},
               Look::kRounded, kNearTowerColor);
  }
}

void Road(UiKit& ui, platform::GameObject& parent) {
  ui.Picture(parent, "Road", {{0, 0}, {1, 0}, {0, kRoadHeight}, {0, kRoadHeight / 2}}, nullptr,
             kRoad);
  // Centred on the road's top edge, so it covers the seam from 116 to 124, and the towers' feet
  // with it.
  ui.Picture(parent, "Kerb", {{0, 0}, {1, 0}, {0, 8}, {0, kRoadHeight}}, nullptr, kKerb);
  // Dashes 80 long with gaps of 70, the first from 0 to 80; they run to 2030, beyond which the
  // road is plain.
  for (float x = 40; x < 2000; x += 150) {
    ui.Picture(parent, "Lane", {{0, 0}, {0, 0}, {80, 8}, {x, kRoadHeight / 2 - 6}}, nullptr, kLane);
  }
}

}  // namespace

void Backdrop::Build(UiKit& ui, platform::GameObject& canvas) {
  platform::GameObject& backdrop = *ui.Object(canvas, "Backdrop", Placement::FullScreen());
  ui.Picture(backdrop, "Sky", Placement::FullScreen(), nullptr, kSkyTop);
  // Reaches 60% of the way up; its alpha is lowered from the constant's 1 so that the sky colour
  // mixes in.
  ui.Picture(backdrop, "Glow", {{0, 0}, {1, 0.6f}, {0, 0}, {0, 0}}, nullptr, kSkyGlow)->color.a =
      0.45f;
  ui.Picture(backdrop, "Moon", Placement::Corner({0, 1}, {80, 80}, {190, -110}), Look::kCircle,
             {0.96f, 0.93f, 0.80f, 0.9f});
  Towers(ui, backdrop, kFarTowers, kTowers, true);
  NearTowers(ui, backdrop);
  Road(ui, backdrop);
}

// Placed from the lower-right corner, so it stays near the right edge on a canvas of any width.
void Backdrop::ParkedBus(UiKit& ui, platform::GameObject& parent) {
  Bus(ui, parent, Placement::Corner({1, 0}, {300, 104}, {-170, kRoadHeight + 30}));
}

// The name takes the upper 65% of the box and the line the rest, so both areas follow the size of
// `placement`.
void Backdrop::Logo(UiKit& ui, platform::GameObject& parent, const Placement& placement) {
  platform::GameObject& logo = *ui.Object(parent, "Logo", placement);
  ui.Label(logo, "Name", {{0, 0.35f}, {1, 1}, {0, 0}, {0, 0}},
           // Translators: the game's name, as its logo shows it.
           platform::Tr("BUSLINE"), 96)
      ->color = Look::kGold;
  ui.Label(logo, "Line", {{0, 0}, {1, 0.35f}, {0, 0}, {0, 0}}, platform::Tr("City bus driver"), 34)
      ->color = Look::kMuted;
}

void Backdrop::Bus(UiKit& ui, platform::GameObject& parent, const Placement& placement) {
  platform::GameObject& bus = *ui.Object(parent, "Bus", placement);
  const platform::SpritePtr body = Look::Shape(platform::SpriteShape::RoundedRectangle, 18.0f);
  ui.Picture(bus, "Body", {{0, 0.12f}, {1, 1}, {0, 0}, {0, 0}}, body, kBusBody);
  ui.Picture(bus, "Stripe", {{0, 0.3f}, {1, 0.38f}, {0, 0}, {0, 0}}, nullptr, kBusStripe);
  for (int i = 0; i < 6; ++i) {
    // Windows are 0.11 of the length wide and 0.02 apart; the sixth ends at 0.80, short of the
    // door at 0.84.
    const float left = 0.04f + 0.13f * static_cast<float>(i);
    ui.Picture(bus, "Window", {{left, 0.5f}, {left + 0.11f, 0.88f}, {0, 0}, {0, 0}}, Look::kRounded,
               kGlass);
  }
  ui.Picture(bus, "Door", {{0.84f, 0.2f}, {0.95f, 0.88f}, {0, 0}, {0, 0}}, Look::kRounded, kGlass);
  // Both anchors meet in one point on the body's lower edge, so the wheels stay round and 54
  // across whatever the shape of the bus, and half of each hangs below the body.
  for (const float x : {0.2f, 0.72f}) {
    platform::GameObject& wheel =
        ui.Picture(bus, "Wheel", {{x, 0.12f}, {x, 0.12f}, {54, 54}, {0, 0}}, Look::kCircle, kTyre)
            ->gameObject();
    ui.Picture(wheel, "Hub", Placement::Centre({24, 24}), Look::kCircle, kHub);
  }
}

}  // namespace busline
