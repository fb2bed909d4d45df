#pragma once
// ServiceCounters: what the restaurant service achieved in a run, counted from the game's own
// events and written into the run summary: customers served and lost, dishes served, waiters.
#include "engine/core/event.h"
#include "game/framework/zorvik_behaviour.h"

namespace game {

class ServiceCounters : public ZorvikBehaviour {
public:
    int customers_served = 0;
    int customers_lost = 0;
    int dishes_served = 0;

    // Waiters hired so far (spawned by the waiter manager).
    int Waiters() const;

    void Awake() override;
    void OnDestroy() override;
    void OnTakenCustomerService(CustomerController* customerController,
                                CustomerService* customerService) override;

private:
    engine::EventToken leaveToken_ = 0;
    engine::EventToken dishToken_ = 0;
};

}  // namespace game
