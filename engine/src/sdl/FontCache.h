#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

namespace engine {

// Open TrueType fonts by file, size and outline width, opened on first use.
class FontCache {
public:
    static FontCache& get();
    // The cache lives until the program ends; the fonts close with it (unless the font library
    // was already shut down, which took their memory with it).
    ~FontCache() {
        if (TTF_WasInit()) closeAll();
    }
    // Null when neither the file nor the fallback font can be opened.
    TTF_Font* font(const std::string& name, int size, int outline);
    void closeAll();

private:
    std::string resolve(const std::string& name);
    TTF_Font* open(const std::string& path, int size, int outline);

    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
};

}  // namespace engine
