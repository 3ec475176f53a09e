#pragma once

#include "engine/Keyboard.h"

// The game played from the keyboard, on the keys of the settings' key map; by default Space taps the machine
// while playing; Tab, Shift+Tab and the arrows move the focus between the buttons in reach, Enter presses the
// focused one (Left and Right drag a focused slider instead of moving), Page Up and Page Down turn the pages
// of a paged board, and Esc presses the back button of the top pop-up or board, which while playing is the
// pause button. Every press and tap goes through the touch path, so the keyboard plays by exactly the rules
// of the touch screen (the combo, the button sounds, the ad counter).
//
// Letters open the boards (S the staff board, P pause and resume, A achievements, I statistics, L the
// number legend, O the options), B steps the upgrade board's buy-many choice and, with speech on, M says
// the money and the income.
//
// Held keys repeat only the focus moves: a held Space or Enter is one tap, not an auto-clicker.
class KeyboardControl {
public:
    // Becomes the key dispatcher's handler.
    static void install();
    static bool handleKey(const engine::KeyEvent& event);
    // A tap at the machine's centre, when the game scene is running and the machine can be hit.
    static bool tapMachine();
};
