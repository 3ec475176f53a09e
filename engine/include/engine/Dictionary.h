#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefCast.h"

namespace engine {

// A key of a Dictionary: an integer or a text.
class DictionaryKey {
public:
    DictionaryKey(int key) : isInteger_(true), intKey_(key) {}
    DictionaryKey(std::string key) : isInteger_(false), stringKey_(std::move(key)) {}
    DictionaryKey(const char* key) : DictionaryKey(std::string(key)) {}

    bool isInteger() const { return isInteger_; }
    bool isString() const { return !isInteger_; }
    int getIntKey() const { return intKey_; }
    const std::string& getStringKey() const { return stringKey_; }

    bool operator==(const DictionaryKey& o) const {
        return isInteger_ == o.isInteger_ && (isInteger_ ? intKey_ == o.intKey_ : stringKey_ == o.stringKey_);
    }

private:
    bool isInteger_;
    int intKey_ = 0;
    std::string stringKey_;
};

// Engine objects by integer or text key. Keys are listed in insertion order, which the game relies
// on. Setting an object under a key that is already there replaces the object but keeps the key's
// original place in the order. Values are retained; removing or replacing releases them.
// The integer key 1 and the text key "1" are different keys.
class Dictionary : public Ref {
public:
    struct Entry {
        DictionaryKey key;
        Ref* object;
    };

    static Dictionary* create();
    ~Dictionary() override;
    bool init() { return true; }

    // A null object removes the key.
    void setObject(Ref* object, const DictionaryKey& key);
    Ref* objectForKey(const DictionaryKey& key) const;
    template <class T>
    T* getObjectForKey(const DictionaryKey& key) const {
        return refCast<T>(objectForKey(key));
    }
    // The same for an integer key, looked up without making a key to compare with: staff and
    // their attacks are found by number several times a frame.
    Ref* objectForKey(int key) const {
        const long position = findInteger(key);
        return position < 0 ? nullptr : entries_[static_cast<size_t>(position)].object;
    }
    template <class T>
    T* getObjectForKey(int key) const {
        return refCast<T>(objectForKey(key));
    }
    bool containsKey(const DictionaryKey& key) const { return find(key) >= 0; }

    // False when the key is not there.
    bool removeObjectForKey(const DictionaryKey& key);
    void removeAllObjects();

    size_t count() const { return entries_.size(); }
    // Every key, in insertion order.
    std::vector<DictionaryKey> allKeys() const;
    // The keys that hold this very object, in insertion order.
    std::vector<DictionaryKey> allKeysForObject(const Ref* object) const;
    // Entries in insertion order; do not change the dictionary while walking them.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    long find(const DictionaryKey& key) const;
    long findInteger(int key) const;
    void reindexFrom(size_t position);

    // Up to this many keys are looked up one by one; past it, through the index, which is then
    // kept until the dictionary is emptied.
    static constexpr size_t UNINDEXED_LIMIT = 12;
    std::vector<Entry> entries_;
    bool indexed_ = false;
    std::unordered_map<int, size_t> intIndex_;
    std::unordered_map<std::string, size_t> stringIndex_;
};

}  // namespace engine
