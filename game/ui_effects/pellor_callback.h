#pragma once
// Callbacks of the UI effects toolkit. A callback may name an owner: once the owner is
// destroyed the callback is dropped instead of run, so a driver never calls into a component
// that is gone. A designer event list (SceneEvent) is a list of calls run in order.
#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/block_pool.h"
#include "engine/core/function.h"
#include "engine/core/object.h"

namespace game {

template <class... Args>
class PellorCallback {
public:
    PellorCallback() = default;
    PellorCallback(std::nullptr_t) {}  // NOLINT: "no callback", as callers write it
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, PellorCallback> && std::is_invocable_v<F&, Args...>)
        PellorCallback(F f)  // NOLINT: implicit on purpose
        : call_(std::move(f)) {}
    // Runs only while `owner` lives.
    PellorCallback(engine::Object* owner, engine::Function<void(Args...)> f)
        : call_(std::move(f)), owner_(owner), owned_(owner != nullptr) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    // Set, and its owner (if it has one) still lives.
    bool Alive() const { return call_ && (!owned_ || owner_); }
    void operator()(Args... args) const {
        if (Alive()) call_(args...);
    }

private:
    engine::Function<void(Args...)> call_;
    engine::Ref<engine::Object> owner_;
    bool owned_ = false;
};

using PellorAction = PellorCallback<>;
using PellorValueAction = PellorCallback<float>;

// Runs every live callback of the list in order, over a snapshot (a callback may change the
// list), and drops the ones whose owner is gone. Lists hold a callback or two: their snapshot
// stays on the stack, so a driver's every frame allocates nothing.
template <class List, class... Args>
void InvokeAll(List& list, Args... args) {
    using Callback = typename List::value_type;
    std::erase_if(list, [](const Callback& c) { return !c.Alive(); });
    constexpr std::size_t kOnStack = 4;
    if (list.size() <= kOnStack) {
        std::array<Callback, kOnStack> snapshot;
        const std::size_t count = list.size();
        std::copy_n(list.begin(), count, snapshot.begin());
        for (std::size_t i = 0; i < count; ++i) snapshot[i](args...);
        return;
    }
    const auto snapshot = list;
    for (const auto& c : snapshot) c(args...);
}

// A designer event list: calls set up with the scene, invoked in order; code may add calls.
class SceneEvent {
public:
    void AddListener(PellorAction call) { calls_.push_back(std::move(call)); }
    void RemoveAllListeners() { calls_.clear(); }
    bool empty() const { return calls_.empty(); }
    void Invoke() { InvokeAll(calls_); }

private:
    // From the block pool: an effect starting copies its designer's list every time.
    engine::PooledVector<PellorAction> calls_;
};

}  // namespace game
