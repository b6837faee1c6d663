/*
 * Holds frames to a rate by sleeping until a due time that advances by one interval per Wait; a
 * rate of 0 means no cap.
 */
#include "platform/app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace platform {

FramePacer::FramePacer(int framesPerSecond) {
  SetRate(framesPerSecond);
}

int FramePacer::RateFor(std::optional<int> asked, bool vsync, int displayRefresh) {
  if (asked) {
    return *asked;
  }
  return vsync && displayRefresh > 0 ? displayRefresh : kDefaultFps;
}

int FramePacer::RateWhileIdle(int rate, int idleRate, Clock::duration sinceInput) {
  // An idle rate of 0 must return here, as the minimum below would turn it into no cap.
  if (rate <= 0 || idleRate <= 0 || sinceInput < kIdleAfter) {
    return rate;
  }
  return std::min(rate, idleRate);
}

FramePacer::Clock::time_point FramePacer::NextDue(Clock::time_point due, Clock::time_point now,
                                                  Clock::duration interval) {
  const Clock::time_point next = due + interval;
  // With a 20 ms interval and 100 ms due, next is 120. At 130 it stays 120, so the lost time is
  // caught up; at 145 the schedule restarts from now.
  return next + interval < now ? now : next;
}

void FramePacer::SetRate(int framesPerSecond) {
  fps = framesPerSecond > 0 ? framesPerSecond : 0;
  interval = fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / fps
                     : Clock::duration{0};
}

void FramePacer::Wait() {
  const Clock::time_point now = Clock::now();
  if (fps == 0) {
    due = now;
    return;
  }
  due = NextDue(due, now, interval);
  std::this_thread::sleep_until(due);
}

}  // namespace platform
