/*
 * Pins down ownership, order and lookup in the engine's reference-counted containers. Objects come
 * from createObject and are held by the fixture's autorelease pool until it is drained; after that
 * only a container or an explicit retain keeps them alive. The tests drain the pool on purpose and
 * then read a count of living objects to see who still holds what. Containers that must outlive a
 * drain are retained first and released by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Value.h"

namespace {

using engine::Array;
using engine::Dictionary;
using engine::DictionaryKey;
using engine::Integer;

// Counts its living instances, so a test can see the moment an object is destroyed without
// touching it.
struct Tracked : engine::Ref {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init() { return true; }
};
int Tracked::alive = 0;

// Drains the pool after each test and then expects no Tracked object to be left. The count is
// static, so it is reset before each test and a leak in one does not spoil the next.
class Containers : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
    void TearDown() override {
        pool_.drain();
        EXPECT_EQ(Tracked::alive, 0) << "a container leaked what it held";
    }
    Tracked* make() { return engine::createObject<Tracked>(); }
    engine::ScopedAutoreleasePool pool_;
};

TEST_F(Containers, ArrayRetainsElementsAndReleasesThemOnRemovalAndDestruction) {
    Array* array = Array::create();
    // Needed because draining the pool would otherwise destroy the array along with its elements.
    array->retain();
    Tracked* a = make();
    Tracked* b = make();
    Tracked* c = make();
    array->addObject(a);
    array->addObject(b);
    // Inserting at the front makes the order c, a, b; the null added next is ignored, so the count
    // stays at 3.
    array->insertObject(c, 0);
    array->addObject(nullptr);
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(0), c);
    EXPECT_EQ(array->objectAtIndex(2), b);
    EXPECT_EQ(array->objectAtIndex(3), nullptr);
    // One reference belongs to the pool and one to the array.
    EXPECT_EQ(a->getReferenceCount(), 2u);

    // Past the pool drain only the array keeps them alive.
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 3);

    EXPECT_TRUE(array->removeObject(a));
    EXPECT_FALSE(array->removeObject(a));
    // The pool has already let go of a, so removing it from the array destroys it at once.
    EXPECT_EQ(Tracked::alive, 2);
    array->removeObjectAtIndex(7);  // out of range: ignored
    EXPECT_EQ(array->count(), 2u);

    Tracked* d = make();
    // The array held c, b. Replacing slot 0 drops the last reference to c, and the drain takes
    // away the pool's reference to d, which leaves b and d.
    array->replaceObjectAtIndex(0, d);
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 2);  // c went, d stays
    EXPECT_EQ(array->indexOfObject(d), 0u);
    // The typed getter gives null when the element is of another type.
    EXPECT_EQ(array->getObjectAtIndex<Integer>(0), nullptr);

    array->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(Containers, ArrayElementIsOutOfTheListBeforeItIsReleased) {
    // A destructor that looks at the array must not see itself in it.
    struct Peeker : engine::Ref {
        // Not retained: the array already holds the Peeker, and a reference back would keep both
        // alive for good.
        Array* owner = nullptr;
        size_t* seen = nullptr;
        bool init() { return true; }
        ~Peeker() override { *seen = owner->count(); }
    };
    size_t seen = 99;
    Array* array = Array::create();
    array->retain();
    Peeker* p = engine::createObject<Peeker>();
    p->owner = array;
    p->seen = &seen;
    array->addObject(p);
    // With a second element in the array the count is 1 if the Peeker was taken out before its
    // release, and 2 if it was released first.
    array->addObject(make());
    pool_.drain();
    array->removeObjectAtIndex(0);
    EXPECT_EQ(seen, 1u);
    array->release();
}

// Keys are listed in the order they were first added. Setting an existing key changes only its
// value, while removing a key and setting it again moves it to the end.
TEST_F(Containers, DictionaryListsKeysInInsertionOrderAndReplacingKeepsThePlace) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(Integer::create(1), "zeta");
    dict->setObject(Integer::create(2), 5);
    dict->setObject(Integer::create(3), "alpha");
    dict->setObject(Integer::create(4), "5");
    dict->setObject(Integer::create(5), -1);
    dict->setObject(Integer::create(30), "zeta");  // replaced, stays first

    // Integer keys get a "#", so that the number 5 and the text "5" look different in the expected
    // lists.
    auto describe = [](const std::vector<DictionaryKey>& keys) {
        std::vector<std::string> out;
        for (const auto& k : keys)
            out.push_back(k.isInteger() ? "#" + std::to_string(k.getIntKey()) : k.getStringKey());
        return out;
    };
    EXPECT_EQ(describe(dict->allKeys()), (std::vector<std::string>{"zeta", "#5", "alpha", "5", "#-1"}));
    EXPECT_EQ(dict->getObjectForKey<Integer>("zeta")->getValue(), 30);
    // The integer 5 and the text "5" are different keys.
    EXPECT_EQ(dict->getObjectForKey<Integer>(5)->getValue(), 2);
    EXPECT_EQ(dict->getObjectForKey<Integer>("5")->getValue(), 4);

    EXPECT_TRUE(dict->removeObjectForKey(5));
    EXPECT_FALSE(dict->removeObjectForKey(5));
    dict->setObject(Integer::create(6), 5);  // comes back at the end
    EXPECT_EQ(describe(dict->allKeys()), (std::vector<std::string>{"zeta", "alpha", "5", "#-1", "#5"}));
    // Lookups still find the right entries after the shift.
    EXPECT_EQ(dict->getObjectForKey<Integer>(-1)->getValue(), 5);
    EXPECT_EQ(dict->getObjectForKey<Integer>("alpha")->getValue(), 3);
    EXPECT_EQ(dict->objectForKey("missing"), nullptr);
    EXPECT_FALSE(dict->containsKey(7));
}

// Small dictionaries are searched key by key and large ones through an index: lookups, order,
// replacement and removal must agree on both sides of the switch and after emptying.
TEST_F(Containers, DictionaryFindsEveryKeyAtEverySize) {
    Dictionary* dict = Dictionary::create();
    // Odd numbers become integer keys and even ones text: 7 is the integer 7, 8 is "k8". Both
    // kinds are thus mixed at each size.
    auto key = [](int i) { return i % 2 ? DictionaryKey(i) : DictionaryKey("k" + std::to_string(i)); };
    // Checks count, value and position of each key expected. The values are the key's number times
    // a factor: 1 after filling, 3 after replacing, so a stale value shows up. Key 0 gives 0
    // either way.
    auto expectAll = [&](const std::vector<int>& present, int value) {
        ASSERT_EQ(dict->count(), present.size());
        for (size_t at = 0; at < present.size(); ++at) {
            auto* found = dict->getObjectForKey<Integer>(key(present[at]));
            ASSERT_NE(found, nullptr) << present[at];
            EXPECT_EQ(found->getValue(), present[at] * value);
            EXPECT_TRUE(dict->allKeys()[at] == key(present[at]));
            // A plain number finds the same entry as its key, and never a text key's.
            EXPECT_EQ(dict->objectForKey(present[at]), present[at] % 2 ? found : nullptr) << present[at];
        }
    };
    // The second round fills the same dictionary again, so anything left behind by
    // removeAllObjects would be found.
    for (int round = 0; round < 2; ++round) {
        std::vector<int> present;
        for (int i = 0; i < 40; ++i) {
            dict->setObject(Integer::create(i), key(i));
            present.push_back(i);
            expectAll(present, 1);
            // The key to be added next must still be missing, and so must its plain number.
            EXPECT_FALSE(dict->containsKey(key(i + 1)));
            EXPECT_EQ(dict->objectForKey(i + 1), nullptr);
        }
        for (int i : present) dict->setObject(Integer::create(i * 3), key(i));
        expectAll(present, 3);
        // Out of the middle, the front and the end: the rest keep their places and are found.
        for (int gone : {20, 0, 39, 7, 8}) {
            EXPECT_TRUE(dict->removeObjectForKey(key(gone)));
            // Keeps the order of the remaining numbers, which is the order the dictionary must
            // also keep.
            std::erase(present, gone);
            expectAll(present, 3);
        }
        dict->removeAllObjects();
        EXPECT_EQ(dict->objectForKey(key(1)), nullptr);
    }
}

TEST_F(Containers, DictionaryRetainsValuesAndReleasesReplacedRemovedAndRemaining) {
    Dictionary* dict = Dictionary::create();
    dict->retain();
    Tracked* a = make();
    Tracked* b = make();
    Tracked* c = make();
    dict->setObject(a, "a");
    dict->setObject(b, 1);
    dict->setObject(c, "c");
    // The same object under two keys is held twice but is still one living object.
    dict->setObject(c, "c2");
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 3);
    EXPECT_EQ(dict->allKeysForObject(c).size(), 2u);

    // The new object takes the place of a, which dies with the replacement, so three are alive
    // again after the drain.
    dict->setObject(make(), "a");  // replaces a
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 3);
    dict->setObject(nullptr, 1);  // null removes
    EXPECT_EQ(Tracked::alive, 2);
    // Left are the keys "a", "c" and "c2", with c behind two of them: three entries, two objects.
    EXPECT_EQ(dict->count(), 3u);
    dict->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(Containers, BoxedValuesKeepTheirValue) {
    EXPECT_EQ(Integer::create(-7)->getValue(), -7);
    EXPECT_FLOAT_EQ(engine::Float::create(2.5f)->getValue(), 2.5f);
    // 1e300 is far beyond the range of a float, so a detour through one would lose it.
    EXPECT_DOUBLE_EQ(engine::Double::create(1e300)->getValue(), 1e300);
}

}  // namespace
