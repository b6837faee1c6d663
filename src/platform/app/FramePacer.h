// Holds the window loop to a frame rate by sleeping until each frame is due. With vsync the
// swap already waits for the display; without it (a virtual display, a driver that ignores the
// request) this is what keeps the loop from drawing frames that no display shows, spinning the
// fans and draining a laptop's battery.
#pragma once

#include <chrono>
#include <optional>

namespace platform {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int kDefaultFps = 60;  // when the display's refresh rate is not known

  // At most `fps` frames a second; 0 for no cap.
  explicit FramePacer(int fps);

  // The cap of a run: the one `asked` for (0: none), else the display's refresh rate when
  // vsync works and the display tells it, else kDefaultFps.
  static int RateFor(std::optional<int> asked, bool vsync, int displayRefresh);
  // When the frame after one due at `due` is due, seen at `now`: a frame's interval later, even
  // when that has just passed, so that a frame a little late is made up by the next one and
  // the rate holds; but at once when the loop has fallen a whole frame behind, so that a slow
  // stretch is not made up by a burst of frames.
  // The cap while the window has had no input for `sinceInput`: after kIdleAfter, `idleRate`
  // when the scene asks for one below `rate`; an uncapped run (0) stays uncapped.
  static int RateWhileIdle(int rate, int idleRate, Clock::duration sinceInput);
  static constexpr std::chrono::seconds kIdleAfter{1};

  static Clock::time_point NextDue(Clock::time_point due, Clock::time_point now,
                                   Clock::duration interval);

  int rate() const { return fps; }
  void SetRate(int framesPerSecond);
  // Sleeps until the next frame is due; returns at once without a cap.
  void Wait();

 private:
  int fps = 0;
  Clock::duration interval{0};
  Clock::time_point due = Clock::now();
};

}  // namespace platform
