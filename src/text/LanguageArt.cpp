#include "text/LanguageArt.h"

#include <utility>

#include "engine/ArtVariant.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"

namespace LanguageArt {

namespace {

Fetcher& fetcher() {
    static Fetcher kept;
    return kept;
}

}  // namespace

std::string sheetFor(Language language) {
    if (language == Language::EN) return std::string();
    return std::string("texture/words-") + Languages::code(language) + ".plist";
}

void setFetcher(Fetcher next) {
    fetcher() = std::move(next);
}

void use(Language language) {
    const std::string sheet = sheetFor(language);
    if (fetcher()) {
        const bool inFolder = sheet.empty() || engine::FileUtils::getInstance()->isFileExist(sheet);
        fetcher()(language, inFolder);
        // On its way: English until it is here.
        if (!inFolder) {
            engine::setArtVariant(std::string());
            return;
        }
    }
    // A language whose words' sheet is missing keeps the English art whole, rather than finding a
    // stray picture of its own here and there.
    if (sheet.empty() || !engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet)) {
        engine::setArtVariant(std::string());
        return;
    }
    engine::setArtVariant(Languages::code(language));
}

}  // namespace LanguageArt
