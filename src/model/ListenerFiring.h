#pragma once

#include "engine/Array.h"
#include "engine/RefCast.h"
#include "model/ListenerCallback.h"

// Walks the listeners in order, reading the length afresh, and calls the callback that pick()
// chooses on every record of class L with a handler object and that callback set.
template <class L, class Pick>
inline void fireListeners(engine::Array* listeners, Pick pick, engine::Ref* argument) {
    for (size_t i = 0; listeners && i < listeners->count(); ++i) {
        // Held for the call, in case a callback changes the list.
        // Records of other classes are passed over by a look at their class, not a dynamic_cast.
        engine::RefPtr<L> listener = engine::kindCast<L>(listeners->objectAtIndex(i));
        if (!listener) continue;
        engine::Ref* handler = listener->getHandlerObj();
        ListenerCallback callback = pick(listener);
        if (handler && callback) (handler->*callback)(argument);
    }
}
