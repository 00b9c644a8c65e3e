#pragma once
// Counts of countable things by kind, with the reward and cost operations of a small economy.
// Counts are 64-bit; a sum past the largest or the smallest count stops there (a saved level or
// a bank of coins must never wrap around to the other end).
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "toolkit/core/serializable_dictionary.h"

namespace toolkit {

// So many of one kind: a reward to add or a cost to pay.
template <class TUType>
struct TransactionUnit {
    TUType type{};
    std::int64_t count = 0;

    TransactionUnit() = default;
    TransactionUnit(TUType typeValue, std::int64_t countValue)
        : type(std::move(typeValue)), count(countValue) {}
};

template <class T>
struct TransactionUnitList {
    std::vector<T> content;
};

template <class TUType>
class Inventory : public SerializableDictionary<TUType, std::int64_t> {
public:
    // 0 for a kind never stored, which is not added.
    std::int64_t GetCount(const TUType& type) const {
        const std::int64_t* count = this->find(type);
        return count ? *count : 0;
    }

    // Adds `count` (which may be negative) to the kind's count, adding the kind when missing.
    void AddReward(const TUType& tuType, std::int64_t count) {
        if (std::int64_t* stored = this->find(tuType)) {
            *stored = saturatingAdd(*stored, count);
        } else {
            this->add(tuType, count);
        }
    }
    void AddReward(const TransactionUnit<TUType>& tu) { AddReward(tu.type, tu.count); }
    template <class T>
    void AddRewards(const TransactionUnitList<T>& rewards) {
        for (const T& tu : rewards.content) AddReward(tu);
    }

    void SetCount(const TUType& type, std::int64_t count) { (*this)[type] = count; }

    // A cost of 0 is always met, even for a kind never stored.
    bool HasCost(const TransactionUnit<TUType>& tu) const {
        if (tu.count == 0) return true;
        const std::int64_t* stored = this->find(tu.type);
        return stored && *stored >= tu.count;
    }

    // Pays the cost when it is met (true); otherwise changes nothing (false).
    bool PayCost(const TransactionUnit<TUType>& tu) {
        if (tu.count == 0) return true;
        if (!HasCost(tu)) return false;
        std::int64_t& stored = *this->find(tu.type);
        stored = saturatingSubtract(stored, tu.count);
        return true;
    }

private:
    static constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

    static std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
        std::int64_t sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? kMax : kMin;
    }
    static std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b) {
        std::int64_t difference = 0;
        if (!__builtin_sub_overflow(a, b, &difference)) return difference;
        return b < 0 ? kMax : kMin;
    }
};

}  // namespace toolkit
