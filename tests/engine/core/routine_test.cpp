/*
 * Coroutines write to a log on their component while the tests step the scene at a fixed 60 frames
 * per second and compare what was written. A routine runs inside startRoutine up to its first
 * wait, and later scene frames resume it. Many entries carry the frame number, so a test can tell
 * exactly when a wait ended. Waits by time, frame, condition, child routine and end of frame are
 * covered, as are the ways a routine is stopped.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Runner : engine::Component {
    std::vector<std::string> log;
};

// The coroutine keeps a reference to r but its own copy of seconds, so the Runner has to outlive
// the routine. "begin" shows what ran before the wait, and the frame number shows when it ended.
engine::Routine waitsSeconds(Runner& r, float seconds) {
    r.log.push_back("begin");
    co_await engine::waitSeconds(seconds);
    r.log.push_back("after " + std::to_string(r.time().frameCount));
}

engine::Routine waitsUnscaled(Runner& r, float seconds) {
    co_await engine::waitUnscaledSeconds(seconds);
    r.log.push_back("unscaled " + std::to_string(r.time().frameCount));
}

// Has no end of its own, so it leaves the active count only when it is stopped or its object goes
// away.
engine::Routine everyFrame(Runner& r) {
    for (;;) {
        co_await engine::nextFrame();
        r.log.push_back("tick " + std::to_string(r.time().frameCount));
    }
}

class RoutineTest : public ::testing::Test {
protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(kFrame);
    }
    engine::Scene scene;
    // Must stay declared after scene: members are initialized in declaration order, and this one
    // creates its object in the scene.
    Runner& runner = scene.createObject("runner").addComponent<Runner>();
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenResumesWhenTheSecondsHavePassed) {
    frames(1);  // frame 1
    runner.startRoutine(waitsSeconds(runner, 0.1f));
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin"}));
    frames(5);  // frames 2..6: 5/60 s < 0.1 s
    EXPECT_EQ(runner.log.size(), 1u);
    frames(1);  // frame 7: 6/60 s = 0.1 s
    EXPECT_EQ(runner.log.back(), "after 7");
}

TEST_F(RoutineTest, ZeroOrNegativeWaitEndsAtTheNextFrame) {
    for (float seconds : {0.0f, -1.0f}) {
        // Both rounds share one runner, so the old entries are cleared to keep the size check at
        // "begin" plus one "after" line.
        runner.log.clear();
        runner.startRoutine(waitsSeconds(runner, seconds));
        const int started = scene.time().frameCount;
        frames(1);
        ASSERT_EQ(runner.log.size(), 2u) << seconds;
        EXPECT_EQ(runner.log.back(), "after " + std::to_string(started + 1)) << seconds;
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotUnscaledOnes) {
    scene.time().timeScale = 0;
    runner.startRoutine(waitsSeconds(runner, 0.05f));
    runner.startRoutine(waitsUnscaled(runner, 0.05f));
    frames(10);
    // 0.05 s is three frames of 1/60 s, so the unscaled wait ends in frame 3 while the scaled one
    // has not advanced in ten frames. With the scale back at 1 it needs three more, hence frame
    // 13.
    EXPECT_EQ(runner.log, (std::vector<std::string>{"begin", "unscaled 3"}));
    scene.time().timeScale = 1;
    frames(3);
    EXPECT_EQ(runner.log.back(), "after 13");
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedOrDestroyed) {
    runner.startRoutine(everyFrame(runner));
    frames(2);
    EXPECT_EQ(runner.log.size(), 2u);
    runner.gameObject().setActive(false);
    // Switching the object back on before the next frame does not revive the routine: the log
    // stays at two entries.
    runner.gameObject().setActive(true);
    frames(2);
    EXPECT_EQ(runner.log.size(), 2u);
    EXPECT_EQ(scene.routines().activeCount(), 0u);

    runner.startRoutine(everyFrame(runner));
    EXPECT_EQ(scene.routines().activeCount(), 1u);
    scene.destroy(runner.gameObject());
    frames(1);
    EXPECT_EQ(scene.routines().activeCount(), 0u);
}

// Unlike deactivating the object, switching off just the component leaves its routines alone.
TEST_F(RoutineTest, DisablingTheComponentAloneKeepsItRunning) {
    runner.startRoutine(everyFrame(runner));
    runner.setEnabled(false);
    frames(2);
    EXPECT_EQ(runner.log.size(), 2u);
}

TEST_F(RoutineTest, StopByIdAndStartOnAnInactiveObjectIsRefused) {
    engine::RoutineId id = runner.startRoutine(everyFrame(runner));
    frames(1);
    runner.stopRoutine(id);
    frames(2);
    EXPECT_EQ(runner.log.size(), 1u);
    EXPECT_FALSE(scene.routines().isRunning(id));

    runner.gameObject().setActive(false);
    // A refused start returns an id that tests as false.
    EXPECT_FALSE(runner.startRoutine(everyFrame(runner)));
}

engine::Routine child(Runner& r) {
    co_await engine::nextFrame();
    r.log.push_back("child done");
}

engine::Routine parent(Runner& r) {
    co_await child(r);
    r.log.push_back("parent done");
    // The log holds two entries here, so the condition fails until the test resizes it to six. The
    // lambda refers to r, not to a copy, and therefore sees that change.
    co_await engine::waitUntil([&r] { return r.log.size() > 5; });
    r.log.push_back("condition met");
}

TEST_F(RoutineTest, AwaitsChildRoutinesAndConditions) {
    runner.startRoutine(parent(runner));
    frames(3);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"child done", "parent done"}));
    runner.log.resize(6);
    frames(1);
    EXPECT_EQ(runner.log.back(), "condition met");
    EXPECT_EQ(scene.routines().activeCount(), 0u);
}

// Takes a pointer because the id exists only once startRoutine has returned. The first wait is
// essential: without it the body would read *self before the caller had assigned it.
engine::Routine stopsItself(Runner& r, engine::RoutineId* self) {
    co_await engine::nextFrame();
    r.stopRoutine(*self);
    r.log.push_back("still runs to its next wait");
    co_await engine::nextFrame();
    r.log.push_back("never");
}

TEST_F(RoutineTest, StoppingItselfWhileRunningIsSafe) {
    engine::RoutineId id;
    id = runner.startRoutine(stopsItself(runner, &id));
    frames(3);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"still runs to its next wait"}));
}

engine::Routine readyAtOnce(Runner& r) {
    co_await engine::waitUntil([] { return true; });
    r.log.push_back("ready " + std::to_string(r.time().frameCount));
}

engine::Routine startsAnotherNextFrame(Runner& r) {
    co_await engine::nextFrame();
    r.startRoutine(readyAtOnce(r));
}

// A routine started while the scheduler resumes others waits for the next pass, even in a slot
// freed earlier that the pass has yet to reach.
TEST_F(RoutineTest, RoutineStartedDuringAResumePassWaitsForTheNextOneInAFreedSlot) {
    runner.startRoutine(startsAnotherNextFrame(runner));
    // Leaves freed slots behind the first routine. everyFrame logs nothing before its first wait,
    // so the log is still empty afterwards.
    for (int i = 0; i < 3; ++i) runner.stopRoutine(runner.startRoutine(everyFrame(runner)));
    frames(1);
    // The streamed message is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(runner.log.empty()) << runner.log.front();
    frames(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"ready 2"}));
}

engine::Routine atEndOfFrame(Runner& r) {
    co_await engine::endOfFrame();
    r.log.push_back("end of frame");
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdatesOfTheSameFrame) {
    struct Late : engine::Component {
        Runner* r = nullptr;
        void lateUpdate() override { r->log.push_back("late"); }
    };
    runner.gameObject().addComponent<Late>().r = &runner;
    struct Starter : engine::Component {
        Runner* r = nullptr;
        void update() override {
            // Starts the routine in the middle of frame 1, before the late updates, so "late" must
            // come first in the log.
            if (time().frameCount == 1) r->startRoutine(atEndOfFrame(*r));
        }
    };
    runner.gameObject().addComponent<Starter>().r = &runner;
    frames(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"late", "end of frame"}));
}

}  // namespace
