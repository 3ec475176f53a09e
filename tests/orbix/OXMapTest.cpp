/*
 * Checks a map whose capacity is fixed at creation and whose entries stay in the order they were
 * put, so that keyAt and valueAt can read them by index. Each test works on one map step by step,
 * so a later expectation rests on the calls before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "orbix/OXMap.h"

namespace {

using IntMap = orbix::OXMap<int, int>;

TEST(OXMap, AbsentKeyGivesZeroAndEmptyMapContainsNothing) {
    std::unique_ptr<IntMap> map(IntMap::create(3));
    ASSERT_TRUE(map);
    EXPECT_FALSE(map->containsKey(0));
    EXPECT_EQ(map->get(0), 0);
    map->put(0, 7);
    EXPECT_TRUE(map->containsKey(0));
    EXPECT_EQ(map->get(0), 7);
    // A missing key reads as 0, just as a stored 0 would, so containsKey is what tells the two
    // apart.
    EXPECT_EQ(map->get(1), 0);
    EXPECT_FALSE(map->containsKey(1));
}

TEST(OXMap, NeverGrowsPastItsCapacity) {
    std::unique_ptr<IntMap> map(IntMap::create(2));
    EXPECT_TRUE(map->put(10, 1));
    EXPECT_TRUE(map->put(11, 2));
    EXPECT_TRUE(map->isFull());
    EXPECT_FALSE(map->put(12, 3)) << "a new key on a full map is refused";
    EXPECT_FALSE(map->containsKey(12));
    EXPECT_TRUE(map->put(10, 5)) << "an existing key can still change its value";
    EXPECT_EQ(map->get(10), 5);
    EXPECT_EQ(map->getCount(), 2);

    // A map of no room refuses everything.
    std::unique_ptr<IntMap> none(IntMap::create(0));
    EXPECT_FALSE(none->put(1, 1));
    EXPECT_EQ(IntMap::create(-1), nullptr);
}

TEST(OXMap, RemovingMovesLaterEntriesDownAndFreesARoom) {
    std::unique_ptr<IntMap> map(IntMap::create(3));
    map->put(1, 100);
    map->put(2, 200);
    map->put(3, 300);
    EXPECT_TRUE(map->remove(1));
    EXPECT_FALSE(map->remove(1));
    ASSERT_EQ(map->getCount(), 2);
    // With key 1 gone, 2 and 3 sit at indexes 0 and 1, and the next new key lands at 2.
    EXPECT_EQ(map->keyAt(0), 2);
    EXPECT_EQ(map->valueAt(1), 300);
    EXPECT_TRUE(map->put(4, 400));
    EXPECT_EQ(map->keyAt(2), 4);
    map->clear();
    EXPECT_EQ(map->getCount(), 0);
    EXPECT_FALSE(map->containsKey(2));
}

}  // namespace
