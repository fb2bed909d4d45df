#pragma once
// RefList<T, N>: a short list of handles kept on the stack, for the loops that call hooks over
// a snapshot of objects or components (anything may be destroyed meanwhile). Up to N handles
// live in place; more spill into a borrowed list that keeps its room, so a long list allocates
// only the first time its length is reached.
#include <array>
#include <cstddef>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/scratch.h"

namespace engine {

template <class T, std::size_t N = 8>
class RefList {
public:
    void push_back(T* target) {
        if (size_ < N) {
            inline_[size_] = target;
        } else {
            if (!spill_) spill_.emplace();
            (*spill_)->emplace_back(target);
        }
        ++size_;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The target of the i-th handle, or nullptr once it is destroyed.
    T* Get(std::size_t i) const { return i < N ? inline_[i].Get() : (**spill_)[i - N].Get(); }
    void clear() {
        size_ = 0;
        spill_.reset();
    }

private:
    std::array<Ref<T>, N> inline_;
    std::optional<Scratch<Ref<T>>> spill_;
    std::size_t size_ = 0;
};

}  // namespace engine
