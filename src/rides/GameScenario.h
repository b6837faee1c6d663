// What a passenger point does with the bus: passengers wait there and board, or they get off.
#pragma once

namespace busline {

enum class GameScenario { Pick = 0, Drop = 1 };

}  // namespace busline
