#pragma once

// Ties the game's voice to the running game: each frame it passes the player's speech settings
// and language on, makes the keyboard's focus say what it lands on, says a pop-up's text as it
// opens, and shows the notice when speech turns out to be unavailable (over each scene in turn
// until it has faded).
namespace SpeechControl {

// From launch to the end of the run (the frame step rides on the director's scheduler).
void install();
void uninstall();

// --speech on (1) or off (0) for this run, over the settings; -1 for none. A choice on the
// settings board ends it.
void setForced(int state);
// Whether speech is on now: the forced state, else the settings'.
bool isOn();

// One frame's worth of the above (dt: the frame's seconds); install() schedules it.
void step(float dt);

// The money and income key: says them and returns true while speech is on.
bool sayMoney();

}  // namespace SpeechControl
