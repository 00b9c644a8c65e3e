#pragma once
// Reusable lists for work that may nest (an activation cascade whose callbacks start another,
// a listener releasing another object while the first release still tells its listeners). Each
// nesting depth keeps its own list, whose capacity stays for the next use, so steady play
// allocates nothing.
//
//     ScratchStack<Handle>::Lease changed(stack);  // an empty list until the lease ends
//     changed.list().push_back(h);
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : stack_(stack), list_(stack.acquire()) {}
        ~Lease() { stack_.depth_--; }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& list() { return list_; }

    private:
        ScratchStack& stack_;
        std::vector<T>& list_;
    };

    // Room for `depths` nested leases of `capacity` items each, made before play.
    void reserve(size_t depths, size_t capacity) {
        while (lists_.size() < depths) lists_.emplace_back();
        for (std::vector<T>& list : lists_) list.reserve(capacity);
    }

private:
    std::vector<T>& acquire() {
        if (depth_ == lists_.size()) lists_.emplace_back();
        std::vector<T>& list = lists_[depth_++];
        list.clear();
        return list;
    }

    std::deque<std::vector<T>> lists_;  // a deque keeps outer lists in place as it grows
    size_t depth_ = 0;
};

}  // namespace engine
