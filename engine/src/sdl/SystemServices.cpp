#include "engine/SystemServices.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {

bool copyToClipboard(const std::string& text) {
    // No line of our own when there is none: the caller tells the player.
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool openLink(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log("SystemServices: cannot open %s: %s", url.c_str(), SDL_GetError());
    return false;
}

}  // namespace engine
