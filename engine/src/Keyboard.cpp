#include "engine/Keyboard.h"

namespace engine {

namespace {
KeyDispatcher* instance = nullptr;
}

KeyDispatcher* KeyDispatcher::getInstance() {
    if (!instance) instance = new KeyDispatcher();
    return instance;
}

void KeyDispatcher::destroyInstance() {
    delete instance;
    instance = nullptr;
}

bool KeyDispatcher::dispatch(const KeyEvent& event) {
    if (!handler_ || event.key == Key::UNKNOWN) return false;
    // A copy: the handler may install another handler while it runs.
    Handler handler = handler_;
    return handler(event);
}

}  // namespace engine
