#pragma once
// Event<Args...>: a multicast callback. Publishing runs over the subscribers as they were when it
// began, in subscription order, so subscribing or unsubscribing inside a handler is safe: a
// handler removed during publishing is not called afterwards in that publish, one added is
// called from the next. While a publish runs, removals only mark their entries; the list is
// tidied when the outermost publish ends, so publishing copies nothing. Entries that leave
// are kept for the next subscriber, so pooled behaviours that leave and rejoin every dive
// allocate nothing once the lists have grown; and the lists and entries of the events of
// objects made in play come from the block pool. An event destroyed or replaced by one of its
// own handlers hands its entries to the outermost publish under way, which frees them when it
// ends: no handler is freed while it runs, and publishing counts no references.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/function.h"

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = Function<void(Args...)>;

    Event() = default;
    // A copy has the same subscribers (the same entries) and its own life.
    Event(const Event& other)
        : entries_(other.entries_),
          tokens_(other.tokens_),
          live_(other.live_),
          next_token_(other.next_token_) {}
    Event& operator=(const Event& other) {
        if (this == &other) return *this;
        KeepForPublish();
        entries_ = other.entries_;
        tokens_ = other.tokens_;
        live_ = other.live_;
        next_token_ = other.next_token_;
        return *this;
    }
    ~Event() {
        for (PublishFrame* f = publish_frame_; f; f = f->outer) f->gone = true;
        KeepForPublish();
    }

    EventToken Subscribe(Handler handler) {
        ++next_token_;
        if (spare_.empty()) {
            entries_.push_back(std::allocate_shared<Entry>(
                BlockAllocator<Entry>(), Entry{next_token_, std::move(handler), true}));
        } else {
            entries_.push_back(std::move(spare_.back()));
            spare_.pop_back();
            *entries_.back() = Entry{next_token_, std::move(handler), true};
        }
        tokens_.push_back(next_token_);
        ++live_;
        return next_token_;
    }

    // Tokens only grow and removal keeps the order, so the token list is sorted: a subscriber
    // is found without touching the others (pooled behaviours leave and rejoin all the time).
    bool Unsubscribe(EventToken token) {
        const auto it = std::lower_bound(tokens_.begin(), tokens_.end(), token);
        if (it == tokens_.end() || *it != token) return false;
        const auto index = static_cast<std::size_t>(it - tokens_.begin());
        Entry& entry = *entries_[index];
        if (!entry.alive) return false;
        entry.alive = false;
        --live_;
        if (publishing_ > 0) {
            dead_ = true;  // the publish under way may still be walking this entry
        } else {
            Retire(entries_[index]);
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
            tokens_.erase(it);
        }
        return true;
    }

    void Publish(Args... args) const { PublishFrom(0, args...); }

    // Reaches only the subscriptions made after `token` (a NewestToken() read earlier), in order.
    void PublishToNewerThan(EventToken token, Args... args) const {
        const auto first = std::upper_bound(tokens_.begin(), tokens_.end(), token);
        PublishFrom(static_cast<std::size_t>(first - tokens_.begin()), args...);
    }

    bool HasSubscribers() const { return live_ > 0; }
    // The newest subscription's token (0 before any): it grows with every subscription.
    EventToken NewestToken() const { return next_token_; }
    std::size_t SubscriberCount() const { return live_; }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        live_ = 0;
        if (publishing_ > 0) {
            dead_ = true;
        } else {
            for (auto& e : entries_) Retire(e);
            entries_.clear();
            tokens_.clear();
        }
    }

private:
    void PublishFrom(std::size_t first, const Args&... args) const {
        const std::size_t count = entries_.size();
        if (first >= count) return;
        const PublishScope scope(*this);
        // By index: a handler may subscribe, which can move the list, but adds only at its end
        // (a handler that assigns the event another list may shorten it).
        for (std::size_t i = first; i < count && i < entries_.size(); ++i) {
            Entry& entry = *entries_[i];
            if (!entry.alive) continue;
            entry.handler(args...);
            // A handler may destroy the event itself: then the walk stops there.
            if (scope.frame.gone) return;
        }
    }

    struct Entry {
        EventToken token;
        Handler handler;
        bool alive;
    };

    // A publish under way, on its caller's stack; they chain from the innermost out.
    struct PublishFrame {
        PublishFrame* outer = nullptr;
        bool gone = false;  // the event was destroyed
        // The entries of an event destroyed or replaced meanwhile (the outermost frame's).
        PooledVector<std::shared_ptr<Entry>> kept;
    };
    // Joins the chain for one publish and leaves it however the publish ends.
    struct PublishScope {
        explicit PublishScope(const Event& e) : event(e) {
            frame.outer = e.publish_frame_;
            e.publish_frame_ = &frame;
            ++e.publishing_;
        }
        ~PublishScope() {
            if (frame.gone) return;
            event.publish_frame_ = frame.outer;
            if (--event.publishing_ == 0 && event.dead_) event.Tidy();
        }
        PublishScope(const PublishScope&) = delete;
        PublishScope& operator=(const PublishScope&) = delete;
        const Event& event;
        PublishFrame frame;
    };

    // While publishes run, the entries (running handlers among them) go to the outermost one.
    void KeepForPublish() {
        PublishFrame* outermost = publish_frame_;
        if (!outermost) return;
        while (outermost->outer) outermost = outermost->outer;
        for (auto& entry : entries_) outermost->kept.push_back(std::move(entry));
        entries_.clear();
    }

    // Keeps a removed entry for the next subscriber, unless a copy of the event shares it.
    void Retire(std::shared_ptr<Entry>& entry) const {
        if (entry.use_count() != 1) return;
        entry->handler = nullptr;  // what the handler captured goes now
        spare_.push_back(std::move(entry));
    }

    // Drops the entries removed while publishing (their handlers are no longer running).
    void Tidy() const {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i]->alive) {
                Retire(entries_[i]);
                continue;
            }
            entries_[kept] = std::move(entries_[i]);
            tokens_[kept] = tokens_[i];
            ++kept;
        }
        entries_.resize(kept);
        tokens_.resize(kept);
        dead_ = false;
    }

    // Entries are tidied away only when no publish is walking them.
    mutable PooledVector<std::shared_ptr<Entry>> entries_;
    mutable PooledVector<EventToken> tokens_;  // entries_' tokens, in the same (increasing) order
    mutable PooledVector<std::shared_ptr<Entry>> spare_;  // left entries, for the next subscriber
    std::size_t live_ = 0;
    mutable int publishing_ = 0;
    mutable bool dead_ = false;
    EventToken next_token_ = 0;
    mutable PublishFrame* publish_frame_ = nullptr;  // the innermost publish under way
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
