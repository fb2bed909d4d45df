#pragma once
// Scratch<T>: a working list borrowed for the length of a scope from a pool of lists that keep
// their room. Loops that call hooks need lists of their own (a hook may start the same loop
// again, one level deeper), so one member list cannot serve; a borrowed list can, and once each
// depth has been reached a list of the size it needs waits there, so steady play allocates
// nothing for them.
//
//   Scratch<GameObject*> tree;
//   CollectPostOrder(root, *tree);
//
// The pool belongs to the thread: a list goes back to the pool of the thread that borrowed it.
// Once the thread's pool is gone (at the thread's end, or the program's: an engine shut down
// from a static's destructor), a borrow gets a list of its own that goes with it.
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Scratch {
public:
    Scratch() {
        if (std::vector<std::vector<T>>* pool = Pool(); pool && !pool->empty()) {
            list_ = std::move(pool->back());
            pool->pop_back();
        }
    }
    ~Scratch() {
        if (std::vector<std::vector<T>>* pool = Pool()) {
            list_.clear();
            pool->push_back(std::move(list_));
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return list_; }
    const std::vector<T>& operator*() const { return list_; }
    std::vector<T>* operator->() { return &list_; }
    const std::vector<T>* operator->() const { return &list_; }

private:
    // Null once the thread's pool has been destroyed; the flag itself is never destroyed.
    static std::vector<std::vector<T>>* Pool() {
        thread_local bool gone = false;
        if (gone) return nullptr;
        struct Lists {
            std::vector<std::vector<T>> lists;
            ~Lists() { gone = true; }
        };
        thread_local Lists pool;
        return &pool.lists;
    }
    std::vector<T> list_;
};

}  // namespace engine
