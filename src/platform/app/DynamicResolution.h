// Chooses the 3D view's scale from how long the frames take to draw: where they overrun their
// time, the scale steps down (to 50 % at least) and so the frame's pixels with it; where there
// is room, it steps back up to the settings' scale. It waits for a step up to fit with room to
// spare, and for that to hold a while, so that the view does not pump between two sizes.
#pragma once

#include <vector>

namespace platform {

class DynamicResolution {
 public:
  static constexpr int kStep = 5;                // percent of the window's width and height
  static constexpr int kFramesPerDecision = 30;  // half a second at 60 fps
  // The share of its time a frame may take before the scale steps down.
  static constexpr float kTooSlow = 0.95f;
  // A step up waits until its frames, a step bigger, would take no more than this share, in
  // this many decisions in a row.
  static constexpr float kRoomy = 0.8f;
  static constexpr int kRoomyDecisions = 2;

  // From `top` (the settings' render scale) on.
  explicit DynamicResolution(int top);

  // The scale for the next frame, after one that took `workSeconds` to draw and show (the wait
  // for its turn left out) of the `budgetSeconds` it had.
  int Next(float workSeconds, float budgetSeconds);
  // A new top from changed settings: the scale starts there again.
  void Restart(int top);
  int scale() const { return current; }

 private:
  void Decide(float budgetSeconds);
  // The scale whose frames would take `target` seconds where the current one's take `seconds`:
  // a frame's cost grows with its pixels, the square of the scale.
  int ScaleFor(float seconds, float target) const;

  int top;
  int current;
  int roomyInARow = 0;
  std::vector<float> window;  // the work of the frames since the last decision
};

}  // namespace platform
