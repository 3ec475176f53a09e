#pragma once

// Hands the controller the makers of the real home and game scenes. The controller itself knows
// no screens (tests give it their own), so the program plugs them in before launching.
void installSceneMakers();
