/*
 * Checks how counted objects are born, shared and deleted. An object starts with a count of 1 that
 * belongs to the autorelease pool, and a RefPtr adds a count of its own. Each test opens a
 * ScopedAutoreleasePool before it creates anything, then compares counts and the number of live
 * Probe objects. That number is static and shared by the tests, so each has to bring it back to 0.
 */
#include <gtest/gtest.h>

#include "engine/Ref.h"

namespace {

struct Probe : engine::Ref {
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init(bool ok) { return ok; }
};
int Probe::alive = 0;

TEST(Ref, CreateAutoreleasesAndPoolReleasesAtDrain) {
    {
        engine::ScopedAutoreleasePool pool;
        Probe* p = engine::createObject<Probe>(true);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getReferenceCount(), 1u);
        EXPECT_TRUE(pool.pool().contains(p));
        // Takes a second count so that p outlives the drain: 1 + 1 = 2, and the pool's release
        // leaves 1. Without it the count read after the drain would come from a deleted object.
        p->retain();
        pool.drain();
        EXPECT_EQ(p->getReferenceCount(), 1u);
        p->release();
        EXPECT_EQ(Probe::alive, 0);
    }
}

TEST(Ref, FailedInitDeletesAndReturnsNull) {
    engine::ScopedAutoreleasePool pool;
    EXPECT_EQ(engine::createObject<Probe>(false), nullptr);
    EXPECT_EQ(Probe::alive, 0);
    EXPECT_EQ(pool.pool().size(), 0u);
}

TEST(Ref, RefPtrRetainsWhatItKeepsAndReleasesWhatItReplaces) {
    engine::ScopedAutoreleasePool pool;
    Probe* a = engine::createObject<Probe>(true);
    Probe* b = engine::createObject<Probe>(true);
    {
        engine::RefPtr<Probe> holder(a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        // The holder's count moves over: a goes from 2 to 1 and lives on through the pool, b goes
        // from 1 to 2.
        holder = b;
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(b->getReferenceCount(), 2u);
        engine::RefPtr<Probe> copy = holder;
        EXPECT_EQ(b->getReferenceCount(), 3u);
    }
    EXPECT_EQ(b->getReferenceCount(), 1u);
    pool.drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST(Ref, ObjectsAutoreleasedWhileAScopedPoolDrainsAreStillReleased) {
    struct Chain : engine::Ref {
        // Runs while the pool is being emptied, so the new Probe is autoreleased in the middle of
        // that work and has to be released as well.
        ~Chain() override { engine::createObject<Probe>(true); }
        bool init() { return true; }
    };
    {
        engine::ScopedAutoreleasePool pool;
        engine::createObject<Chain>();
    }
    EXPECT_EQ(Probe::alive, 0);
}

}  // namespace
