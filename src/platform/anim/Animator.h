// The state a character's figure is posed from: named float and bool parameters, layer weights,
// root motion and playback speed. There are no clips; the renderer poses the figure from the
// parameters, the blend of each bool (which eases toward its value as a state transition would)
// and the playback time that drives cycles such as walking.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

class Animator : public Component {
 public:
  bool applyRootMotion = false;
  float speed = 1.0f;                // playback rate; 0 (or less) holds the pose
  float transitionDuration = 0.25f;  // seconds of playback a bool's blend takes from 0 to 1

  void SetFloat(std::string_view name, float value);
  // 0 for a name never set (logged once per name).
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  // false for a name never set (logged once per name).
  bool GetBool(std::string_view name) const;

  // Clamped to [0, 1]. The base layer 0 weighs 1 and every other layer 0 until set.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // How far the pose has gone toward the bool `name` being true: 0 to 1. A bool's first value
  // is taken at once; later changes ease in over transitionDuration.
  float GetBoolBlend(std::string_view name) const;
  // Seconds of playback: game time scaled by `speed`.
  float playbackTime() const { return playback; }

 protected:
  void Update() override;

 private:
  struct BoolParameter {
    bool value;
    float blend;
  };

  void ReportUnknown(std::string_view kind, std::string_view name) const;

  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, BoolParameter, std::less<>> bools;
  std::vector<float> layerWeights{1.0f};
  float playback = 0.0f;
  mutable std::set<std::string, std::less<>> reported;
};

}  // namespace platform
