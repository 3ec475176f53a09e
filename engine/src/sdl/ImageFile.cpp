#include "engine/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
void initImageLibrary() {
    static bool done = false;
    if (done) return;
    done = true;
    // The formats the game ships; loading works without SDL_Init or a video driver.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}
}  // namespace

bool decodeImageFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& out) {
    initImageLibrary();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("Texture: cannot load '%s': %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("Texture: cannot convert '%s': %s", path.c_str(), SDL_GetError());
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    out.resize(size_t(width) * size_t(height) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height; ++y) {
        std::memcpy(out.data() + size_t(y) * size_t(width) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(width) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
