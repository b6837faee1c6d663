// Plays the screens between the driving as a new player would, for tests and the demo mode: it
// accepts the privacy step, goes through the menu to the mode whose "new" badge shows (a mode
// whose scene this build lacks is passed over), else to the next career level, and plays with
// the bus the garage offers. It presses the shown controls by their names after a moment's
// reaction, as taps; it never buys anything and watches no video.
//
// The splash, the menu and the garage each carry one, disabled until a test or the demo mode
// switches it on.
#pragma once

#include <string>
#include <vector>

#include "garage/Garage.h"
#include "menu/Main.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace busline {

class MenuAutopilot : public platform::Component {
 public:
  static inline platform::Ref<MenuAutopilot> Instance;

  // Set by the scene's builder: the screen's controller, if the scene has one.
  platform::Ref<Main> menu;
  platform::Ref<Garage> garage;

  // A switched-off one on an object of its own in `scene`, which keeps it.
  static MenuAutopilot& Create(platform::Scene& scene);

  float reactionTime = 0.4f;  // seconds (unscaled) a control is shown before it is pressed

  // The control it would press next, or "" when none is shown.
  std::string NextControl() const;
  // "in Main, about to press Main/modesMenu/Career".
  std::string Whereabouts() const;

 protected:
  void Awake() override { Instance = this; }
  void Update() override;

 private:
  std::vector<std::string> Candidates() const;
  std::vector<std::string> MenuCandidates(const Main& shown) const;
  std::string ModeChoice(const Main& shown) const;
  static std::string NextCareerLevel(const Main& shown);

  std::string waiting;  // the control seen last, and since when (unscaled)
  float seenAt = 0.0f;
};

}  // namespace busline
