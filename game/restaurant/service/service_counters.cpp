/*
 * Keeps run totals and offers them as summary fields. Lost customers and served dishes come from
 * CustomerManager's events, served customers from the OnTakenCustomerService hook, and the waiter
 * count is read from the waiter manager on request. Awake subscribes and registers the fields, and
 * OnDestroy undoes both.
 */
#include "game/restaurant/service/service_counters.h"

#include "engine/core/summary_fields.h"
#include "game/restaurant/service/customer_manager.h"
#include "game/restaurant/service/waiter_manager.h"

namespace game {

namespace {

// Must list each field name that Awake sets, because OnDestroy removes fields by this table; a
// name left out would stay registered.
constexpr const char* kCounterKeys[] = {"customers_served", "customers_lost", "dishes_served",
                                        "waiters"};

}  // namespace

int ServiceCounters::Waiters() const {
    return WaiterManager::instance ? WaiterManager::instance->currentWaiterCount : 0;
}

void ServiceCounters::Awake() {
    ZorvikBehaviour::Awake();
    // Counted for the whole life of the counters, also while play is paused.
    leaveToken_ =
        CustomerManager::OnCustomerLeave.Subscribe([this](CustomerController*, bool served) {
            if (!served) customers_lost += 1;
        });
    dishToken_ = CustomerManager::OnDishServed.Subscribe(
        [this](CustomerController*) { dishes_served += 1; });
    // The fields are read later through this Ref, so a read after the counters are gone yields 0
    // instead of touching a dead object.
    engine::Ref<ServiceCounters> self(this);
    engine::SummaryFields::Set("customers_served", [self] {
        return nlohmann::ordered_json(self ? self->customers_served : 0);
    });
    engine::SummaryFields::Set("customers_lost", [self] {
        return nlohmann::ordered_json(self ? self->customers_lost : 0);
    });
    engine::SummaryFields::Set(
        "dishes_served", [self] { return nlohmann::ordered_json(self ? self->dishes_served : 0); });
    engine::SummaryFields::Set(
        "waiters", [self] { return nlohmann::ordered_json(self ? self->Waiters() : 0); });
}

void ServiceCounters::OnDestroy() {
    // The handlers capture this, so they must not outlive the object.
    CustomerManager::OnCustomerLeave.Unsubscribe(leaveToken_);
    CustomerManager::OnDishServed.Unsubscribe(dishToken_);
    for (const char* key : kCounterKeys) engine::SummaryFields::Remove(key);
}

void ServiceCounters::OnTakenCustomerService(CustomerController* customerController,
                                             CustomerService* customerService) {
    ZorvikBehaviour::OnTakenCustomerService(customerController, customerService);
    customers_served += 1;
}

}  // namespace game
