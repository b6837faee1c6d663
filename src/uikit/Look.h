// The look of the game's UI in one place, so that every screen changes with it: shapes,
// colours, font sizes and how buttons answer the pointer.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/ui/ColorBlock.h"
#include "platform/ui/Sprite.h"

namespace busline {

struct Look {
  static platform::SpritePtr Shape(platform::SpriteShape shape, float cornerRadius = 0.0f);
  // Colours multiply the button's own colour: above 1 brightens a coloured button on hover.
  static platform::ColorBlock ButtonColors();

  static const platform::SpritePtr kCard;
  static const platform::SpritePtr kRounded;
  static const platform::SpritePtr kPill;
  static const platform::SpritePtr kCircle;
  static const platform::SpritePtr kUp;
  static const platform::SpritePtr kLeft;
  static const platform::SpritePtr kRight;

  // Frames a second of a menu screen left alone: its turntable and sparkles still move, at a
  // pace that keeps a laptop cool; a touch brings the full rate back.
  static constexpr int kIdleFramesPerSecond = 10;

  static constexpr glm::vec4 kShade{0.02f, 0.03f, 0.06f, 0.62f};
  static constexpr glm::vec4 kScreen{0.06f, 0.08f, 0.12f, 1.0f};
  // Opaque, so that nothing beneath a card shows through its text.
  static constexpr glm::vec4 kCardColor{0.12f, 0.15f, 0.22f, 1.0f};
  static constexpr glm::vec4 kChip{0.05f, 0.07f, 0.11f, 0.66f};
  static constexpr glm::vec4 kTrack{0.02f, 0.03f, 0.05f, 0.85f};
  static constexpr glm::vec4 kInk{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kMuted{0.72f, 0.77f, 0.86f, 1.0f};
  static constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.65f};
  static constexpr glm::vec4 kGo{0.18f, 0.66f, 0.32f, 1.0f};
  static constexpr glm::vec4 kPlain{0.22f, 0.45f, 0.80f, 1.0f};
  static constexpr glm::vec4 kVideo{0.93f, 0.55f, 0.12f, 1.0f};
  static constexpr glm::vec4 kStop{0.80f, 0.24f, 0.22f, 1.0f};
  static constexpr glm::vec4 kRound{0.10f, 0.13f, 0.19f, 0.78f};
  static constexpr glm::vec4 kGold{1.0f, 0.80f, 0.22f, 1.0f};
  static constexpr glm::vec4 kGoldDark{0.80f, 0.56f, 0.08f, 1.0f};
  static constexpr glm::vec4 kFuel{0.32f, 0.84f, 0.40f, 1.0f};
  static constexpr glm::vec4 kWarning{1.0f, 0.36f, 0.30f, 1.0f};
  static constexpr glm::vec4 kControl{0.92f, 0.94f, 0.98f, 0.42f};
  static constexpr glm::vec4 kControlMark{0.10f, 0.12f, 0.16f, 0.75f};

  // Between buttons side by side or one under the other, and between the HUD's counters.
  static constexpr float kGap = 30.0f;
  static constexpr float kHudGap = 10.0f;
  // A panel's buttons (Next, Restart, Resume...), alike on every panel.
  static constexpr glm::vec2 kPanelButton{220.0f, 70.0f};

  static constexpr int kBodySize = 28;
  static constexpr int kTitleSize = 46;
  static constexpr int kHudSize = 30;
};

}  // namespace busline
