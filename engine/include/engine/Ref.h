#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// release() deletes it when the count reaches zero. autorelease() hands that reference to the
// current autorelease pool, which gives it up when drained (the director drains once a frame).
class Ref {
public:
    virtual ~Ref() = default;

    // Inline: numbers and other small objects are made, autoreleased and drained by the hundred
    // every frame.
    void retain() { ++referenceCount_; }
    void release() {
        assert(referenceCount_ > 0 && "release of an object that has no reference left");
        if (--referenceCount_ == 0) destroy();
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    Ref(const Ref&) : Ref() {}
    Ref& operator=(const Ref&) { return *this; }

private:
    // Out of line: the compiler, seeing the delete inlined into callers that go on using other
    // references to an object, would warn of uses after a delete that cannot happen there.
    void destroy();
    unsigned referenceCount_ = 1;
};

// A pool of objects waiting for their deferred release.
class AutoreleasePool {
public:
    AutoreleasePool();
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object) { objects_.push_back(object); }
    // Releases every object added so far; objects autoreleased while draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

    // The pool that autorelease() uses now: the innermost scoped pool, else the frame pool.
    static AutoreleasePool* current() { return innermost_ ? innermost_ : framePool(); }
    // The frame pool that the director drains at the end of every frame.
    static AutoreleasePool* framePool();

private:
    std::vector<Ref*> objects_;
    // The objects of the drain in progress; kept between drains so neither list reallocates once
    // it has grown to a frame's worth of objects.
    std::vector<Ref*> draining_;
    bool clearing_ = false;
    bool pushed_ = false;
    // The top of the stack of scoped pools (null when there is none), so that current() is one read.
    static inline AutoreleasePool* innermost_ = nullptr;
    friend class ScopedAutoreleasePool;
};

inline Ref* Ref::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

// Pushes a pool for its lifetime; objects autoreleased meanwhile are released when it ends.
// Tests use it in place of the director's frame drain.
class ScopedAutoreleasePool {
public:
    ScopedAutoreleasePool();
    ~ScopedAutoreleasePool();
    ScopedAutoreleasePool(const ScopedAutoreleasePool&) = delete;
    ScopedAutoreleasePool& operator=(const ScopedAutoreleasePool&) = delete;
    void drain() { pool_.clear(); }
    AutoreleasePool& pool() { return pool_; }

private:
    AutoreleasePool pool_;
};

// The one way every T::create(...) builds its object: allocate, run `init` on it, delete and
// return null when init fails, otherwise autorelease. For the creators whose init has its own
// name (initWithFile, initWithColor, ...).
template <class T, class Init>
T* createObjectWith(Init&& init) {
    T* object = new (std::nothrow) T();
    if (object && init(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with T::init(args...). Kept a body of its own: classes with a protected constructor
// befriend this template.
template <class T, class... Args>
T* createObject(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Holds one reference to an engine object: retains what it is given, releases what it replaces.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(other.object_) { other.object_ = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(T* object) {
        if (object != object_) {
            T* old = object_;
            object_ = object;
            retainObject();
            if (old) static_cast<Ref*>(old)->release();
        }
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseObject();
            object_ = other.object_;
            other.object_ = nullptr;
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    operator T*() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void reset() { *this = nullptr; }

private:
    void retainObject() {
        if (object_) static_cast<Ref*>(object_)->retain();
    }
    void releaseObject() {
        if (object_) static_cast<Ref*>(object_)->release();
        object_ = nullptr;
    }
    T* object_ = nullptr;
};

}  // namespace engine
