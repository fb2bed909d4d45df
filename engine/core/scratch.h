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
#include <utility>
#include <vector>

namespace engine {

template <class T>
class Scratch {
public:
    Scratch() {
        std::vector<std::vector<T>>& pool = Pool();
        if (!pool.empty()) {
            list_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Scratch() {
        list_.clear();
        Pool().push_back(std::move(list_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return list_; }
    const std::vector<T>& operator*() const { return list_; }
    std::vector<T>* operator->() { return &list_; }
    const std::vector<T>* operator->() const { return &list_; }

private:
    static std::vector<std::vector<T>>& Pool() {
        thread_local std::vector<std::vector<T>> pool;
        return pool;
    }
    std::vector<T> list_;
};

}  // namespace engine
