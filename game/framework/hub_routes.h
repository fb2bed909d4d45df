#pragma once
// Hub routing: a behaviour base connects an enabled behaviour only to the hub events whose
// handler its class overrides (plus those that keep the base's caches), the way the engine calls
// only the per-frame hooks a class overrides. Events with nothing to do cost nothing, and a
// publication reaches only the behaviours that listen.
//
// How a base routes a hub: it declares `template <class T> void BindClass()`, which
// AddComponent<T> calls with the concrete class before the first hook, and keeps there a
// pointer to a routing function instantiated for T. Its enable step calls that function with a
// HubConnections it owns, and its disable step disconnects them:
//
//   template <class T>
//   static void Routes(ZorvikBehaviour& self, HubConnections& connections) {
//       HubRouter<ZorvikBehaviour, T> route(static_cast<T&>(self), connections);
//       route.Always(ZorvikManager::OnChangeGameState, &T::OnChangeGameState);  // a cache
//       route.IfOverridden(RestaurantHub::OnKitchenAssign, &T::OnKitchenAssign);
//   }
//
// A base derived from another adds its own hub the same way: its BindClass calls the base's
// first and keeps its own routing function; its enable step runs the base's, then its own.
// UnderwaterGameBehavior adds the dive hub to ZorvikBehaviour's two like this.
#include <type_traits>
#include <utility>

#include "engine/core/block_pool.h"
#include "engine/core/event.h"
#include "engine/core/function.h"

namespace game {

// The subscriptions one behaviour made to the hubs; undone together, and on destruction.
class HubConnections {
public:
    HubConnections() = default;
    HubConnections(const HubConnections&) = delete;
    HubConnections& operator=(const HubConnections&) = delete;
    ~HubConnections() { DisconnectAll(); }

    template <class... Args, class Handler>
    void Connect(engine::Event<Args...>& event, Handler handler) {
        const engine::EventToken token = event.Subscribe(std::move(handler));
        undo_.emplace_back([&event, token] { event.Unsubscribe(token); });
    }
    void DisconnectAll() {
        for (auto& undo : undo_) undo();
        undo_.clear();
    }

private:
    // Of the block pool: every behaviour of an object made in play connects on its first enable.
    engine::PooledVector<engine::Function<void()>> undo_;
};

// Connects the handlers of `self`, of concrete class T, to the events of a hub that `Base`
// routes. Each handler is named as `&T::Handler`: its class is Base unless T (or a class
// between them) overrides it.
template <class Base, class T>
class HubRouter {
public:
    HubRouter(T& self, HubConnections& connections) : self_(self), connections_(connections) {}

    // Connects the handler whatever T overrides (the handlers that keep Base's caches).
    template <class... Args, class Owner, class... Params>
    void Always(engine::Event<Args...>& event, void (Owner::*handler)(Params...)) {
        T* self = &self_;
        connections_.Connect(event, [self, handler](Args... args) { (self->*handler)(args...); });
    }

    // Connects the handler only if T overrides Base's, which does nothing.
    template <class... Args, class Owner, class... Params>
    void IfOverridden(engine::Event<Args...>& event, void (Owner::*handler)(Params...)) {
        if constexpr (!std::is_same_v<Owner, Base>) Always(event, handler);
    }

private:
    T& self_;
    HubConnections& connections_;
};

}  // namespace game
