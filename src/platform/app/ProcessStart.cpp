#include "platform/app/ProcessStart.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace platform {

namespace {

// The 22nd field of /proc/self/stat: clock ticks from the boot to the start. The second field
// (the program's name, in brackets) may hold spaces, so the count starts after its bracket.
std::optional<long long> StartTicks() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t nameEnd = text.rfind(')');
  if (nameEnd == std::string::npos) {
    return std::nullopt;
  }
  std::istringstream fields(text.substr(nameEnd + 1));
  std::string field;
  constexpr int kFieldsBefore = 19;  // from the state (3rd) to the one before the start (21st)
  for (int i = 0; i < kFieldsBefore; ++i) {
    fields >> field;
  }
  long long ticks = 0;
  if (!(fields >> ticks)) {
    return std::nullopt;
  }
  return ticks;
}

}  // namespace

std::optional<std::chrono::steady_clock::time_point> ProcessStart::Time() {
  const std::optional<long long> ticks = StartTicks();
  const long perSecond = sysconf(_SC_CLK_TCK);
  timespec sinceBoot{};
  if (!ticks || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) {
    return std::nullopt;
  }
  const auto now = std::chrono::steady_clock::now();
  const std::chrono::duration<double> started(static_cast<double>(*ticks) /
                                              static_cast<double>(perSecond));
  const std::chrono::duration<double> running = std::chrono::seconds(sinceBoot.tv_sec) +
                                                std::chrono::nanoseconds(sinceBoot.tv_nsec) -
                                                started;
  return now - std::chrono::duration_cast<std::chrono::steady_clock::duration>(running);
}

}  // namespace platform
