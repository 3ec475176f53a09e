#pragma once

#include <cstddef>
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

// The same answer for trees walked over and over (menus and their items among a scene's nodes):
// whether a class is a T depends on the class alone, so the answer for the first classes seen is
// kept, and each object costs a comparison or two of type records instead of a dynamic_cast.
template <class T, class Base>
T* kindCast(Base* object) {
    if (!object) return nullptr;
    struct Known {
        const std::type_info* type;
        bool isT;
    };
    static Known known[32];
    static size_t count = 0;
    const std::type_info* type = &typeid(*object);
    for (size_t i = 0; i < count; ++i)
        if (known[i].type == type) return known[i].isT ? static_cast<T*>(object) : nullptr;
    T* cast = dynamic_cast<T*>(object);
    if (count < sizeof known / sizeof known[0]) known[count++] = {type, cast != nullptr};
    return cast;
}

}  // namespace engine
