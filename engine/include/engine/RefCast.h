#pragma once

#include <typeinfo>

#include "engine/Ref.h"

namespace engine {

// The object as a T, or null when it is missing or of another class. Most lookups ask for the
// object's own class (a Character from the staff list, a BigNumber from a table), and that answer
// is one comparison of type records; anything else goes through dynamic_cast as before.
template <class T>
T* refCast(Ref* object) {
    if (!object) return nullptr;
    if (&typeid(*object) == &typeid(T)) return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}

template <class T>
const T* refCast(const Ref* object) {
    if (!object) return nullptr;
    if (&typeid(*object) == &typeid(T)) return static_cast<const T*>(object);
    return dynamic_cast<const T*>(object);
}

}  // namespace engine
