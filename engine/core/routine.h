#pragma once
// Routines: C++20 coroutines that span frames, owned by a Behaviour.
//
//   Routine Blink(Light& l) {
//       while (true) { l.Toggle(); co_await Seconds(0.5f); }
//   }
//   StartRoutine(Blink(light));
//
// Awaitables: NextFrame{} (resume next frame), Seconds{t} (scaled game time), SecondsRealtime{t}
// (unscaled), Until{pred} (resume on the first frame pred() is true), and another Routine (runs
// it to its end as a nested step). A routine first runs synchronously inside StartRoutine up to
// its first co_await, as a person used to such engines expects.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

class Routine;

// Identifies a started routine; empty by default. Stopping an ended routine does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct NextFrame {};
struct Seconds {
    float seconds;
};
struct SecondsRealtime {
    float seconds;
};
struct Until {
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What the routine waits for when suspended.
    enum class WaitKind { kNone, kNextFrame, kScaledTime, kRealTime, kPredicate, kNested };

    struct promise_type {
        WaitKind wait = WaitKind::kNone;
        std::uint64_t frame = 0;  // frame of the suspension: nothing resumes in that frame
        double wakeTime = 0.0;    // scaled or unscaled engine time, by wait kind
        std::function<bool()> predicate;
        Handle nested;        // a nested routine being run as one step
        Handle parent;        // set on a nested routine: who awaits it
        bool failed = false;  // ended by an exception: the whole routine stops

        // Frames come from the block pool, so routines started every frame allocate nothing
        // once their sizes have been seen.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(SecondsRealtime s);
        std::suspend_always await_transform(Until u);
        std::suspend_always await_transform(Routine&& nested);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !handle_ || handle_.done(); }
    // Hands the coroutine frame over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

}  // namespace engine
