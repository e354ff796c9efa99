#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

/// A small map that enumerates in insertion order, so that runs repeat. Look-ups are linear and need only `==`.
template <class Key, class Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> initial) : entries(initial) {}

    /// Null when the key is absent. Adding or removing entries invalidates the pointer.
    Value* Find(const auto& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const auto& key) const {
        for (const Entry& entry : entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    bool Contains(const auto& key) const { return Find(key) != nullptr; }

    /// Throws when the key is absent.
    Value& At(const auto& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }
    const Value& At(const auto& key) const {
        if (const Value* value = Find(key)) return *value;
        throw Error("The key is not in the map");
    }

    /// Throws when the key is already present.
    void Add(Key key, Value value) {
        if (Contains(key)) throw Error("The key is already in the map");
        entries.emplace_back(std::move(key), std::move(value));
    }

    Value& operator[](const Key& key) {
        if (Value* value = Find(key)) return *value;
        return entries.emplace_back(key, Value{}).second;
    }

    bool Remove(const auto& key) {
        const auto found = std::ranges::find_if(entries, [&](const Entry& entry) { return entry.first == key; });
        if (found == entries.end()) return false;
        entries.erase(found);
        return true;
    }

    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }
    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<Entry> entries;
};

/// Whether a container holds the value.
bool Contains(const auto& container, const auto& value) {
    return std::find(std::begin(container), std::end(container), value) != std::end(container);
}

/// Removes the first occurrence of the value from a vector and tells whether there was one.
bool RemoveFirst(auto& list, const auto& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace engine
