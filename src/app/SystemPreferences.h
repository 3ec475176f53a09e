#pragma once

// What the player's system says about motion, asked once at start.
namespace SystemPreferences {

// True when the desktop has its animations switched off (GNOME's enable-animations, read through
// gsettings) or the browser reports prefers-reduced-motion. False wherever that cannot be read.
bool reducedMotion();

}  // namespace SystemPreferences
