// Advances the running tweens once per frame. It lives on a hidden object kept across scene
// loads, made on the first tween, so tweens need no set-up in any scene.
#pragma once

#include <cstdint>  // before tweeny, whose headers use the fixed-width integers unqualified
#include <functional>
#include <vector>

#include <tweeny/tweeny.h>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Tween.h"

namespace platform {

class TweenRunner : public Component {
 public:
  // The runner of the current engine, made when there is none.
  static TweenRunner& Get();
  // Null until the first tween of the current engine.
  static TweenRunner* Existing() { return instance.Get(); }

  TweenHandle Add(GameObject& target, glm::vec3 scale, float seconds,
                  std::function<void()> onComplete);
  void Cancel(TweenHandle handle);
  bool IsRunning(TweenHandle handle) const;

 protected:
  void Update() override;

 private:
  struct Running {
    TweenHandle handle;
    Ref<GameObject> target;
    tweeny::tween<float, float, float> curve;
    glm::vec3 goal;
    float seconds;
    double elapsed = 0.0;
    std::function<void()> onComplete;
    bool over = false;  // finished or cancelled; dropped after the pass
  };

  // Moves one tween on by `dt`; true when it reached its end in this step.
  static bool Advance(Running& tween, float dt);

  static inline Ref<TweenRunner> instance;
  std::vector<Running> running;
  std::uint64_t lastId = 0;
};

}  // namespace platform
