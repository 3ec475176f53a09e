#pragma once

#include <array>
#include <string>

#include "engine/Keyboard.h"

// What each key does, as the player chose it. Every action has exactly one key (with or without
// Shift) and no two actions share one; the defaults are the keys the game has always used, plus
// letters for the actions that had none.
enum class KeyAction {
    TAP,
    PRESS,
    BACK,
    NEXT,
    PREVIOUS,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    PAGE_PREVIOUS,
    PAGE_NEXT,
    STAFF_BOARD,
    PAUSE,
    BUY_MANY,
    ACHIEVEMENTS,
    STATISTICS,
    LEGEND,
    OPTIONS,
    // Says the money and the income per second (with speech on).
    SAY_MONEY,
    COUNT
};

constexpr size_t KEY_ACTION_COUNT = size_t(KeyAction::COUNT);

struct KeyBinding {
    engine::Key key = engine::Key::UNKNOWN;
    bool shift = false;

    bool operator==(const KeyBinding&) const = default;
    // "Shift+Tab", "Space".
    std::string name() const;
    // The binding of a name name() gives; false for any other text.
    static bool fromName(const std::string& text, KeyBinding& binding);
};

class KeyMap {
public:
    // The default keys.
    KeyMap();

    static const KeyMap& defaults();
    // The settings file's name of the action ("tap", "staffBoard").
    static const char* actionId(KeyAction action);
    static bool actionFromId(const std::string& id, KeyAction& action);

    KeyBinding get(KeyAction action) const { return keys_[size_t(action)]; }
    // Gives the action the key. False, changing nothing, when another action has it (that action
    // in clash) or the key is not one a player can choose (UNKNOWN, or F11, which the window takes).
    bool set(KeyAction action, KeyBinding binding, KeyAction* clash = nullptr);
    // The action a key press means: the exact binding first, then (with Shift held) the key's
    // binding without Shift. False when the key means nothing.
    bool actionFor(const engine::KeyEvent& event, KeyAction& action) const;
    // The whole map at once (a swap of two keys is no clash this way); false, changing nothing, when
    // a key is not one a player can choose or two actions share one.
    static bool fromBindings(const std::array<KeyBinding, KEY_ACTION_COUNT>& bindings, KeyMap& map);
    void reset() { *this = defaults(); }
    bool isDefault() const { return keys_ == defaults().keys_; }

    bool operator==(const KeyMap&) const = default;

private:
    static bool choosable(const KeyBinding& binding);
    std::array<KeyBinding, KEY_ACTION_COUNT> keys_;
};
