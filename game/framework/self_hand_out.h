#pragma once
// A manager handing itself by an event to the components that subscribe to it. The last manager
// to do so and the newest subscriber it reached are kept: while both hold, every subscriber holds
// that manager already, so a later hand-out by it needs to reach only the newcomers (a whole
// flock of fish waking one by one would otherwise hand it again to everyone for each of them).
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace game {

template <class Manager>
class SelfHandOut {
public:
    explicit SelfHandOut(engine::Event<Manager*>& event) : event_(event) {}

    // To every subscriber.
    void ToAll(Manager* manager) {
        // Taken before the call: one who subscribes during it is not reached by it.
        by_ = manager;
        upTo_ = event_.NewestToken();
        event_.Publish(manager);
    }

    // To the subscribers the last hand-out did not reach, or to all if another manager made it.
    void ToNewcomers(Manager* manager) {
        if (by_.Get() != manager) return ToAll(manager);
        const engine::EventToken reached = upTo_;
        upTo_ = event_.NewestToken();
        event_.PublishToNewerThan(reached, manager);
    }

    // Whether every subscriber holds `manager` already.
    bool AllHold(const Manager* manager) const {
        return by_.Get() == manager && upTo_ == event_.NewestToken();
    }

private:
    engine::Event<Manager*>& event_;
    engine::Ref<Manager> by_;
    engine::EventToken upTo_ = 0;
};

}  // namespace game
