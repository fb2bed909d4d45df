#pragma once
// A fixed set of threads that share out the chunks of one loop at a time with the caller.
// Which thread runs which chunk is left to timing: a loop body must make each item's result
// depend only on what no other item of the same loop writes, and then the result does not
// depend on the number of threads either.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace engine {

class WorkerPool {
public:
    // `threads` in all, the caller's included; 1 (or less) runs every loop on the caller.
    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int threads() const { return static_cast<int>(workers_.size()) + 1; }
    // How many of the workers take part in the loops from now on, up to threads() - 1.
    void UseHelpers(int helpers);
    int helpers() const { return helpers_.load(std::memory_order_relaxed); }
    // Seconds the caller spent waiting for other threads to finish their chunks since the last
    // call: long waits mean a worker lost its core halfway through a chunk.
    double TakeWaited();

    // Calls body(begin, end, thread) over [0, count) in chunks of `chunk` items, `thread` in
    // [0, threads()) being the one that runs it (the caller is 0, so per-thread scratch can be
    // indexed by it). Returns when every chunk is done. Not to be called from a body.
    template <class Body>
    void Run(int count, int chunk, Body&& body) {
        using B = std::remove_reference_t<Body>;
        RunChunks(
            count, chunk,
            [](void* b, int begin, int end, int thread) {
                (*static_cast<B*>(b))(begin, end, thread);
            },
            const_cast<void*>(static_cast<const void*>(&body)));
    }

private:
    using Call = void (*)(void*, int, int, int);
    void RunChunks(int count, int chunk, Call call, void* body);
    // Runs chunks of loop `generation` until none is left; false once that loop has ended.
    void RunSome(std::uint32_t generation, int thread);
    void Work(int thread);

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::atomic<int> helpers_{0};
    double waited_ = 0.0;
    // The loop being run. Its generation (high half) and the chunks not yet taken (low half)
    // are one word, so a thread late for a loop that already ended can never take a chunk of
    // the next one, nor read the next one's fields before it has a chunk of it.
    std::atomic<std::uint64_t> next_{0};
    std::atomic<int> done_{0};
    Call call_ = nullptr;
    void* body_ = nullptr;
    int count_ = 0;
    int chunk_ = 1;
    int chunks_ = 0;
};

}  // namespace engine
