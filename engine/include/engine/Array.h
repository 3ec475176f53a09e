#pragma once

#include <cstddef>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefCast.h"

namespace engine {

// An ordered list of engine objects. It retains what it holds and releases what it lets go.
// Null is never stored (adding null does nothing). Indices out of range are ignored on removal
// and give null on access, so a stale index cannot corrupt the list.
class Array : public Ref {
public:
    static constexpr size_t NOT_FOUND = static_cast<size_t>(-1);

    static Array* create();
    static Array* createWithCapacity(size_t capacity);
    ~Array() override;

    bool init() { return true; }
    bool initWithCapacity(size_t capacity);

    size_t count() const { return objects_.size(); }
    // Goes up with every change of the list (an element added, removed or replaced), so a reader
    // can tell that what it worked out from the elements still holds.
    unsigned long getChangeCount() const { return changes_; }
    size_t capacity() const { return objects_.capacity(); }
    bool empty() const { return objects_.empty(); }

    void addObject(Ref* object);
    // Inserts before the given index; an index past the end appends.
    void insertObject(Ref* object, size_t index);
    // Swaps in a new object at the index (retaining it, releasing the old one).
    void replaceObjectAtIndex(size_t index, Ref* object);

    // Removes the first occurrence; false when the object is not there.
    bool removeObject(Ref* object);
    void removeObjectAtIndex(size_t index);
    void removeLastObject();
    void removeAllObjects();

    Ref* objectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    bool containsObject(const Ref* object) const { return indexOfObject(object) != NOT_FOUND; }
    size_t indexOfObject(const Ref* object) const;

    // The element cast to T, or null when it is missing or of another class.
    template <class T>
    T* getObjectAtIndex(size_t index) const {
        return refCast<T>(objectAtIndex(index));
    }

    // Iteration over the elements as they are now. Changing the array while iterating this way
    // invalidates the iterators; walk by index, reading count() afresh, when callbacks may change it.
    using const_iterator = std::vector<Ref*>::const_iterator;
    const_iterator begin() const { return objects_.begin(); }
    const_iterator end() const { return objects_.end(); }

private:
    std::vector<Ref*> objects_;
    unsigned long changes_ = 0;
};

}  // namespace engine
