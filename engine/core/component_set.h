#pragma once
// Lists the scene keeps of the components of a kind, so that a frame reaches its renderers or
// bullets without walking the tree.
//
// A kind is a base type whose constructor calls `keepInSet<Kind>()`; every component of it
// then joins the scene's list of the kind as it becomes live (enabled, on an object active in
// the hierarchy) and leaves as it stops (disabled, its object or an ancestor deactivated or
// moved under an inactive parent, destroyed), in the order they became live. With
// `SetMembership::WhileAttached` a member stays from the moment it is added to an object until
// it is destroyed, live or not, in the order they were added. `scene.componentSet<Kind>()`
// walks the list.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

enum class SetMembership { WhileLive, WhileAttached };

// Process-wide numbering of the kinds, so that each scene finds a kind's list by index.
size_t newComponentSetIndex();
template <class Kind>
size_t componentSetIndex() {
    static const size_t index = newComponentSetIndex();
    return index;
}

// One kind's members; those that left during this frame leave a hole until its end.
struct SlotList {
    std::vector<Component*> items;
    bool holes = false;
};

// A walk over the members of a kind, in the order they joined. Members that leave during the
// walk are skipped; those that join during it are not reached.
template <class Kind>
class ComponentSet {
public:
    class Iterator {
    public:
        Iterator(const std::vector<Component*>* items, size_t index, size_t end)
            : items_(items), index_(index), end_(end) {
            skipHoles();
        }
        Kind* operator*() const { return static_cast<Kind*>((*items_)[index_]); }
        Iterator& operator++() {
            ++index_;
            skipHoles();
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        void skipHoles() {
            while (index_ < end_ && !(*items_)[index_]) ++index_;
        }
        const std::vector<Component*>* items_;
        size_t index_;
        size_t end_;
    };

    explicit ComponentSet(const SlotList* list)
        : list_(list), end_(list ? list->items.size() : 0) {}

    Iterator begin() const { return {list_ ? &list_->items : nullptr, 0, end_}; }
    Iterator end() const { return {list_ ? &list_->items : nullptr, end_, end_}; }

private:
    const SlotList* list_;
    size_t end_;
};

}  // namespace engine
