#pragma once

#include "engine/Ref.h"

// A screen's member function that hears one piece of news from the model. The argument is an
// engine dictionary, an engine integer or null, depending on the news.
using ListenerCallback = void (engine::Ref::*)(engine::Ref*);

// Turns a screen's own member function into a ListenerCallback.
template <class T>
ListenerCallback listenerCallback(void (T::*callback)(engine::Ref*)) {
    return static_cast<ListenerCallback>(callback);
}
