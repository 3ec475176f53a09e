/*
 * An ordered list that owns one reference to each object in it, duplicates counted separately.
 * Null is never stored. Every change also advances a counter, and removals update the list before
 * releasing, so destructors see the finished state.
 */
#include "engine/Array.h"

#include <algorithm>

namespace engine {

Array* Array::create() {
    return createObject<Array>();
}

Array* Array::createWithCapacity(size_t capacity) {
    Array* array = createObject<Array>();
    if (array) array->initWithCapacity(capacity);
    return array;
}

Array::~Array() {
    removeAllObjects();
}

bool Array::initWithCapacity(size_t capacity) {
    objects_.reserve(capacity);
    return true;
}

void Array::addObject(Ref* object) {
    if (!object) return;
    object->retain();
    objects_.push_back(object);
    ++changes_;
}

void Array::insertObject(Ref* object, size_t index) {
    if (!object) return;
    object->retain();
    // An index past the end is clamped, so the object is appended: index 9 in a list of 3 inserts
    // at 3.
    objects_.insert(objects_.begin() + static_cast<long>(std::min(index, objects_.size())), object);
    ++changes_;
}

void Array::replaceObjectAtIndex(size_t index, Ref* object) {
    if (!object || index >= objects_.size()) return;
    // Retained before the old object is released, so replacing an object with itself cannot drop
    // its last reference.
    object->retain();
    Ref* old = objects_[index];
    objects_[index] = object;
    ++changes_;
    old->release();
}

// Removes the first occurrence only, found by address rather than by content.
bool Array::removeObject(Ref* object) {
    size_t index = indexOfObject(object);
    if (index == NOT_FOUND) return false;
    removeObjectAtIndex(index);
    return true;
}

void Array::removeObjectAtIndex(size_t index) {
    if (index >= objects_.size()) return;
    // Out of the list before the release: a destructor may look at this array.
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + static_cast<long>(index));
    ++changes_;
    object->release();
}

void Array::removeLastObject() {
    if (!objects_.empty()) removeObjectAtIndex(objects_.size() - 1);
}

void Array::removeAllObjects() {
    std::vector<Ref*> old;
    // The list is emptied before any release, so a destructor that reads or adds to this array
    // does not disturb the loop. The reserve keeps the old capacity for refilling.
    old.swap(objects_);
    objects_.reserve(old.capacity());
    ++changes_;
    for (Ref* object : old) object->release();
}

size_t Array::indexOfObject(const Ref* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? NOT_FOUND : static_cast<size_t>(it - objects_.begin());
}

}  // namespace engine
