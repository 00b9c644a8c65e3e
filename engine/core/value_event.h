#pragma once
// An event that passes a value (a toggle's bool, a slider's float, a field's text) to its
// listeners and to the calls wired in data. A wired call reaches a component that takes
// arguments (`TakesArguments`) with the value; a target without such a method gets the
// argument-less call of the same name, as an `Event` would make it.
//
//   "onValueChanged": [{"target": "@Settings", "method": "SetSound"}]
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"

namespace engine {

using CallArgument = std::variant<std::monostate, bool, int, float, std::string_view>;

// Implemented by components with methods that data can call with a value.
class TakesArguments {
public:
    virtual ~TakesArguments() = default;
    // False for an unknown method or an argument it cannot take.
    virtual bool invokeWith(std::string_view method, const CallArgument& argument) = 0;
};

// Calls `call` with the argument (or without, see above); false, with a warning, when its
// target has no such method. A target that is gone is skipped.
bool invokeWithArgument(const PersistentCall& call, const CallArgument& argument);

template <class Arg>
class ValueEvent {
public:
    // The listeners are those of an Event<Arg>, added the same way.
    template <class... Listener>
    void addListener(Listener&&... listener) {
        listeners_.addListener(std::forward<Listener>(listener)...);
    }
    void addPersistent(PersistentCall call) { persistent_.push_back(std::move(call)); }

    void invoke(Arg value) {
        // Calls wired while these run are first called by the next invoke.
        const size_t count = persistent_.size();
        for (size_t i = 0; i < count; ++i) invokeWithArgument(persistent_[i], CallArgument(value));
        listeners_.invoke(value);
    }
    void operator()(Arg value) { invoke(value); }
    std::vector<PersistentCall>& persistentCalls() { return persistent_; }

private:
    Event<Arg> listeners_;
    std::vector<PersistentCall> persistent_;
};

// In data it is its list of wired calls, like an Event.
template <class Arg>
void visitValue(FieldVisitor& v, std::string_view name, ValueEvent<Arg>& event) {
    visit(v, name, event.persistentCalls());
}

}  // namespace engine
