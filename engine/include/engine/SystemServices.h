#pragma once

#include <string>

namespace engine {

// What the system around the game offers it: the clipboard and the web browser. The desktop
// backend gives the system's own; each says false when there is none (no video, no browser).
bool copyToClipboard(const std::string& text);
bool openLink(const std::string& url);

}  // namespace engine
