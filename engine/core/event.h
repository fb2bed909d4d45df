#pragma once
// Event<Args...>: a multicast callback. Publishing runs over a snapshot of the subscribers, in
// subscription order, so subscribing or unsubscribing inside a handler is safe: a handler removed
// during publishing is not called afterwards in that publish, one added is called from the next.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventToken Subscribe(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++next_token_, std::move(handler), true});
        entries_.push_back(entry);
        tokens_.push_back(entry->token);
        return entry->token;
    }

    // Tokens only grow and removal keeps the order, so the token list is sorted: a subscriber
    // is found without touching the others (pooled behaviours leave and rejoin all the time).
    bool Unsubscribe(EventToken token) {
        const auto it = std::lower_bound(tokens_.begin(), tokens_.end(), token);
        if (it == tokens_.end() || *it != token) return false;
        const auto index = it - tokens_.begin();
        entries_[static_cast<std::size_t>(index)]->alive = false;
        entries_.erase(entries_.begin() + index);
        tokens_.erase(it);
        return true;
    }

    void Publish(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->alive) entry->handler(args...);
        }
    }

    bool HasSubscribers() const { return !entries_.empty(); }
    std::size_t SubscriberCount() const { return entries_.size(); }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
        tokens_.clear();
    }

private:
    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::vector<EventToken> tokens_;  // entries_' tokens, in the same (increasing) order
    EventToken next_token_ = 0;
};

// Unsubscribes on destruction; for members of classes that subscribe for their whole life.
template <class... Args>
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ScopedSubscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), token_(event.Subscribe(std::move(handler))) {}
    ScopedSubscription(ScopedSubscription&& other) noexcept { *this = std::move(other); }
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
        Reset();
        event_ = std::exchange(other.event_, nullptr);
        token_ = other.token_;
        return *this;
    }
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;
    ~ScopedSubscription() { Reset(); }
    void Reset() {
        if (event_) event_->Unsubscribe(token_);
        event_ = nullptr;
    }

private:
    Event<Args...>* event_ = nullptr;
    EventToken token_ = 0;
};

}  // namespace engine
