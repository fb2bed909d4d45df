#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Frames are rounded up to a class of kFrameStep bytes; larger ones go to the heap each time.
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;

struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* g_free_frames[kFrameClasses] = {};

std::size_t FrameClass(std::size_t size) {
    return (size + kFrameStep - 1) / kFrameStep;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = g_free_frames[c]) {
        g_free_frames[c] = f->next;
        return f;
    }
    return ::operator new(c* kFrameStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = FrameClass(size);
    if (c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = g_free_frames[c];
    g_free_frames[c] = f;
}

void Routine::promise_type::unhandled_exception() {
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
    Handle child = inner.Release();
    frame = Time::FrameCount();
    if (!child) {
        wait = WaitKind::kNone;  // nothing to wait for: the scheduler resumes at once
        return {};
    }
    wait = WaitKind::kNested;
    nested = child;
    child.promise().parent = Handle::from_promise(*this);
    return {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

}  // namespace engine
