#pragma once
// Values in slots of one array, reused through a free list. Each slot has a generation that
// grows when it is freed, so an id kept after its value went finds nothing, even once the slot
// holds another value. Slot 0 is never used: an id of index 0 is the null id.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct SlotId {
    uint32_t index = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(SlotId, SlotId) = default;
};

// `Id` is any struct of an index and a generation, so that each table hands out its own type.
template <class T, class Id = SlotId>
class SlotMap {
public:
    SlotMap() : slots_(1) {}

    void reserve(size_t count) {
        slots_.reserve(count + 1);
        free_.reserve(count);
    }

    // The most recently freed slot, or a new one at the end.
    Id insert(T value) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.value = std::move(value);
        s.live = true;
        ++live_;
        return Id{index, s.generation};
    }

    // Frees a live slot: its value is reset at once and its ids stop finding it.
    void erase(uint32_t index) {
        Slot& s = slots_[index];
        s.value = T{};
        s.live = false;
        ++s.generation;
        free_.push_back(index);
        --live_;
    }
    bool erase(Id id) {
        if (!contains(id)) return false;
        erase(id.index);
        return true;
    }

    bool contains(Id id) const {
        return id.index < slots_.size() && slots_[id.index].live &&
               slots_[id.index].generation == id.generation;
    }
    T* find(Id id) { return contains(id) ? &slots_[id.index].value : nullptr; }
    const T* find(Id id) const { return contains(id) ? &slots_[id.index].value : nullptr; }

    // By index, for tables that keep indices of their own slots.
    bool live(size_t index) const { return index < slots_.size() && slots_[index].live; }
    T& operator[](size_t index) { return slots_[index].value; }
    const T& operator[](size_t index) const { return slots_[index].value; }
    Id idOf(uint32_t index) const { return Id{index, slots_[index].generation}; }

    // Calls f(index, value) for each live slot in index order. f may insert and erase: a slot
    // filled after the one it is at is visited too, one before it is not. A value must not be
    // used after an insert, which may move the array.
    template <class F>
    void forEach(F&& f) {
        for (uint32_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].live) f(i, slots_[i].value);
    }
    template <class F>
    void forEach(F&& f) const {
        for (uint32_t i = 1; i < slots_.size(); ++i)
            if (slots_[i].live) f(i, slots_[i].value);
    }

    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

private:
    struct Slot {
        T value{};
        uint32_t generation = 1;
        bool live = false;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

}  // namespace engine
