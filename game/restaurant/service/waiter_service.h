#pragma once
// WaiterService: marks a station waiters work at, with its job (take items from it, or put items
// into it) and its resource kind; a carrying station is matched with a serving station of the
// same kind.
#include "game/framework/zorvik_behaviour.h"

namespace game {

class Storage;

enum class Waiter_Job_Type { NONE = 0, CARRYING_JOB = 1, SERVING_JOB = 2 };

enum class Waiter_Service_Resouce_Type {
    NONE = 0,
    GREEN_DRINK = 1,
    PINK_DRINK = 2,
    CASSETE = 3,
    DJ = 4
};

struct Waiter_ServicePoint {
    engine::Transform* transitionPoint = nullptr;  // where the waiter stands
    Storage* storage = nullptr;                    // the station's storage
};

class WaiterService : public ZorvikBehaviour {
public:
    game::Waiter_Job_Type Waiter_Job_Type = game::Waiter_Job_Type::NONE;
    Waiter_Service_Resouce_Type waiter_Service_Resouce_Type = Waiter_Service_Resouce_Type::NONE;
    Waiter_ServicePoint servicePoint;
};

}  // namespace game
