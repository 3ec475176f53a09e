#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Decodes a PNG or JPEG file into straight-alpha RGBA rows from the top. The backend supplies it
// (engine/src/sdl/ over SDL_image, on the desktop and in the browser alike), so the core stays
// free of any image library. False, with one log line, when the file cannot be read or decoded.
bool decodeImageFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba);

}  // namespace engine
