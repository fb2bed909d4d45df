/*
 * Holds the parts of a coroutine that a scheduler drives. Each co_await goes through an
 * await_transform overload, which records in the promise what to wait for and in which frame, then
 * suspends. Nothing here resumes a routine; the scheduler reads those fields and decides when.
 */
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/block_pool.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

void* Routine::promise_type::operator new(std::size_t size) {
    return TakeBlock(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    GiveBlock(frame, size);
}

void Routine::promise_type::unhandled_exception() {
    // Rethrowing below is how the message is reached. The exception is swallowed, so the coroutine
    // goes on to its final suspend and this flag alone tells failure from a normal end.
    failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::kNextFrame;
    frame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Seconds s) {
    wait = WaitKind::kScaledTime;
    frame = Time::FrameCount();
    // At time 10.0, Seconds(0.5f) wakes at 10.5. Zero or less gives a time already reached,
    // leaving `frame` to hold the routine back.
    wakeTime = Time::TimeSinceStart() + s.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(SecondsRealtime s) {
    wait = WaitKind::kRealTime;
    frame = Time::FrameCount();
    wakeTime = Time::UnscaledTime() + s.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Until u) {
    wait = WaitKind::kPredicate;
    frame = Time::FrameCount();
    predicate = std::move(u.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& inner) {
    // Ownership leaves `inner`, whose destructor would otherwise destroy the child's frame.
    Handle child = inner.Release();
    frame = Time::FrameCount();
    if (!child) {
        wait = WaitKind::kNone;  // nothing to wait for: the scheduler resumes at once
        return {};
    }
    wait = WaitKind::kNested;
    nested = child;
    // The links run both ways but are bare handles: neither promise destroys the other's frame.
    child.promise().parent = Handle::from_promise(*this);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the new one is taken, hence the
        // self-assignment check.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    // Frees a routine that was never handed over; after Release the handle is null.
    if (handle_) handle_.destroy();
}

}  // namespace engine
