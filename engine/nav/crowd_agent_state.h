#pragma once
// How a DetourCrowd agent's move request stands, read the same way by the agent component and
// the navigation system.
#include <DetourCrowd.h>

namespace engine::nav_detail {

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
