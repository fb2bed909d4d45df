#pragma once
// How a DetourCrowd agent's move request stands, read the same way by the agent component and
// the navigation system, and the sizes of the searches that plan its paths.
#include <DetourCrowd.h>

namespace engine::nav_detail {

// Polygons of a planned path, and nodes a search may open.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxQueryNodes = 4096;

// A path is being planned.
inline bool Pending(const dtCrowdAgent& a) {
    return a.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           a.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// A destination was asked for and not given up.
inline bool Planned(const dtCrowdAgent& a) {
    return a.targetState != DT_CROWDAGENT_TARGET_NONE &&
           a.targetState != DT_CROWDAGENT_TARGET_FAILED &&
           a.targetState != DT_CROWDAGENT_TARGET_VELOCITY;
}

}  // namespace engine::nav_detail
