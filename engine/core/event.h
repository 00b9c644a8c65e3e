#pragma once
// Notifications between components.
//  - Callback: a multicast callback run synchronously in the order added. Every listener is
//    tied to an owner, a game object or a component (`add(owner, fn)`, usually `add(*this,
//    ...)`): it is never called once its owner died, and the list forgets it by itself (when an
//    invoke ends, and now and then when one is added), so a listener that goes with its owner
//    needs no removing. `remove` takes one out earlier by the id `add` gave.
//  - Event: an engine event. Its listeners are tied to owners like a callback's
//    (`addListener(owner, fn)`); some are named in scene data (a target component and one of its
//    invokable methods) and skipped while their target is gone.
// A listener added while a notification runs is first called by the next one; one removed, or
// whose owner died, is not called again, not even by the running one. Listeners stay where they
// are until the outermost notification ends, so a listener may add, remove or clear listeners
// and still use its own captures afterwards. Invoking takes nothing from the heap.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class FieldVisitor;

// A listener named in data: calls target->invoke(method).
struct PersistentCall {
    Ref<Component> target;
    std::string method;

    void visitFields(FieldVisitor& v);
};
bool invokePersistent(const PersistentCall& call);

using CallbackId = uint32_t;

template <class... Args>
class Callback {
public:
    using Fn = std::function<void(Args...)>;

    CallbackId add(const EngineObject& owner, Fn fn) {
        const CallbackId id = nextId_++;
        if (nextId_ == kGone) nextId_ = 1;
        std::vector<Entry>& list = running_ ? added_ : entries_;
        // The listeners of dead owners go whenever the list has doubled since it was last
        // tidied: owners that keep coming and going leave a bounded list behind.
        if (list.size() >= pruneAt_) {
            dropDead(list);
            pruneAt_ = std::max(kPruneAtLeast, 2 * list.size());
        }
        list.push_back({id, owner.handle(), std::move(fn)});
        return id;
    }
    // True when it took out a listener that would still have been called.
    bool remove(CallbackId id) {
        if (id == kGone) return false;
        for (auto it = added_.begin(); it != added_.end(); ++it) {
            if (it->id != id) continue;
            const bool live = isLive(*it);
            added_.erase(it);  // never ran: nothing refers to it
            return live;
        }
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id != id) continue;
            const bool live = isLive(*it);
            if (running_) {
                it->id = kGone;  // it may be the one running: it goes when the invoke ends
            } else {
                entries_.erase(it);
            }
            return live;
        }
        return false;
    }
    void clear() {
        added_.clear();
        if (running_) {
            for (Entry& e : entries_) e.id = kGone;
        } else {
            entries_.clear();
        }
    }
    bool empty() const { return size() == 0; }
    // The listeners that would be called: removed ones and those of dead owners do not count.
    size_t size() const {
        const auto live = [](const Entry& e) { return isLive(e); };
        return size_t(std::count_if(entries_.begin(), entries_.end(), live) +
                      std::count_if(added_.begin(), added_.end(), live));
    }

    void invoke(Args... args) {
        Running running(*this);
        // Nothing moves or leaves the list until the outermost invoke ends.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (isLive(entries_[i])) entries_[i].fn(args...);
    }
    void operator()(Args... args) { invoke(args...); }

private:
    static constexpr CallbackId kGone = 0;
    static constexpr size_t kPruneAtLeast = 16;

    struct Entry {
        CallbackId id;
        Handle owner;
        Fn fn;
    };
    static bool isLive(const Entry& e) {
        return e.id != kGone && handles::resolve(e.owner) != nullptr;
    }
    static void dropDead(std::vector<Entry>& list) {
        std::erase_if(list, [](const Entry& e) { return !isLive(e); });
    }
    // Settles the removals, deaths and additions of the invoke, once the last listener returns.
    struct Running {
        explicit Running(Callback& c) : callback(c) { ++callback.running_; }
        ~Running() {
            if (--callback.running_ > 0) return;
            dropDead(callback.entries_);
            for (Entry& e : callback.added_)
                if (isLive(e)) callback.entries_.push_back(std::move(e));
            callback.added_.clear();
            callback.pruneAt_ = std::max(kPruneAtLeast, 2 * callback.entries_.size());
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        Callback& callback;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // added while listeners ran: they join when the invoke ends
    CallbackId nextId_ = 1;
    size_t pruneAt_ = kPruneAtLeast;
    int running_ = 0;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(const EngineObject& owner, Listener listener) {
        listeners_.add(owner, std::move(listener));
    }
    void addPersistent(PersistentCall call) {
        (running_ ? parkedPersistent_ : persistent_).push_back(std::move(call));
    }

    void invoke(Args... args) {
        {
            Running running(*this);
            for (size_t i = 0; i < persistent_.size(); ++i) invokePersistent(persistent_[i]);
        }
        listeners_.invoke(args...);
    }

    // The listeners and the persistent calls whose owner or target lives.
    size_t listenerCount() const {
        const auto live = [](const PersistentCall& call) { return bool(call.target); };
        return listeners_.size() +
               size_t(std::count_if(persistent_.begin(), persistent_.end(), live) +
                      std::count_if(parkedPersistent_.begin(), parkedPersistent_.end(), live));
    }
    std::vector<PersistentCall>& persistentCalls() { return persistent_; }

private:
    // Persistent calls added by a running one wait until the outermost invoke has called them.
    struct Running {
        explicit Running(Event& e) : event(e) { ++event.running_; }
        ~Running() {
            if (--event.running_ > 0) return;
            for (PersistentCall& call : event.parkedPersistent_)
                event.persistent_.push_back(std::move(call));
            event.parkedPersistent_.clear();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        Event& event;
    };

    Callback<Args...> listeners_;
    std::vector<PersistentCall> persistent_;
    std::vector<PersistentCall> parkedPersistent_;
    int running_ = 0;
};

// In data an event is its list of wired calls: [{"target": "@button", "method": "Go"}].
template <class... Args>
void visitValue(FieldVisitor& v, std::string_view name, Event<Args...>& event) {
    visit(v, name, event.persistentCalls());
}

}  // namespace engine
