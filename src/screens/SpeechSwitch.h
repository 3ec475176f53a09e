#pragma once

#include <string>

#include "engine/MenuItem.h"
#include "world/Face.h"

// The settings board's speech switch, in the top strip right of the title. Each press steps it:
// off, on, and in the browser also "read aloud" (the browser's own voice besides the screen
// reader's). The choice is saved and ends a --speech of the command line.
namespace SpeechSwitch {

// Puts the switch on the board (into the board's first menu); null when its picture is missing.
engine::MenuItemSprite* addTo(Face* settingsBoard);
// The switch's caption and its spoken label for the settings as they are.
std::string caption();
std::string spokenLabel();
// What a press does.
void step();

}  // namespace SpeechSwitch
