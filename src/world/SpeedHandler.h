// The speedometer of the bus in use: a needle on a dial and the speed in digits, read from the
// bus ten times a second of game time. Above 35 km/h the shown speed rises a tenth as fast as
// the real one, so that high speeds read much lower than they are.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {
class CarController;
}  // namespace platform

namespace busline {

class SpeedHandler : public platform::Component {
 public:
  static constexpr float kCompressedAbove = 35.0f;  // km/h

  platform::Ref<platform::Text> textSpeed;
  // The scene's buses by bus index: the session manager's list, or the parking controller's.
  std::vector<platform::Ref<platform::Transform>> vehicles;
  // The needle: dots from the dial's hub outwards, turned with the shown speed.
  std::vector<platform::Ref<platform::RectTransform>> needle;
  float dialTop = 50.0f;     // the shown speed at the dial's end, where the needle stops
  float dialSweep = 240.0f;  // degrees from zero to the dial's end, even about straight up
  float needleLength = 60.0f;

  float speed = 0.0f;  // the last value shown, before rounding

  void ChangeVehicle(int number);
  void UpdateSpeedText();
  void StopSpeedText();

  // The shown value of a real speed of `kmh`.
  static float Shown(float kmh);
  // Degrees clockwise from straight up at which the needle points for a shown `value`.
  float NeedleAngle(float value) const;

 protected:
  void Start() override;

 private:
  platform::Routine UpdateText();
  void TextCalculations();
  void PointNeedle();

  platform::Ref<platform::CarController> vehicleController;
  platform::RoutineHandle updating;
};

}  // namespace busline
