#include "engine/Keyboard.h"

namespace engine {

namespace {
KeyDispatcher* instance = nullptr;

struct Named {
    Key key;
    const char* name;
};

const Named NAMED[] = {
    {Key::ESCAPE, "Esc"},      {Key::ENTER, "Enter"},
    {Key::SPACE, "Space"},     {Key::TAB, "Tab"},
    {Key::LEFT, "Left"},       {Key::RIGHT, "Right"},
    {Key::UP, "Up"},           {Key::DOWN, "Down"},
    {Key::PAGE_UP, "Page Up"}, {Key::PAGE_DOWN, "Page Down"},
    {Key::F11, "F11"},         {Key::HOME, "Home"},
    {Key::END, "End"},         {Key::INSERT, "Insert"},
    {Key::DELETE, "Delete"},   {Key::BACKSPACE, "Backspace"},
    {Key::F12, "F12"},
};

}  // namespace

std::string keyName(Key key) {
    const int k = int(key);
    if (k >= int(Key::A) && k <= int(Key::Z)) return std::string(1, char('A' + k - int(Key::A)));
    if (k >= int(Key::DIGIT_0) && k <= int(Key::DIGIT_9))
        return std::string(1, char('0' + k - int(Key::DIGIT_0)));
    if (k >= int(Key::F1) && k <= int(Key::F10)) return "F" + std::to_string(1 + k - int(Key::F1));
    for (const Named& named : NAMED)
        if (named.key == key) return named.name;
    return {};
}

Key keyFromName(const std::string& name) {
    if (name.empty()) return Key::UNKNOWN;
    for (int k = int(Key::UNKNOWN) + 1; k < int(Key::COUNT); ++k)
        if (keyName(Key(k)) == name) return Key(k);
    return Key::UNKNOWN;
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
    if (capture_) {
        if (event.repeat) return true;
        Handler capture = capture_;
        return capture(event);
    }
    if (!handler_ || event.key == Key::UNKNOWN) return false;
    // A copy: the handler may install another handler while it runs.
    Handler handler = handler_;
    return handler(event);
}

}  // namespace engine
