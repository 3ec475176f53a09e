/*
 * Opens fonts on first use and hands the same open font to later requests for the same file, size
 * and outline. A name that cannot be resolved or opened gets the fallback font instead, and a
 * failure is logged once until closeAll forgets it. closeAll closes the fonts themselves, so
 * pointers handed out earlier must not be used after it.
 */
#include "FontCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextLayout.h"

namespace engine {

const char* const FALLBACK_FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

FontCache& FontCache::get() {
    static FontCache cache;
    return cache;
}

void closeAllFonts() {
    FontCache::get().closeAll();
}

void FontCache::closeAll() {
    for (auto& entry : fonts_)
        if (entry.second) TTF_CloseFont(entry.second);
    fonts_.clear();
    reported_.clear();
}

std::string FontCache::resolve(const std::string& name) {
    std::string path;
    if (FileUtils::isAbsolutePath(name)) {
        if (FileUtils::isRegularFile(name)) path = name;
    } else if (!name.empty()) {
        path = FileUtils::getInstance()->fullPathForFilename(name);
    }
    return path;
}

TTF_Font* FontCache::open(const std::string& path, int size, int outline) {
    auto key = std::make_tuple(path, size, outline);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    // The outline is a setting of the open font, not of a single draw, so each width needs its own
    // font and is part of the key.
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    // A null is stored as well, so a file that failed to open is not tried again until closeAll.
    fonts_[key] = font;
    return font;
}

TTF_Font* FontCache::font(const std::string& name, int size, int outline) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (reported_.insert("").second) log("Label: cannot start the font library: %s", TTF_GetError());
        return nullptr;
    }
    if (size < 1) size = 1;
    std::string path = resolve(name);
    TTF_Font* font = path.empty() ? nullptr : open(path, size, outline);
    if (font) return font;
    if (reported_.insert(name).second)
        log("Label: cannot open font '%s'; using %s", name.c_str(), FALLBACK_FONT_FILE);
    font = open(FALLBACK_FONT_FILE, size, outline);
    if (!font && reported_.insert(FALLBACK_FONT_FILE).second)
        log("Label: cannot open the fallback font %s either: %s", FALLBACK_FONT_FILE, TTF_GetError());
    return font;
}

}  // namespace engine
