/*
 * Maps integer or string keys to retained objects, kept in insertion order. Small dictionaries are
 * searched entry by entry; past a size limit, two hash indexes map keys to positions in the entry
 * list. Every change in positions must therefore go through reindexFrom, and once built the
 * indexes stay until removeAllObjects.
 */
#include "engine/Dictionary.h"

namespace engine {

Dictionary* Dictionary::create() {
    return createObject<Dictionary>();
}

Dictionary::~Dictionary() {
    removeAllObjects();
}

long Dictionary::find(const DictionaryKey& key) const {
    if (!indexed_) {
        // A few keys are found faster by looking at each than by hashing.
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].key == key) return static_cast<long>(i);
        return -1;
    }
    if (key.isInteger()) {
        auto it = intIndex_.find(key.getIntKey());
        return it == intIndex_.end() ? -1 : static_cast<long>(it->second);
    }
    auto it = stringIndex_.find(key.getStringKey());
    return it == stringIndex_.end() ? -1 : static_cast<long>(it->second);
}

// Gives the same answer as find for an integer key, without needing a DictionaryKey built for the
// lookup.
long Dictionary::findInteger(int key) const {
    if (!indexed_) {
        for (size_t i = 0; i < entries_.size(); ++i) {
            const DictionaryKey& known = entries_[i].key;
            if (known.isInteger() && known.getIntKey() == key) return static_cast<long>(i);
        }
        return -1;
    }
    auto it = intIndex_.find(key);
    return it == intIndex_.end() ? -1 : static_cast<long>(it->second);
}

void Dictionary::reindexFrom(size_t position) {
    if (!indexed_) {
        // Most dictionaries (an event's arguments, a face's states) never grow past a few keys
        // and never need the index.
        if (entries_.size() <= UNINDEXED_LIMIT) return;
        indexed_ = true;
        // Crossing the limit means nothing is indexed yet, so the first build has to cover all
        // entries, not just the one added.
        position = 0;
    }
    for (size_t i = position; i < entries_.size(); ++i) {
        const DictionaryKey& key = entries_[i].key;
        if (key.isInteger())
            intIndex_[key.getIntKey()] = i;
        else
            stringIndex_[key.getStringKey()] = i;
    }
}

void Dictionary::setObject(Ref* object, const DictionaryKey& key) {
    // Setting null removes the key, so a stored object is never null.
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Retained before the old object is released, which matters when the same object is set again.
    // Replacing keeps the key's place in the order.
    object->retain();
    long position = find(key);
    if (position >= 0) {
        Ref* old = entries_[static_cast<size_t>(position)].object;
        entries_[static_cast<size_t>(position)].object = object;
        old->release();
        return;
    }
    entries_.push_back({key, object});
    reindexFrom(entries_.size() - 1);
}

Ref* Dictionary::objectForKey(const DictionaryKey& key) const {
    long position = find(key);
    return position < 0 ? nullptr : entries_[static_cast<size_t>(position)].object;
}

bool Dictionary::removeObjectForKey(const DictionaryKey& key) {
    long found = find(key);
    if (found < 0) return false;
    size_t position = static_cast<size_t>(found);
    Ref* object = entries_[position].object;
    // The key leaves its index first: reindexFrom only writes the entries that remain and would
    // not clear a stale position.
    if (indexed_) {
        if (key.isInteger())
            intIndex_.erase(key.getIntKey());
        else
            stringIndex_.erase(key.getStringKey());
    }
    entries_.erase(entries_.begin() + found);
    // Entries behind the gap have moved down by one: after removing position 1 of 4, the former 2
    // and 3 are recorded as 1 and 2.
    reindexFrom(position);
    object->release();
    return true;
}

void Dictionary::removeAllObjects() {
    std::vector<Entry> old;
    // Emptied before the releases, so a destructor that looks here finds a consistent, empty
    // dictionary that it may even refill.
    old.swap(entries_);
    intIndex_.clear();
    stringIndex_.clear();
    indexed_ = false;
    for (Entry& entry : old) entry.object->release();
}

std::vector<DictionaryKey> Dictionary::allKeys() const {
    std::vector<DictionaryKey> keys;
    keys.reserve(entries_.size());
    for (const Entry& entry : entries_) keys.push_back(entry.key);
    return keys;
}

// Compares addresses, not contents, and returns the keys in insertion order; the result is empty
// if the object is not held.
std::vector<DictionaryKey> Dictionary::allKeysForObject(const Ref* object) const {
    std::vector<DictionaryKey> keys;
    for (const Entry& entry : entries_)
        if (entry.object == object) keys.push_back(entry.key);
    return keys;
}

}  // namespace engine
