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

#include "toolkit/core/data_json.h"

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

private:
    std::vector<Entry> entries_;
    std::unordered_map<TKey, std::size_t, DictionaryHash<TKey>> index_;
};

template <class TKey, class TValue>
void writeData(DataJson& json, const SerializableDictionary<TKey, TValue>& dictionary) {
    DataJson keys = DataJson::array();
    DataJson values = DataJson::array();
    for (const auto& entry : dictionary) {
        keys.push_back(data::writeValue(entry.key));
        values.push_back(data::writeValue(entry.value));
    }
    json["keys"] = std::move(keys);
    json["values"] = std::move(values);
}

// Replaces the pairs by those of the two lists, in list order. Lists of different lengths, or a
// key that comes twice, fail the read.
template <class TKey, class TValue>
void readData(const engine::Json& json, SerializableDictionary<TKey, TValue>& dictionary) {
    data::expectObject(json);
    std::vector<TKey> keys;
    std::vector<TValue> values;
    const auto readList = [&json](std::string_view name, auto& list) {
        const auto it = json.find(name);
        if (it == json.end()) return;
        if (!it->is_array()) throw DataError(std::string(name), "expected a list");
        list.resize(it->size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            try {
                data::readValue((*it)[i], list[i]);
            } catch (const DataError& e) {
                throw e.within("[" + std::to_string(i) + "]").within(name);
            }
        }
    };
    readList("keys", keys);
    readList("values", values);
    dictionary.clear();
    if (keys.size() != values.size())
        throw DataError({}, "there are " + std::to_string(keys.size()) + " keys and " +
                                std::to_string(values.size()) +
                                " values after deserialization. Make sure that both key and "
                                "value types are serializable.");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        try {
            dictionary.add(std::move(keys[i]), std::move(values[i]));
        } catch (const std::invalid_argument& e) {
            throw DataError("keys[" + std::to_string(i) + "]", e.what());
        }
    }
}

}  // namespace toolkit
