#pragma once
// A hash dictionary that enumerates its pairs in the order their keys were first added, and
// goes into a saved record as two parallel lists: {"keys": [...], "values": [...]}.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/fields.h"

namespace toolkit {

// A key's own hash() when it has one, std::hash otherwise.
template <class Key>
struct DictionaryHash {
    std::size_t operator()(const Key& key) const {
        if constexpr (requires { key.hash(); }) {
            return key.hash();
        } else {
            return std::hash<Key>{}(key);
        }
    }
};

template <class TKey, class TValue>
class SerializableDictionary {
public:
    struct Entry {
        TKey key;
        TValue value;
    };

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    bool contains(const TKey& key) const { return index_.count(key) != 0; }

    TValue* find(const TKey& key) {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }
    const TValue* find(const TKey& key) const {
        const auto it = index_.find(key);
        return it == index_.end() ? nullptr : &entries_[it->second].value;
    }

    // Adds a pair whose key is not there yet; a key already there is refused with
    // std::invalid_argument and changes nothing.
    void add(TKey key, TValue value) {
        if (contains(key))
            throw std::invalid_argument("An item with the same key has already been added");
        index_.emplace(key, entries_.size());
        entries_.push_back({std::move(key), std::move(value)});
    }

    // The value of `key`, added with a default value when missing.
    TValue& operator[](const TKey& key) {
        if (TValue* value = find(key)) return *value;
        add(key, TValue{});
        return entries_.back().value;
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }

    // The pairs, in the order their keys were first added.
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

    // Read, the pairs are replaced by those of the two lists, in list order; lists of different
    // lengths, or a key that comes twice, fail the read (and an edit leaves the pairs as they
    // were).
    void visitFields(engine::FieldVisitor& v) {
        std::vector<TKey> keys;
        std::vector<TValue> values;
        keys.reserve(entries_.size());
        values.reserve(entries_.size());
        for (const Entry& entry : entries_) {
            keys.push_back(entry.key);
            values.push_back(entry.value);
        }
        engine::visit(v, "keys", keys);
        engine::visit(v, "values", values);
        if (keys.size() != values.size()) {
            v.reject("", "there are " + std::to_string(keys.size()) + " keys and " +
                             std::to_string(values.size()) +
                             " values after deserialization. Make sure that both key and value "
                             "types are serializable.");
            return;
        }
        SerializableDictionary read;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (read.contains(keys[i])) {
                v.reject("keys[" + std::to_string(i) + "]",
                         "An item with the same key has already been added");
                return;
            }
            read.add(std::move(keys[i]), std::move(values[i]));
        }
        *this = std::move(read);
    }

private:
    std::vector<Entry> entries_;
    std::unordered_map<TKey, std::size_t, DictionaryHash<TKey>> index_;
};

}  // namespace toolkit
