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

struct Tracked : engine::Ref {
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
    bool init() { return true; }
};
int Tracked::alive = 0;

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
    array->retain();
    Tracked* a = make();
    Tracked* b = make();
    Tracked* c = make();
    array->addObject(a);
    array->addObject(b);
    array->insertObject(c, 0);
    array->addObject(nullptr);
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(0), c);
    EXPECT_EQ(array->objectAtIndex(2), b);
    EXPECT_EQ(array->objectAtIndex(3), nullptr);
    EXPECT_EQ(a->getReferenceCount(), 2u);

    // Past the pool drain only the array keeps them alive.
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 3);

    EXPECT_TRUE(array->removeObject(a));
    EXPECT_FALSE(array->removeObject(a));
    EXPECT_EQ(Tracked::alive, 2);
    array->removeObjectAtIndex(7);  // out of range: ignored
    EXPECT_EQ(array->count(), 2u);

    Tracked* d = make();
    array->replaceObjectAtIndex(0, d);
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 2);  // c went, d stays
    EXPECT_EQ(array->indexOfObject(d), 0u);
    EXPECT_EQ(array->getObjectAtIndex<Integer>(0), nullptr);

    array->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(Containers, ArrayElementIsOutOfTheListBeforeItIsReleased) {
    // A destructor that looks at the array must not see itself in it.
    struct Peeker : engine::Ref {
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
    array->addObject(make());
    pool_.drain();
    array->removeObjectAtIndex(0);
    EXPECT_EQ(seen, 1u);
    array->release();
}

TEST_F(Containers, DictionaryListsKeysInInsertionOrderAndReplacingKeepsThePlace) {
    Dictionary* dict = Dictionary::create();
    dict->setObject(Integer::create(1), "zeta");
    dict->setObject(Integer::create(2), 5);
    dict->setObject(Integer::create(3), "alpha");
    dict->setObject(Integer::create(4), "5");
    dict->setObject(Integer::create(5), -1);
    dict->setObject(Integer::create(30), "zeta");  // replaced, stays first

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

TEST_F(Containers, DictionaryRetainsValuesAndReleasesReplacedRemovedAndRemaining) {
    Dictionary* dict = Dictionary::create();
    dict->retain();
    Tracked* a = make();
    Tracked* b = make();
    Tracked* c = make();
    dict->setObject(a, "a");
    dict->setObject(b, 1);
    dict->setObject(c, "c");
    dict->setObject(c, "c2");
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 3);
    EXPECT_EQ(dict->allKeysForObject(c).size(), 2u);

    dict->setObject(make(), "a");  // replaces a
    pool_.drain();
    EXPECT_EQ(Tracked::alive, 3);
    dict->setObject(nullptr, 1);  // null removes
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(dict->count(), 3u);
    dict->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(Containers, BoxedValuesKeepTheirValue) {
    EXPECT_EQ(Integer::create(-7)->getValue(), -7);
    EXPECT_FLOAT_EQ(engine::Float::create(2.5f)->getValue(), 2.5f);
    EXPECT_DOUBLE_EQ(engine::Double::create(1e300)->getValue(), 1e300);
}

}  // namespace
