#include "text/FontFallback.h"

const char* glyphFallbackFont(const std::string& font) {
    if (font == "fonts/Transformers Movie.ttf") return "fonts/MYRIADPRO-BOLD.OTF";
    return nullptr;
}
