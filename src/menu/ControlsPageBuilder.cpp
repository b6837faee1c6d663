/*
 * Lays out the controls page as a table under a header and connects its buttons in two steps.
 * Build creates the objects, collects the caption references in a ControlsPageScene and gives them
 * to the new controller. Wire later finds the buttons by their path below the canvas, so it needs
 * Build to have run on the same canvas. The two agree through object names, made from the binding
 * names and PlaceName, and through the order of InputAction.
 */
#include "menu/ControlsPageBuilder.h"

#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/text/Tr.h"
#include "uikit/Layout.h"
#include "uikit/SceneRefs.h"

namespace busline {

namespace {

using platform::GameObject;
using platform::InputAction;
using platform::InputBindings;

constexpr std::size_t kActions = static_cast<std::size_t>(InputAction::Count);
constexpr float kRowHeight = 26.0f;
constexpr float kRowGap = 2.0f;
constexpr int kRowSize = 19;
// Clear of the banner the menu shows along the bottom of the screen.
const glm::vec2 kCard{1180.0f, 600.0f};
const glm::vec2 kActionColumn{260.0f, kRowHeight};
// The width is repeated as 140 in `kPlacesCentre`; change both together.
const glm::vec2 kPlace{140.0f, kRowHeight};
const glm::vec2 kStickColumn{180.0f, kRowHeight};
// Left to right: the action, its two keys, its two pad buttons, its stick.
constexpr float kActionX = -430.0f;
constexpr float kFirstKeyX = -200.0f;
constexpr float kFirstPadX = 120.0f;
constexpr float kStickX = 460.0f;
// Half a step from one place to the next, which is the middle of a pair. It holds for two places
// of a kind, so another `kPlaces` needs another formula.
constexpr float kPlacesCentre = (140.0f + Look::kHudGap) / 2.0f;  // from the first place
constexpr float kHeaderY = 204.0f;

// Counts from one: "Key1", "Pad2". Row names the buttons with it and Wire looks them up with it,
// so it is part of the path and not translated.
std::string PlaceName(bool pad, std::size_t place) {
  return fmt::format("{}{}", pad ? "Pad" : "Key", place + 1);
}

// `x` is the centre of the first place, while the layout takes the centre of the whole group;
// hence the shift.
std::vector<Placement> Places(float x) {
  return Layout::Row(kPlace, static_cast<int>(ControlsPageScene::kPlaces),
                     {x + kPlacesCentre, 0.0f}, Look::kHudGap);
}

void Header(UiKit& ui, GameObject& panel) {
  GameObject& header =
      *ui.Object(panel, "Header", Placement::Centre({kCard.x, kRowHeight}, {0.0f, kHeaderY}));
  const auto column = [&](const char* name, std::string text, glm::vec2 size, float x) {
    ui.Label(header, name, Placement::Centre(size, {x, 0.0f}), std::move(text), kRowSize)->color =
        Look::kMuted;
  };
  column("Action", platform::Tr("Action"), kActionColumn, kActionX);
  column("Keys", platform::Tr("Keys"), {2.0f * kPlace.x, kRowHeight}, kFirstKeyX + kPlacesCentre);
  column("Pad", platform::Tr("Pad"), {2.0f * kPlace.x, kRowHeight}, kFirstPadX + kPlacesCentre);
  column("Stick", platform::Tr("Stick"), kStickColumn, kStickX);
}

ControlsPageScene::RowCaptions Row(UiKit& ui, GameObject& panel, InputAction action,
                                   const Placement& placement) {
  // Sticks and triggers are not rebound: what plays the action now is what it always plays.
  const std::optional<platform::AxisDirection>& stick =
      InputBindings::Active().binding(action).axis;
  // Named by the binding name and not the caption, which changes with the language and would break
  // the paths in Wire.
  GameObject& row = *ui.Object(panel, std::string(InputBindings::NameOf(action)), placement);
  ui.Label(row, "Action", Placement::Centre(kActionColumn, {kActionX, 0.0f}),
           ControlsPage::Caption(action), kRowSize, platform::TextAnchor::MiddleLeft);
  ControlsPageScene::RowCaptions captions;
  for (const bool pad : {false, true}) {
    const std::vector<Placement> places = Places(pad ? kFirstPadX : kFirstKeyX);
    for (std::size_t place = 0; place < places.size(); ++place) {
      platform::Button* button =
          ui.Control(row, PlaceName(pad, place), places[place], "-", Look::kRound);
      // The same order as ControlsPage::Show uses: keys at 0 and 1, pad buttons at 2 and 3. The
      // "-" stands until the page first draws its bindings.
      captions[(pad ? ControlsPageScene::kPlaces : 0) + place] =
          button->gameObject().GetComponentInChildren<platform::Text>(true);
    }
  }
  // Written once here and not kept in the captions, as Show never redraws it. An action without a
  // stick gets an empty text.
  platform::Text* stickCaption =
      ui.Label(row, "Stick", Placement::Centre(kStickColumn, {kStickX, 0.0f}),
               stick ? ControlsPage::Caption(*stick) : "", kRowSize);
  stickCaption->color = Look::kMuted;
  stickCaption->bestFit = true;  // "Left stick down" runs long in some languages
  return captions;
}

}  // namespace

ControlsPage& ControlsPageBuilder::Build(UiKit& ui, GameObject& canvas) {
  GameObject& panel = *ui.Panel(canvas, "controls", kCard, platform::Tr("Controls"));

  Header(ui, panel);
  ControlsPageScene scene;
  // Centres the column so that its first row is one step below the header. With 14 actions the
  // step is 28 and the centre 204 - 28 * 15 / 2 = -6, so the rows run from 176 down to -188. The
  // last one ends at -201, just where the note begins: another action needs a smaller row or a new
  // layout.
  const std::vector<Placement> rows = Layout::Column(
      {kCard.x - 40.0f, kRowHeight}, static_cast<int>(kActions),
      {0.0f, kHeaderY - (kRowHeight + kRowGap) * static_cast<float>(kActions + 1) / 2.0f}, kRowGap);
  for (std::size_t i = 0; i < kActions; ++i) {
    // Pushed in enum order, as Show takes a row's position for its action.
    scene.rows.push_back(Row(ui, panel, static_cast<InputAction>(i), rows[i]));
  }
  scene.note = ui.Label(panel, "Note", Placement::Centre({kCard.x - 60.0f, 26.0f}, {0.0f, -214.0f}),
                        "", kRowSize);
  scene.note->color = Look::kGold;
  scene.note->bestFit = true;  // a note naming two actions and two keys runs long
  const std::vector<Placement> buttons = Layout::Row({240.0f, 40.0f}, 2, {0.0f, -256.0f});
  ui.Control(panel, "Reset", buttons[0], platform::Tr("Reset to defaults"), Look::kStop);
  ui.Control(panel, "Back", buttons[1], platform::Tr("Back"), Look::kPlain)->isCancel = true;
  auto* page = panel.AddComponent<ControlsPage>();
  // Must come before the page is first shown, since OnEnable at once writes to these captions.
  page->Wire(scene);
  return *page;
}

void ControlsPageBuilder::Wire(GameObject& canvas, ControlsPage& page) {
  SceneRefs::Wire<ControlsPage>(canvas, &page,
                                {{"controls/Reset", [](ControlsPage& p) { p.ResetToDefaults(); }}});
  for (std::size_t i = 0; i < kActions; ++i) {
    const auto action = static_cast<InputAction>(i);
    for (const bool pad : {false, true}) {
      for (std::size_t place = 0; place < ControlsPageScene::kPlaces; ++place) {
        // The handler captures by value, because it runs long after these loop variables are gone.
        SceneRefs::Wire<ControlsPage>(
            canvas, &page,
            {{fmt::format("controls/{}/{}", InputBindings::NameOf(action), PlaceName(pad, place)),
              [action, pad, place](ControlsPage& p) { p.Listen(action, pad, place); }}});
      }
    }
  }
}

}  // namespace busline
