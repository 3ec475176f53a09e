#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}
}  // namespace

void Ref::destroy() {
    delete this;
}

AutoreleasePool::AutoreleasePool() = default;

AutoreleasePool::~AutoreleasePool() {
    while (!objects_.empty()) clear();
    if (pushed_) {
        auto& stack = poolStack();
        stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
        innermost_ = stack.empty() ? nullptr : stack.back();
    }
}

void AutoreleasePool::clear() {
    // Releasing may autorelease more objects into this pool; those belong to the next drain.
    if (clearing_) {
        // A drain asked for from inside a drain (an object's destructor) works on its own list.
        std::vector<Ref*> draining;
        draining.swap(objects_);
        for (Ref* object : draining) object->release();
        return;
    }
    clearing_ = true;
    draining_.swap(objects_);
    for (Ref* object : draining_) object->release();
    draining_.clear();
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool* AutoreleasePool::framePool() {
    static AutoreleasePool* pool = new AutoreleasePool();  // lives for the run
    return pool;
}

ScopedAutoreleasePool::ScopedAutoreleasePool() {
    pool_.pushed_ = true;
    poolStack().push_back(&pool_);
    AutoreleasePool::innermost_ = &pool_;
}

ScopedAutoreleasePool::~ScopedAutoreleasePool() = default;

}  // namespace engine
