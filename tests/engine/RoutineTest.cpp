// Routines: waits, names, stopping, nesting, and the inactive-object rule.

#include <gtest/gtest.h>

#include "engine/Scene.h"

using namespace Engine;

namespace {

// Runs coroutines on a component and checks the order in which they write to its log. StartRoutine
// runs a routine up to its first wait, and stepping the scene resumes it when that wait is over.
// The fixture owns the scene, one object and one Ticker, so tests compare the log after a counted
// number of frames.
class Ticker : public Component {
    BB_COMPONENT(Ticker)
public:
    std::vector<std::string> log;

    // The name is taken by value so that the coroutine frame owns a copy; a reference to the
    // caller's temporary would dangle after the first wait. With times = 3 it logs a0 at once, a1
    // and a2 on the next two frames, and the done line on the third.
    Routine Count(std::string name, int times) {
        for (int i = 0; i < times; ++i) {
            log.push_back(name + std::to_string(i));
            co_await NextFrame{};
        }
        log.push_back(name + " done");
    }
    Routine Wait(float seconds) {
        log.push_back("waiting");
        co_await WaitSeconds{seconds};
        log.push_back("woke at frame " + std::to_string(Clock::frameCount));
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await NextFrame{};
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
    }
};
void Ticker::Describe(TypeBuilder<Ticker>&) {}

struct RoutineTest : ::testing::Test {
    Scene scene;
    // Members are initialised in the order declared, and each of these uses the one before it.
    SceneObject* object = scene.CreateObject("t");
    Ticker* t = object->AddComponent<Ticker>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(1.0f / 60);
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    t->StartRoutine("count", t->Count("a", 3));
    EXPECT_EQ(t->log, (std::vector<std::string>{"a0"}));
    Frames(1);
    EXPECT_EQ(t->log.back(), "a1");
    Frames(2);
    EXPECT_EQ(t->log.back(), "a done");
    EXPECT_FALSE(t->IsRoutineRunning("count"));
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFrameTheTimeIsReached) {
    t->StartRoutine("wait", t->Wait(0.5f));
    Frames(29);
    EXPECT_EQ(t->log.size(), 1u);
    Frames(1);
    // 0.5 s is 30 steps of 1/60 s. The number matches only if frameCount starts from zero for this
    // test.
    EXPECT_EQ(t->log.back(), "woke at frame 30");
}

TEST_F(RoutineTest, StopByNameLeavesOthersRunning) {
    t->StartRoutine("a", t->Count("a", 5));
    t->StartRoutine("b", t->Count("b", 5));
    t->StopRoutine("a");
    Frames(1);
    EXPECT_EQ(t->log, (std::vector<std::string>{"a0", "b0", "b1"}));
    EXPECT_TRUE(t->IsRoutineRunning("b"));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
    t->StartRoutine("a", t->Count("a", 5));
    object->SetActive(false);
    object->SetActive(true);
    Frames(3);
    // Reactivating the object does not bring the routine back: three more frames add nothing.
    EXPECT_EQ(t->log, (std::vector<std::string>{"a0"}));
}

TEST_F(RoutineTest, AwaitedRoutineRunsInPlaceOfItsCaller) {
    t->StartRoutine("o", t->Outer());
    EXPECT_EQ(t->log, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    // The caller resumes in the same frame in which the inner routine ends, so nesting costs no
    // extra frame.
    EXPECT_EQ(t->log, (std::vector<std::string>{"outer start", "inner start", "inner end",
                                                "outer end"}));
}

TEST_F(RoutineTest, DestroyingTheOwnerFreesSuspendedRoutines) {
    t->StartRoutine("a", t->Count("a", 100));
    // Outer is suspended inside Inner here, so destruction has to free a chain of two coroutine
    // frames as well as the single one of Count.
    t->StartRoutine("o", t->Outer());
    scene.Destroy(object);
    Frames(2);  // sanitizers catch a leaked or double-freed frame
    EXPECT_EQ(scene.Roots().size(), 0u);
}
