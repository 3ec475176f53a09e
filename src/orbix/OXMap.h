#pragma once

#include <algorithm>
#include <new>

namespace orbix {

// A small map of fixed capacity, entries kept in the order they were added; lookups walk the
// entries. It never grows and never writes past its capacity: put() refuses a new key when the map
// is full and returns false. What a full map means is its owner's decision (the sound model, for
// its looping effects) — check put()'s result, or isFull() first.
//
// A plain heap object, not reference counted: create() with new, delete through the virtual
// destructor.
template <class K, class V>
class OXMap {
public:
    // Null when capacity is negative or memory is short.
    static OXMap* create(int capacity) {
        if (capacity < 0) return nullptr;
        return new (std::nothrow) OXMap(capacity);
    }
    virtual ~OXMap() {
        delete[] keys_;
        delete[] values_;
    }
    OXMap(const OXMap&) = delete;
    OXMap& operator=(const OXMap&) = delete;

    int getCount() const { return count_; }
    int getCapacity() const { return capacity_; }
    bool isFull() const { return count_ >= capacity_; }

    bool containsKey(const K& key) const { return indexOf(key) >= 0; }
    // The value of the first entry with the key, or V() (0 for numbers) when there is none.
    V get(const K& key) const {
        int i = indexOf(key);
        return i >= 0 ? values_[i] : V();
    }

    // Replaces the value when the key is there; otherwise adds an entry at the end. False (and no
    // change) when the key is new and the map is full.
    bool put(const K& key, const V& value) {
        int i = indexOf(key);
        if (i >= 0) {
            values_[i] = value;
            return true;
        }
        if (isFull()) return false;
        keys_[count_] = key;
        values_[count_] = value;
        ++count_;
        return true;
    }
    // Removes the first entry with the key; later entries move down one place. False when absent.
    bool remove(const K& key) {
        int i = indexOf(key);
        if (i < 0) return false;
        std::move(keys_ + i + 1, keys_ + count_, keys_ + i);
        std::move(values_ + i + 1, values_ + count_, values_ + i);
        --count_;
        return true;
    }
    void clear() { count_ = 0; }

    // Entries by position, 0 to getCount() - 1 (for walking the map).
    const K& keyAt(int index) const { return keys_[index]; }
    const V& valueAt(int index) const { return values_[index]; }

protected:
    explicit OXMap(int capacity)
        : capacity_(capacity),
          keys_(new K[std::max(capacity, 1)]()),
          values_(new V[std::max(capacity, 1)]()) {}

    int indexOf(const K& key) const {
        for (int i = 0; i < count_; ++i)
            if (keys_[i] == key) return i;
        return -1;
    }

    int count_ = 0;
    int capacity_ = 0;
    K* keys_ = nullptr;
    V* values_ = nullptr;
};

}  // namespace orbix
