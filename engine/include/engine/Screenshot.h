#pragma once

#include <string>

namespace engine {

// Screenshots of what the director draws, for people and for end-to-end tests.

// Saves the next frame the director draws as a PNG. False (logged) when the director has no SDL
// renderer to draw with (logic tests run without one).
bool requestScreenshot(const std::string& path);

// Draws the running scene now, without advancing time, and saves it as a PNG. Returns whether the
// file was written.
bool captureScreenshot(const std::string& path);

}  // namespace engine
