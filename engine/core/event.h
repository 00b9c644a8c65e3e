#pragma once
// Notifications between components.
//  - Event: an engine event. Listeners are called in the order added and never detached; some
//    are named in scene data (a target component and one of its invokable methods).
//  - Callback: a multicast callback with add and remove, run synchronously in the order added.
// A listener added while a notification runs is first called by the next one; one removed is
// not called again, not even by the running one. Listeners stay where they are until the
// outermost notification ends, so a listener may add, remove or clear listeners and still use
// its own captures afterwards.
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

    CallbackId add(Fn fn) {
        const CallbackId id = nextId_++;
        (running_ ? added_ : entries_).push_back({id, std::move(fn)});
        ++live_;
        return id;
    }
    bool remove(CallbackId id) {
        if (id == kGone) return false;
        for (auto it = added_.begin(); it != added_.end(); ++it) {
            if (it->id != id) continue;
            added_.erase(it);  // never ran: nothing refers to it
            --live_;
            return true;
        }
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id != id) continue;
            if (running_) {
                it->id = kGone;  // it may be the one running: it goes when the invoke ends
                gaps_ = true;
            } else {
                entries_.erase(it);
            }
            --live_;
            return true;
        }
        return false;
    }
    void clear() {
        added_.clear();
        if (running_) {
            for (Entry& e : entries_) e.id = kGone;
            gaps_ = !entries_.empty();
        } else {
            entries_.clear();
        }
        live_ = 0;
    }
    bool empty() const { return live_ == 0; }
    size_t size() const { return live_; }

    void invoke(Args... args) {
        Running running(*this);
        // Nothing moves or leaves the list until the outermost invoke ends.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i)
            if (entries_[i].id != kGone) entries_[i].fn(args...);
    }
    void operator()(Args... args) { invoke(args...); }

private:
    static constexpr CallbackId kGone = 0;

    struct Entry {
        CallbackId id;
        Fn fn;
    };
    // Settles the removals and additions made while listeners ran, once the last one returns.
    struct Running {
        explicit Running(Callback& c) : callback(c) { ++callback.running_; }
        ~Running() {
            if (--callback.running_ > 0) return;
            if (callback.gaps_) {
                std::erase_if(callback.entries_, [](const Entry& e) { return e.id == kGone; });
                callback.gaps_ = false;
            }
            for (Entry& e : callback.added_) callback.entries_.push_back(std::move(e));
            callback.added_.clear();
        }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
        Callback& callback;
    };

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // added while listeners ran: they join when the invoke ends
    CallbackId nextId_ = 1;
    size_t live_ = 0;
    int running_ = 0;
    bool gaps_ = false;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { listeners_.add(std::move(listener)); }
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

    size_t listenerCount() const {
        return listeners_.size() + persistent_.size() + parkedPersistent_.size();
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
