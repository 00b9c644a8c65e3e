#pragma once
// Frame routines: C++20 coroutines started on a component and resumed by the scene.
//
//     engine::Routine Gunner::salvo() {
//         co_await engine::waitSeconds(warningDelay);
//         fire();
//         co_await engine::nextFrame();
//     }
//     startRoutine(salvo());
//
// A routine runs at once up to its first wait. It ends when its component's object is
// deactivated or destroyed, when stopped by its id, or when it returns. A wait of 0 seconds
// or less ends at the next frame. Game-time waits never end while the time scale is 0.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/slot_map.h"

namespace engine {

class RoutineScheduler;

enum class WaitKind { None, NextFrame, GameSeconds, UnscaledSeconds, EndOfFrame, Until, Child };

struct RoutineId {
    uint32_t index = 0;  // 0: no routine
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

struct Wait {
    WaitKind kind = WaitKind::None;
    float until = 0;  // for the two kinds of seconds
    int frame = 0;    // for NextFrame: the first frame it may resume in
    std::function<bool()> condition;
    RoutineId child;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Wait wait;
        RoutineScheduler* scheduler = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a recycling pool so that routines started in play allocate nothing.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it as a child of the awaiting one, on the same component.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter waitSeconds(float seconds);
WaitAwaiter waitUnscaledSeconds(float seconds);
WaitAwaiter endOfFrame();
WaitAwaiter waitUntil(std::function<bool()> condition);
WaitAwaiter waitWhile(std::function<bool()> condition);

struct Time;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Returns an empty id when it finished already.
    RoutineId start(Routine routine, engine::Handle owner);
    void stop(RoutineId id);
    void stopOwnedBy(engine::Handle owner);
    void stopAll();
    bool isRunning(RoutineId id) const;
    size_t activeCount() const { return slots_.size(); }

    // Resumes the routines whose waits ended: frames, seconds and conditions after the frame
    // updates, end-of-frame waits after rendering.
    void resumeAfterUpdate();
    void resumeAtEndOfFrame();

    const Time& time() const { return time_; }

private:
    struct Slot {
        Routine::Handle coroutine;
        engine::Handle owner;
        uint32_t startPass = 0;  // the resume pass it was started in, if any
        bool running = false;
        bool stopRequested = false;
    };

    void resumeSlot(uint32_t index);
    void finish(uint32_t index);
    bool ready(const Wait& wait, bool endOfFrame) const;
    void resumeWhere(bool endOfFrame);

    const Time& time_;
    SlotMap<Slot, RoutineId> slots_;
    uint32_t pass_ = 0;  // the resume pass running, or the last one
};

}  // namespace engine
