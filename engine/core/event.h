#pragma once
// Notifications between components.
//  - Event: an engine event. Listeners are called in the order added and never detached; some
//    are named in scene data (a target component and one of its invokable methods).
//  - Callback: a multicast callback with add and remove, run synchronously in the order added.
// Listeners added or removed while a notification runs take effect from the next one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/ref.h"

namespace engine {

class Component;

// A listener named in data: calls target->invoke(method).
struct PersistentCall {
    Ref<Component> target;
    std::string method;

    void visitFields(FieldVisitor& v);
};
bool invokePersistent(const PersistentCall& call);

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void addPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }

    void invoke(Args... args) const {
        const size_t persistentCount = persistent_.size();
        for (size_t i = 0; i < persistentCount; ++i) invokePersistent(persistent_[i]);
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) listeners_[i](args...);
    }

    size_t listenerCount() const { return listeners_.size() + persistent_.size(); }
    std::vector<PersistentCall>& persistentCalls() { return persistent_; }

private:
    std::vector<Listener> listeners_;
    std::vector<PersistentCall> persistent_;
};

// In data an event is its list of wired calls: [{"target": "@button", "method": "Go"}].
template <class... Args>
void visitValue(FieldVisitor& v, std::string_view name, Event<Args...>& event) {
    visit(v, name, event.persistentCalls());
}

using CallbackId = uint32_t;

template <class... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    CallbackId add(Fn fn) {
        entries_.push_back({nextId_, std::move(fn)});
        return nextId_++;
    }
    bool remove(CallbackId id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // Runs over a snapshot of ids so a listener that removes itself or others is safe.
    void invoke(Args... args) {
        const CallbackId lastId = nextId_;
        for (size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].id >= lastId) continue;
            const CallbackId id = entries_[i].id;
            entries_[i].fn(args...);
            if (i < entries_.size() && entries_[i].id != id) {
                // The list changed under us: find where we are again.
                size_t j = 0;
                while (j < entries_.size() && entries_[j].id <= id) ++j;
                i = j - 1;
            }
        }
    }
    void operator()(Args... args) { invoke(args...); }

private:
    struct Entry {
        CallbackId id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    CallbackId nextId_ = 1;
};

}  // namespace engine
