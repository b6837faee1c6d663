// The career level's clock: counts the time left down while the bus is driven, shows it, and
// opens the revive panel when it runs out.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace busline {

class CareerModeTimer : public platform::Component {
 public:
  static inline platform::Ref<CareerModeTimer> Instance;
  // True while a countdown runs; whoever starts one sets it first, so only one runs.
  static inline bool timer = false;

  std::vector<float> timeToCompleteLevel;  // seconds, by level layout (at least 10)
  platform::Ref<platform::Text> totalTimeText;

  float totalTime = 0.0f;
  int levelNo = 0;
  platform::RoutineHandle TimerCoroutine;

  // A new countdown; start it on this component and keep the handle in TimerCoroutine.
  platform::Routine StartTimer();
  void StartLevelTimer();
  void StopLevelTimer();
  void ResetTimer();
  void RewardedForResetTimer(const std::string& param);

 protected:
  void Awake() override;
  void Start() override;

 private:
  int ChooseLayout() const;
  float FullTime() const;
  void ShowTime();
  void Expire();
};

}  // namespace busline
