/*
 * Splits a loop into chunks and runs them on the calling thread and helper threads. RunChunks
 * fills the shared fields, then publishes next_, whose upper 32 bits number the loop and lower 32
 * count unclaimed chunks. RunSome claims a chunk by lowering that word by one and counts finished
 * ones in done_, which the caller waits on. The fields serve one loop at a time, so RunChunks must
 * not be called again before it returns.
 */
#include "engine/core/worker_pool.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {

// A step runs several loops back to back: a worker looks for the next one this long before it
// sleeps, so waking it does not cost a system call each time.
constexpr auto kKeepLooking = std::chrono::microseconds(200);

std::uint32_t GenerationOf(std::uint64_t word) {
    return static_cast<std::uint32_t>(word >> 32);
}

}  // namespace

WorkerPool::WorkerPool(int threads) {
    helpers_ = std::max(threads - 1, 0);
    // The caller counts as thread 0, so threads = 4 starts workers 1 to 3.
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this, i] { Work(i); });
}

void WorkerPool::UseHelpers(int helpers) {
    helpers_ = std::clamp(helpers, 0, static_cast<int>(workers_.size()));
}

double WorkerPool::TakeWaited() {
    const double waited = waited_;
    waited_ = 0.0;
    return waited;
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker about to sleep cannot miss the wake.
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkerPool::RunChunks(int count, int chunk, Call call, void* body) {
    if (count <= 0) return;
    chunk = std::max(chunk, 1);
    const int chunks = (count + chunk - 1) / chunk;
    if (helpers() == 0 || chunks == 1) {
        for (int begin = 0; begin < count; begin += chunk)
            call(body, begin, std::min(count, begin + chunk), 0);
        return;
    }
    call_ = call;
    body_ = body;
    count_ = count;
    chunk_ = chunk;
    chunks_ = chunks;
    done_.store(0, std::memory_order_relaxed);
    const std::uint32_t generation = GenerationOf(next_.load(std::memory_order_relaxed)) + 1;
    // The release store comes after the fields, so a worker that reads this generation sees them
    // all.
    next_.store(static_cast<std::uint64_t>(generation) << 32 | static_cast<std::uint32_t>(chunks),
                std::memory_order_release);
    {
        // Taken once, so a worker between its last look and its sleep still hears the call.
        std::lock_guard lock(mutex_);
    }
    wake_.notify_all();
    RunSome(generation, 0);
    if (done_.load(std::memory_order_acquire) == chunks) return;
    const auto start = std::chrono::steady_clock::now();
    while (done_.load(std::memory_order_acquire) < chunks) std::this_thread::yield();
    waited_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WorkerPool::RunSome(std::uint32_t generation, int thread) {
    std::uint64_t word = next_.load(std::memory_order_acquire);
    for (;;) {
        if (GenerationOf(word) != generation) return;
        const int left = static_cast<int>(word & 0xffffffffu);
        // Going on at zero would borrow from the upper half and change the generation.
        if (left == 0) return;
        if (!next_.compare_exchange_weak(word, word - 1, std::memory_order_acq_rel,
                                         std::memory_order_acquire)) {
            // The failed exchange has already put the current value in word.
            continue;
        }
        // The chunk is ours, so the loop cannot end (and its fields change) before it is done.
        const int begin = (chunks_ - left) * chunk_;
        // With 10 items in chunks of 4, left runs 3, 2, 1 and the ranges are 0-4, 4-8 and 8-10.
        call_(body_, begin, std::min(count_, begin + chunk_), thread);
        done_.fetch_add(1, std::memory_order_release);
        word = next_.load(std::memory_order_acquire);
    }
}

void WorkerPool::Work(int thread) {
    std::uint32_t seen = 0;
    const auto active = [&] { return thread <= helpers(); };
    for (;;) {
        std::uint32_t generation = GenerationOf(next_.load(std::memory_order_acquire));
        const auto until = std::chrono::steady_clock::now() + kKeepLooking;
        while (generation == seen && active() && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
            generation = GenerationOf(next_.load(std::memory_order_acquire));
        }
        // Workers above the helper limit come here without spinning and sleep until the limit
        // admits them and a new loop is out.
        if (generation == seen || !active()) {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] {
                return stop_ ||
                       (active() && GenerationOf(next_.load(std::memory_order_acquire)) != seen);
            });
            if (stop_) return;
            generation = GenerationOf(next_.load(std::memory_order_acquire));
        }
        seen = generation;
        RunSome(generation, thread);
    }
}

}  // namespace engine
