#include "engine/core/routine.h"

#include <algorithm>
#include <array>
#include <exception>
#include <new>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Recycled coroutine frames, by size class of 64 bytes up to 4 KiB.
constexpr size_t kFrameClass = 64;
constexpr size_t kFrameClasses = 64;
// Frames a dry class is refilled with: 8 KiB worth, and no fewer than 4.
constexpr size_t kRefillBytes = 8 * 1024;
constexpr size_t kMinFramesPerRefill = 4;
// The classes of common routines (up to 1 KiB) are all filled by the first routine of the
// program, so that a kind of routine first started in play finds frames ready.
constexpr size_t kPrefilledClasses = 1024 / kFrameClass;

struct FreeFrame {
    FreeFrame* next;
};

// Process-wide on purpose: an allocator's free lists, for the routines of every scene.
std::array<FreeFrame*, kFrameClasses>& freeFrames() {
    static std::array<FreeFrame*, kFrameClasses> lists{};
    return lists;
}

size_t frameClass(size_t size) {
    return (size + kFrameClass - 1) / kFrameClass;
}

void refill(size_t c) {
    FreeFrame*& head = freeFrames()[c];
    const size_t frameBytes = c * kFrameClass;
    const size_t count = std::max<size_t>(kMinFramesPerRefill, kRefillBytes / frameBytes);
    char* block = static_cast<char*>(::operator new(count* frameBytes));
    for (size_t i = 0; i < count; ++i) {
        FreeFrame* f = reinterpret_cast<FreeFrame*>(block + i * frameBytes);
        f->next = head;
        head = f;
    }
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
    const size_t c = frameClass(size);
    if (c >= kFrameClasses) return ::operator new(size);
    static const bool prefilled = [] {
        for (size_t k = 1; k <= kPrefilledClasses; ++k) refill(k);
        return true;
    }();
    (void)prefilled;
    FreeFrame*& head = freeFrames()[c];
    // A class runs dry when more routines of its size run at once than ever did: a block of
    // frames refills it, so that a few more of them later allocate nothing.
    if (!head) refill(c);
    FreeFrame* f = head;
    head = f->next;
    return f;
}

void Routine::promise_type::operator delete(void* p, size_t size) {
    const size_t c = frameClass(size);
    if (c >= kFrameClasses) {
        ::operator delete(p);
        return;
    }
    FreeFrame* f = static_cast<FreeFrame*>(p);
    f->next = freeFrames()[c];
    freeFrames()[c] = f;
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        log::error(std::string("A routine stopped on an exception: ") + e.what());
    } catch (...) {
        log::error("A routine stopped on an unknown exception");
    }
    wait = {};
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
    RoutineScheduler* scheduler = parent.promise().scheduler;
    Wait& wait = parent.promise().wait;
    wait = {};
    if (!scheduler) return;
    // The child runs at once under the parent's owner; the parent resumes when it ends.
    // The owner is looked up through the parent's slot, which the scheduler keeps current.
    wait.kind = WaitKind::Child;
    wait.child = scheduler->start(std::move(*this), engine::Handle{});
}

void WaitAwaiter::await_suspend(Routine::Handle h) {
    Wait& target = h.promise().wait;
    target = std::move(wait);
    RoutineScheduler* scheduler = h.promise().scheduler;
    if (!scheduler) return;
    const Time& t = scheduler->time();
    switch (target.kind) {
        case WaitKind::GameSeconds:
        case WaitKind::UnscaledSeconds:
            if (target.until <= 0) {
                target.kind = WaitKind::NextFrame;
                target.frame = t.frameCount + 1;
            } else {
                target.until += target.kind == WaitKind::GameSeconds ? t.time : t.unscaledTime;
            }
            break;
        case WaitKind::NextFrame:
            target.frame = t.frameCount + 1;
            break;
        default:
            break;
    }
}

namespace {
WaitAwaiter awaiter(WaitKind kind, float seconds = 0) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.wait.until = seconds;
    return a;
}
}  // namespace

WaitAwaiter nextFrame() {
    return awaiter(WaitKind::NextFrame);
}
WaitAwaiter waitSeconds(float seconds) {
    return awaiter(WaitKind::GameSeconds, seconds);
}
WaitAwaiter waitUnscaledSeconds(float seconds) {
    return awaiter(WaitKind::UnscaledSeconds, seconds);
}
WaitAwaiter endOfFrame() {
    return awaiter(WaitKind::EndOfFrame);
}
WaitAwaiter waitUntil(std::function<bool()> condition) {
    WaitAwaiter a = awaiter(WaitKind::Until);
    a.wait.condition = std::move(condition);
    return a;
}
WaitAwaiter waitWhile(std::function<bool()> condition) {
    return waitUntil([c = std::move(condition)] { return !c(); });
}

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {
    slots_.reserve(256);
}

RoutineScheduler::~RoutineScheduler() {
    stopAll();
}

namespace {
// The slot being resumed, so a child routine started from it inherits its owner.
engine::Handle currentOwner;
}  // namespace

RoutineId RoutineScheduler::start(Routine routine, engine::Handle owner) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner) owner = currentOwner;
    h.promise().scheduler = this;
    const RoutineId id = slots_.insert(Slot{h, owner, pass_});
    resumeSlot(id.index);
    return isRunning(id) ? id : RoutineId{};
}

void RoutineScheduler::resumeSlot(uint32_t index) {
    Routine::Handle h = slots_[index].coroutine;
    const engine::Handle outerOwner = currentOwner;
    currentOwner = slots_[index].owner;
    slots_[index].running = true;
    h.promise().wait = {};
    h.resume();
    currentOwner = outerOwner;
    // Slots may have moved while the routine ran.
    Slot& s = slots_[index];
    s.running = false;
    if (s.stopRequested || h.done() || h.promise().wait.kind == WaitKind::None) finish(index);
}

void RoutineScheduler::finish(uint32_t index) {
    if (!slots_.live(index)) return;
    Routine::Handle h = slots_[index].coroutine;
    slots_.erase(index);
    if (h) h.destroy();
}

void RoutineScheduler::stop(RoutineId id) {
    if (!isRunning(id)) return;
    Slot& s = slots_[id.index];
    if (s.running) {
        s.stopRequested = true;  // destroyed once it suspends
    } else {
        finish(id.index);
    }
}

void RoutineScheduler::stopOwnedBy(engine::Handle owner) {
    if (slots_.empty()) return;
    slots_.forEach([&](uint32_t i, const Slot& s) {
        if (s.owner == owner) stop(slots_.idOf(i));
    });
}

void RoutineScheduler::stopAll() {
    slots_.forEach([&](uint32_t i, const Slot&) { stop(slots_.idOf(i)); });
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    const Slot* s = slots_.find(id);
    return s && !s->stopRequested;
}

bool RoutineScheduler::ready(const Wait& wait, bool endOfFrame) const {
    if (endOfFrame) return wait.kind == WaitKind::EndOfFrame;
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return time_.frameCount >= wait.frame;
        case WaitKind::GameSeconds:
            return time_.time >= wait.until;
        case WaitKind::UnscaledSeconds:
            return time_.unscaledTime >= wait.until;
        case WaitKind::Until:
            return !wait.condition || wait.condition();
        case WaitKind::Child:
            return !isRunning(wait.child);
        default:
            return false;
    }
}

void RoutineScheduler::resumeWhere(bool endOfFrame) {
    if (slots_.empty()) return;
    // Routines started during this pass wait for the next one, in new slots or reused ones.
    const uint32_t pass = ++pass_;
    slots_.forEach([&](uint32_t i, const Slot& s) {
        if (s.running || s.stopRequested || s.startPass == pass) return;
        if (ready(s.coroutine.promise().wait, endOfFrame)) resumeSlot(i);
    });
}

void RoutineScheduler::resumeAfterUpdate() {
    resumeWhere(false);
}
void RoutineScheduler::resumeAtEndOfFrame() {
    resumeWhere(true);
}

}  // namespace engine
