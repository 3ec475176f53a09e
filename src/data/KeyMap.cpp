#include "data/KeyMap.h"

namespace {

using engine::Key;

const char* const IDS[KEY_ACTION_COUNT] = {
    "tap",          "press",      "back",         "next",     "previous",   "left",  "right",
    "up",           "down",       "pagePrevious", "pageNext", "staffBoard", "pause", "buyMany",
    "achievements", "statistics", "legend",       "options",  "sayMoney",
};

constexpr const char* SHIFT = "Shift+";

}  // namespace

std::string KeyBinding::name() const {
    const std::string base = engine::keyName(key);
    if (base.empty()) return {};
    return shift ? SHIFT + base : base;
}

bool KeyBinding::fromName(const std::string& text, KeyBinding& binding) {
    KeyBinding read;
    std::string rest = text;
    if (rest.rfind(SHIFT, 0) == 0) {
        read.shift = true;
        rest = rest.substr(std::string(SHIFT).size());
    }
    read.key = engine::keyFromName(rest);
    if (read.key == Key::UNKNOWN) return false;
    binding = read;
    return true;
}

KeyMap::KeyMap() {
    auto bind = [this](KeyAction action, Key key, bool shift = false) {
        keys_[size_t(action)] = {key, shift};
    };
    bind(KeyAction::TAP, Key::SPACE);
    bind(KeyAction::PRESS, Key::ENTER);
    bind(KeyAction::BACK, Key::ESCAPE);
    bind(KeyAction::NEXT, Key::TAB);
    bind(KeyAction::PREVIOUS, Key::TAB, true);
    bind(KeyAction::LEFT, Key::LEFT);
    bind(KeyAction::RIGHT, Key::RIGHT);
    bind(KeyAction::UP, Key::UP);
    bind(KeyAction::DOWN, Key::DOWN);
    bind(KeyAction::PAGE_PREVIOUS, Key::PAGE_UP);
    bind(KeyAction::PAGE_NEXT, Key::PAGE_DOWN);
    bind(KeyAction::STAFF_BOARD, Key::S);
    bind(KeyAction::PAUSE, Key::P);
    bind(KeyAction::BUY_MANY, Key::B);
    bind(KeyAction::ACHIEVEMENTS, Key::A);
    bind(KeyAction::STATISTICS, Key::I);
    bind(KeyAction::LEGEND, Key::L);
    bind(KeyAction::OPTIONS, Key::O);
    bind(KeyAction::SAY_MONEY, Key::M);
}

const KeyMap& KeyMap::defaults() {
    static const KeyMap map;
    return map;
}

const char* KeyMap::actionId(KeyAction action) {
    const size_t i = size_t(action);
    return i < KEY_ACTION_COUNT ? IDS[i] : "";
}

bool KeyMap::actionFromId(const std::string& id, KeyAction& action) {
    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        if (id == IDS[i]) {
            action = KeyAction(i);
            return true;
        }
    }
    return false;
}

bool KeyMap::set(KeyAction action, KeyBinding binding, KeyAction* clash) {
    if (size_t(action) >= KEY_ACTION_COUNT) return false;
    if (!choosable(binding)) return false;
    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        if (KeyAction(i) != action && keys_[i] == binding) {
            if (clash) *clash = KeyAction(i);
            return false;
        }
    }
    keys_[size_t(action)] = binding;
    return true;
}

bool KeyMap::actionFor(const engine::KeyEvent& event, KeyAction& action) const {
    const KeyBinding exact{event.key, event.shift};
    for (int pass = 0; pass < 2; ++pass) {
        const KeyBinding wanted = pass == 0 ? exact : KeyBinding{event.key, false};
        if (pass == 1 && !event.shift) break;
        for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
            if (keys_[i] == wanted) {
                action = KeyAction(i);
                return true;
            }
        }
    }
    return false;
}

bool KeyMap::choosable(const KeyBinding& binding) {
    return binding.key != Key::UNKNOWN && binding.key != Key::F11 && int(binding.key) < int(Key::COUNT);
}

bool KeyMap::fromBindings(const std::array<KeyBinding, KEY_ACTION_COUNT>& bindings, KeyMap& map) {
    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        if (!choosable(bindings[i])) return false;
        for (size_t j = 0; j < i; ++j)
            if (bindings[j] == bindings[i]) return false;
    }
    map.keys_ = bindings;
    return true;
}
