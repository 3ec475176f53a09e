/*
 * Drives a Scheduler by hand with chosen time steps and checks who is called, in what order and
 * how often. Callbacks append letters to a string or raise counters, and the test reads these
 * after each update. A per-frame update is identified by its target alone, a timer by its target
 * together with a key. Every scenario builds its own Scheduler, so no entries carry over from one
 * to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Scheduler.h"

namespace {

using engine::Scheduler;

// Distinct identities to schedule against.
int targets[8];

TEST(Scheduler, UpdatesRunByPriorityLowerFirstTiesInSchedulingOrder) {
    Scheduler scheduler;
    std::string order;
    scheduler.scheduleUpdate(&targets[0], 5, false, [&](float) { order += "a"; });
    scheduler.scheduleUpdate(&targets[1], -3, false, [&](float) { order += "b"; });
    scheduler.scheduleUpdate(&targets[2], 5, false, [&](float) { order += "c"; });
    scheduler.scheduleUpdate(&targets[3], 1, false, [&](float) { order += "d"; });
    scheduler.scheduleUpdate(&targets[4], Scheduler::PRIORITY_SYSTEM, false, [&](float) { order += "s"; });
    scheduler.update(0.016f);
    // The system priority comes first (s), then -3 (b), 1 (d) and 5 twice, where a was scheduled
    // before c.
    EXPECT_EQ(order, "sbdac");

    // Scheduling a target again replaces its entry and its priority.
    order.clear();
    scheduler.scheduleUpdate(&targets[0], -10, false, [&](float) { order += "A"; });
    scheduler.update(0.016f);
    // The first target moves from priority 5 to -10, so it now runs between s and b. No small a
    // appears, since the old callback went with the old entry.
    EXPECT_EQ(order, "sAbdc");
}

TEST(Scheduler, PausedTargetsAreSkippedAndTheirTimersDoNotAge) {
    Scheduler scheduler;
    int updates = 0, timerCalls = 0;
    scheduler.scheduleUpdate(&targets[0], 0, false, [&](float) { ++updates; });
    scheduler.schedule([&](float) { ++timerCalls; }, &targets[0], 1.0f, false, "t");
    // The timer is 0.6 s old after this frame. The 5 s frame during the pause adds nothing, the
    // next two bring it to 0.9 and 1.1 s, and only the last passes the interval of 1 s.
    scheduler.update(0.6f);
    scheduler.pauseTarget(&targets[0]);
    EXPECT_TRUE(scheduler.isTargetPaused(&targets[0]));
    scheduler.update(5.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timerCalls, 0);
    scheduler.resumeTarget(&targets[0]);
    scheduler.update(0.3f);
    EXPECT_EQ(timerCalls, 0) << "0.9 s of unpaused time is not yet a second";
    scheduler.update(0.2f);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(timerCalls, 1);

    // Scheduled paused: nothing until resumed.
    int late = 0;
    scheduler.scheduleUpdate(&targets[1], 0, true, [&](float) { ++late; });
    scheduler.update(0.1f);
    EXPECT_EQ(late, 0);
    scheduler.resumeTarget(&targets[1]);
    scheduler.update(0.1f);
    EXPECT_EQ(late, 1);
}

TEST(Scheduler, ChangesMadeDuringAnUpdateAreSafe) {
    Scheduler scheduler;
    std::string order;
    // a unschedules c (later this frame) and itself, and schedules d (a priority before a).
    scheduler.scheduleUpdate(&targets[0], 1, false, [&](float) {
        order += "a";
        scheduler.unscheduleUpdate(&targets[2]);
        // The callback drops its own entry and then goes on using its captures, so the scheduler
        // has to keep the callable alive until it returns.
        scheduler.unscheduleUpdate(&targets[0]);
        scheduler.scheduleUpdate(&targets[3], 0, false, [&](float) { order += "d"; });
    });
    scheduler.scheduleUpdate(&targets[1], 2, false, [&](float) {
        order += "b";
        // Replacing its own entry while it runs.
        scheduler.scheduleUpdate(&targets[1], 2, false, [&](float) { order += "B"; });
    });
    scheduler.scheduleUpdate(&targets[2], 3, false, [&](float) { order += "c"; });
    scheduler.update(0.1f);
    EXPECT_EQ(order, "ab") << "c was unscheduled earlier in the frame; d waits for the next one";
    scheduler.update(0.1f);
    // The text of the first frame is still in the string. The second frame adds d (priority 0) and
    // then B (priority 2), the replacement that had to wait a frame just as d did.
    EXPECT_EQ(order, "abdB");
    EXPECT_FALSE(scheduler.isUpdateScheduled(&targets[0]));
    EXPECT_TRUE(scheduler.isUpdateScheduled(&targets[3]));

    // A target unscheduled everything from within its own timer.
    int calls = 0;
    scheduler.schedule(
        [&](float) {
            ++calls;
            scheduler.unscheduleAllForTarget(&targets[4]);
        },
        &targets[4], 0, false, "once");
    scheduler.scheduleUpdate(&targets[4], 100, false, [&](float) { ++calls; });
    scheduler.update(0.1f);
    scheduler.update(0.1f);
    // Both calls fall in the first frame: the per-frame update runs first, then the timer, which
    // removes the two of them. Were the timer first, the update would be gone before its turn and
    // the count would stay at 1.
    EXPECT_EQ(calls, 2);
}

TEST(Scheduler, TimersHonourIntervalDelayAndRepeat) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<float> frames;
        int expectedCalls;
    };
    // The repeat number counts the calls after the first, so 0 gives one call and 2 gives three.
    // Six frames of 0.1 s make 0.6 s, into which 0.25 s fits twice. A single frame of 1 s spans
    // ten intervals of 0.1 s and still gives one call, so missed intervals are not made up.
    const std::vector<Case> cases = {
        {"every frame", 0, Scheduler::REPEAT_FOREVER, 0, {0.1f, 0.1f, 0.1f}, 3},
        {"interval longer than frames",
         0.25f,
         Scheduler::REPEAT_FOREVER,
         0,
         {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         2},
        {"one call after a delay", 0, 0, 0.3f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 1},
        {"a long frame owes at most one call", 0.1f, Scheduler::REPEAT_FOREVER, 0, {1.0f}, 1},
        {"repeat two more times", 0, 2, 0, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 3},
    };
    for (const Case& c : cases) {
        Scheduler scheduler;
        int calls = 0;
        scheduler.schedule([&](float) { ++calls; }, &targets[0], c.interval, c.repeat, c.delay, false, "k");
        for (float dt : c.frames) scheduler.update(dt);
        EXPECT_EQ(calls, c.expectedCalls) << c.name;
    }
}

TEST(Scheduler, UnscheduledTimerKeyIsGoneAndOtherTargetsKeepTheirs) {
    Scheduler scheduler;
    int a = 0, b = 0;
    scheduler.schedule([&](float) { ++a; }, &targets[0], 0, false, "same");
    scheduler.schedule([&](float) { ++b; }, &targets[1], 0, false, "same");
    // Both timers use the same key, so the target has to take part in the lookup; matching on the
    // key alone could stop the other target's timer.
    scheduler.unschedule("same", &targets[0]);
    scheduler.update(0.1f);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(scheduler.isScheduled("same", &targets[0]));
    EXPECT_TRUE(scheduler.isScheduled("same", &targets[1]));
}

}  // namespace
