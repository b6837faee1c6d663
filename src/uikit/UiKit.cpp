/*
 * Creates UI objects under a parent and dresses them, the larger pieces made from the smaller:
 * Object places a rectangle, Picture and Label put an image or a text on one, and panels, bars,
 * buttons and offers combine these. Siblings are created in drawing order, so a background must be
 * added before what lies on it. Panels, offers and toasts start hidden while their children are
 * active, so showing the one parent shows the whole piece.
 */
#include "uikit/UiKit.h"

#include <utility>
#include <vector>

#include "platform/text/Number.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "uikit/CoinBurst.h"
#include "uikit/Layout.h"

namespace busline {

namespace {
// Each coin is two pictures, a rim and a face, so one burst adds 32 images.
constexpr int kBurstCoins = 16;
}  // namespace

void UiKit::Notice(platform::Scene& scene, std::string canvasName, std::string message) {
  platform::GameObject* canvas = scene.CreateObject(std::move(canvasName));
  canvas->AddComponent<platform::Canvas>();
  auto* text = scene.CreateObject("Notice", &canvas->transform())->AddComponent<platform::Text>();
  text->text = std::move(message);
}

platform::GameObject* UiKit::Object(platform::GameObject& parent, std::string name,
                                    const Placement& placement, bool active) {
  platform::GameObject* object = scene.CreateObject(std::move(name), &parent.transform());
  platform::RectTransform& rect = platform::RectTransform::Of(*object);
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  // With both anchors at one point this is the size itself. With anchors stretched over the parent
  // it is added to the parent's size, so zero fills the parent and a negative value leaves a
  // margin.
  rect.sizeDelta = placement.size;
  rect.anchoredPosition = placement.position;
  object->SetActive(active);
  return object;
}

platform::GameObject* UiKit::Screen(platform::GameObject& parent, std::string name,
                                    glm::vec4 shade) {
  platform::GameObject* panel = Object(parent, std::move(name), Placement::FullScreen(), false);
  panel->AddComponent<platform::Image>()->color = shade;
  return panel;
}

platform::GameObject* UiKit::Panel(platform::GameObject& parent, std::string name,
                                   glm::vec2 cardSize, std::string title) {
  platform::GameObject* panel = Screen(parent, std::move(name), Look::kShade);
  Picture(*panel, "Card", Placement::Centre(cardSize), Look::kCard, Look::kCardColor);
  // The title keeps 20 free at each side of the card. On a card 380 tall its centre is at 190 - 56
  // = 134, so its 60-tall box ends 26 below the card's top edge.
  Label(*panel, "Title",
        Placement::Centre({cardSize.x - 40.0f, 60.0f}, {0.0f, cardSize.y / 2.0f - 56.0f}),
        std::move(title), Look::kTitleSize);
  return panel;
}

platform::Image* UiKit::Picture(platform::GameObject& parent, std::string name,
                                const Placement& placement, platform::SpritePtr sprite,
                                glm::vec4 color) {
  auto* image = Object(parent, std::move(name), placement)->AddComponent<platform::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  image->raycastTarget = false;
  return image;
}

platform::Image* UiKit::Pad(platform::GameObject& parent, std::string name,
                            const Placement& placement, platform::SpritePtr sprite) {
  platform::Image* pad =
      Picture(parent, std::move(name), placement, std::move(sprite), Look::kControl);
  // Picture has just turned this off, so it must be set again afterwards or the pad would not take
  // presses.
  pad->raycastTarget = true;
  return pad;
}

// The track is 10 larger than the bar both ways, which leaves a rim of 5 all round. Because it is
// a sibling, hiding the returned bar alone leaves the track on screen; to hide both, hide their
// parent.
platform::Image* UiKit::Bar(platform::GameObject& parent, std::string name,
                            const Placement& placement, glm::vec4 color) {
  // The track is a sibling drawn first, so the bar object keeps its own rectangle.
  Picture(parent, "Track",
          {placement.anchorMin, placement.anchorMax, placement.size + glm::vec2(10.0f),
           placement.position},
          Look::kPill, Look::kTrack);
  platform::Image* bar = Picture(parent, std::move(name), placement, Look::kPill, color);
  bar->type = platform::ImageType::Filled;
  bar->SetFillAmount(0.0f);
  return bar;
}

platform::Text* UiKit::Label(platform::GameObject& parent, std::string name,
                             const Placement& placement, std::string text, int fontSize,
                             platform::TextAnchor alignment) {
  auto* label = Object(parent, std::move(name), placement)->AddComponent<platform::Text>();
  label->text = std::move(text);
  label->fontSize = fontSize;
  label->alignment = alignment;
  // A label often lies on a button and would otherwise take the pointer from it.
  label->raycastTarget = false;
  label->shadowColor = Look::kShadow;
  return label;
}

platform::Button* UiKit::Control(platform::GameObject& parent, std::string name,
                                 const Placement& placement, std::string caption, glm::vec4 color,
                                 platform::SpritePtr sprite, bool active) {
  platform::Button* button =
      Plain(parent, std::move(name), placement, color, std::move(sprite), active);
  platform::GameObject* object = &button->gameObject();
  // A button 72 tall gets size 26, one of 80 or more gets 28.
  const int size = placement.size.y < 80.0f ? Look::kBodySize - 2 : Look::kBodySize;
  // Stretched over the button but 16 narrower and 8 shorter, so the caption stays 8 from the sides
  // and 4 from the top and bottom.
  const Placement inset{{0.0f, 0.0f}, {1.0f, 1.0f}, {-16.0f, -8.0f}, {0.0f, 0.0f}};
  platform::Text* label = Label(*object, "Label", inset, std::move(caption), size);
  label->bestFit = true;
  label->minFontSize = 14;
  return button;
}

platform::Button* UiKit::Tile(platform::GameObject& parent, std::string name,
                              const Placement& placement, glm::vec4 color, bool active) {
  return Plain(parent, std::move(name), placement, color, Look::kCard, active);
}

// The common base of Control and Tile. It adds its image directly instead of through Picture,
// which would stop the image taking the pointer that the button needs.
platform::Button* UiKit::Plain(platform::GameObject& parent, std::string name,
                               const Placement& placement, glm::vec4 color,
                               platform::SpritePtr sprite, bool active) {
  platform::GameObject* object = Object(parent, std::move(name), placement, active);
  auto* image = object->AddComponent<platform::Image>();
  image->sprite = std::move(sprite);
  image->color = color;
  auto* button = object->AddComponent<platform::Button>();
  button->colors = Look::ButtonColors();
  return button;
}

platform::GameObject& UiKit::Chip(platform::GameObject& parent, std::string name,
                                  const Placement& placement) {
  return Picture(parent, std::move(name), placement, Look::kPill, Look::kChip)->gameObject();
}

// Both discs are centred 26 from the chip's left edge at half its height. The darker one, 34
// across, goes first and shows as a rim of 5 round the face of 24.
void UiKit::CoinIcon(platform::GameObject& chip) {
  Picture(chip, "Coin", Placement::Corner({0, 0.5f}, {34, 34}, {26, 0}), Look::kCircle,
          Look::kGoldDark);
  Picture(chip, "Face", Placement::Corner({0, 0.5f}, {24, 24}, {26, 0}), Look::kCircle,
          Look::kGold);
}

void UiKit::PayBurst(platform::GameObject& parent, const Placement& placement) {
  platform::GameObject* burst = Object(parent, "CoinBurst", placement);
  for (int i = 0; i < kBurstCoins; ++i) {
    platform::Image* coin =
        Picture(*burst, "Coin", Placement::Centre({30, 30}), Look::kCircle, Look::kGoldDark);
    // The face is a child of its coin, not of the burst, so that it travels with the coin; as a
    // child of the burst it would count as a coin of its own.
    Picture(coin->gameObject(), "Face", Placement::Centre({20, 20}), Look::kCircle, Look::kGold);
  }
  // Added last, so that all the coins are in place when the component is first enabled.
  burst->AddComponent<CoinBurst>();
}

// The strip is 60 tall with its centre 140 below the parent's top edge, so it covers 110 to 170
// down. The backdrop comes before the message, or it would cover the text.
platform::GameObject* UiKit::Toast(platform::GameObject& parent, std::string name,
                                   std::string message, glm::vec4 color) {
  platform::GameObject* toast =
      Object(parent, std::move(name), Placement::Corner({0.5f, 1}, {460, 60}, {0, -140}), false);
  Picture(*toast, "Backdrop", Placement::FullScreen(), Look::kPill, color);
  Label(*toast, "Message", Placement::FullScreen(), std::move(message));
  return toast;
}

platform::GameObject& UiKit::Offer(platform::GameObject& parent, std::string name,
                                   std::string title, std::string message, std::string yesCaption,
                                   glm::vec4 yesColor, std::string noCaption) {
  const glm::vec2 button{240.0f, 72.0f};
  platform::GameObject& panel = *Panel(parent, std::move(name), {660, 380}, std::move(title));
  Label(panel, "Message", Placement::Centre({580, 70}, {0, 40}), std::move(message))->color =
      Look::kMuted;
  // Slots 240 wide with the default gap of 30 have a pitch of 270, so the centres fall at -135 and
  // 135. The pair spans 510 of the card's 660, leaving 75 at each side.
  const std::vector<Placement> buttons = Layout::Row(button, 2, {0, -80});
  Control(panel, "Yes", buttons[0], std::move(yesCaption), yesColor);
  Control(panel, "No", buttons[1], std::move(noCaption), Look::kPlain)->isCancel = true;
  return panel;
}

// Measured in from the right edge, the chip covers 80 to 310 and the figure 85 to 235, which
// clears the coin, whose near edge is at 267. The figure is left-aligned, so a longer number grows
// away from the coin. It is a child of the bar, not of the chip, so its path does not include the
// chip's name.
platform::Text* UiKit::CoinBalance(platform::GameObject& bar) {
  CoinIcon(Chip(bar, "CoinsChip", Placement::Corner({1, 1}, {230, 58}, {-195, -48})));
  platform::Text* coins =
      Label(bar, "Coins", Placement::Corner({1, 1}, {150, 50}, {-160, -48}),
            platform::Number::Whole(0), Look::kHudSize, platform::TextAnchor::MiddleLeft);
  coins->color = Look::kGold;
  return coins;
}

// The caption's box ends 170 below the centre and the bar's track begins at 183, so the two stay
// apart. The bar comes back empty, for the caller to fill as loading goes on.
platform::Image* UiKit::LoadingBar(platform::GameObject& panel, std::string caption) {
  Label(panel, "Caption", Placement::Centre({600, 60}, {0, -140}), std::move(caption), 34)->color =
      Look::kMuted;
  return Bar(panel, "Bar", Placement::Centre({600, 24}, {0, -200}), Look::kGold);
}

}  // namespace busline
