#pragma once

// What the player's system says about motion and its screen reader, asked once at start.
namespace SystemPreferences {

// True when the desktop has its animations switched off (GNOME's enable-animations, read through
// gsettings) or the browser reports prefers-reduced-motion. False wherever that cannot be read.
bool reducedMotion();

// True when the desktop's screen reader is switched on (GNOME's screen-reader-enabled, read through
// gsettings). The browser gives a page no way to tell, so there it is always false.
bool screenReader();

}  // namespace SystemPreferences
