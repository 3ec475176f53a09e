#include "text/LanguageArt.h"

#include "engine/ArtVariant.h"
#include "engine/SpriteFrameCache.h"

namespace LanguageArt {

std::string sheetFor(Language language) {
    if (language == Language::EN) return std::string();
    return std::string("texture/words-") + Languages::code(language) + ".plist";
}

void use(Language language) {
    const std::string sheet = sheetFor(language);
    // A language whose words' sheet is missing keeps the English art whole, rather than finding a
    // stray picture of its own here and there.
    if (sheet.empty() || !engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) {
        engine::setArtVariant(std::string());
        return;
    }
    engine::setArtVariant(Languages::code(language));
}

}  // namespace LanguageArt
