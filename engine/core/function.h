#pragma once
// Function<R(Args...)>: a copyable callable like std::function, which keeps callables of up to
// 48 bytes (a lambda capturing an object and a member function pointer, or a std::function)
// inside itself. Subscribing, copying and calling such a callable allocate nothing, so events
// and callback lists can be joined and left every frame; larger callables live on the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
public:
    static constexpr std::size_t kInlineSize = 48;

    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}  // NOLINT: "no callable", as callers write it
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Function> && std::is_invocable_r_v<R, F&, Args...>)
        Function(F f)  // NOLINT: implicit, as std::function's
    {
        // An empty std::function or a null function pointer makes an empty Function.
        if constexpr (std::is_pointer_v<F> || std::is_member_pointer_v<F> ||
                      requires { f.target_type(); }) {
            if (!f) return;
        }
        if constexpr (Fits<F>()) {
            ::new (static_cast<void*>(buffer_)) F(std::move(f));
            ops_ = &kInlineOps<F>;
        } else {
            ::new (static_cast<void*>(buffer_)) F*(new F(std::move(f)));
            ops_ = &kHeapOps<F>;
        }
    }

    Function(const Function& other) : ops_(other.ops_) {
        if (ops_) ops_->copy(other.buffer_, buffer_);
    }
    Function(Function&& other) noexcept : ops_(other.ops_) {
        if (ops_) ops_->move(other.buffer_, buffer_);
        other.ops_ = nullptr;
    }
    Function& operator=(const Function& other) {
        if (this != &other) {
            Function copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Function& operator=(Function&& other) noexcept {
        if (this != &other) {
            Reset();
            ops_ = other.ops_;
            if (ops_) ops_->move(other.buffer_, buffer_);
            other.ops_ = nullptr;
        }
        return *this;
    }
    Function& operator=(std::nullptr_t) noexcept {
        Reset();
        return *this;
    }
    ~Function() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Like std::function, a const Function calls its callable as it is (a lambda may be mutable).
    R operator()(Args... args) const { return ops_->call(buffer_, std::forward<Args>(args)...); }

private:
    struct Ops {
        R (*call)(void* self, Args&&... args);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* self) noexcept;
    };

    template <class F>
    static constexpr bool Fits() {
        return sizeof(F) <= kInlineSize && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

    template <class F>
    static constexpr Ops kInlineOps{
        [](void* self, Args&&... args) -> R {
            return (*static_cast<F*>(self))(std::forward<Args>(args)...);
        },
        [](const void* from, void* to) { ::new (to) F(*static_cast<const F*>(from)); },
        [](void* from, void* to) noexcept {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* self) noexcept { static_cast<F*>(self)->~F(); },
    };

    template <class F>
    static constexpr Ops kHeapOps{
        [](void* self, Args&&... args) -> R {
            return (**static_cast<F**>(self))(std::forward<Args>(args)...);
        },
        [](const void* from, void* to) { ::new (to) F*(new F(**static_cast<F* const*>(from))); },
        [](void* from, void* to) noexcept { ::new (to) F*(*static_cast<F**>(from)); },
        [](void* self) noexcept { delete *static_cast<F**>(self); },
    };

    void Reset() noexcept {
        if (ops_) ops_->destroy(buffer_);
        ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    alignas(std::max_align_t) mutable unsigned char buffer_[kInlineSize];
};

}  // namespace engine
