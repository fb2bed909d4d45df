#pragma once
// The game's version, from the project's version in CMake. A recording replays only on the
// version that made it.

namespace app {

inline constexpr const char* kGameVersion = KAIYO_VERSION;

}  // namespace app
