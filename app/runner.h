#pragma once
// The two ways to run the game. Both step the same engine frame; they differ in where time,
// input and the picture come from. Each returns the process exit code.
#include "app/options.h"

namespace app {

// Fixed 1/60 s frames, as fast as they go, until --frames/--seconds or a quit request.
int RunHeadless(const Options& options);
// A window with the picture and the player's input.
int RunWindow(const Options& options);

}  // namespace app
