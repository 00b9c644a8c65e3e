#pragma once
// Reusable lists for work that may nest (a listener releasing another object while the
// first release is still telling its listeners). Each nesting depth keeps its own list, whose
// capacity stays for the next use, so steady play allocates nothing.
#include <cstddef>
#include <deque>
#include <vector>

namespace toolkit {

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

}  // namespace toolkit
