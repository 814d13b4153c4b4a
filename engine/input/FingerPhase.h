// The three moments of a finger's life on the screen.
#pragma once

namespace engine {

enum class FingerPhase { Began, Moved, Ended };

}  // namespace engine
