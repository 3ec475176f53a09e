#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/ArtVariant.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/PropertyList.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/TestEnv.h"
#include "text/Language.h"
#include "text/LanguageArt.h"

namespace screentest {

// The English names of the art a language has its own of: the frames of its words' sheet and the
// pictures beside the English ones, as the build packaged them.
struct LanguageArtNames {
    std::vector<std::string> frames;
    std::vector<std::string> pictures;
};

inline const LanguageArtNames& languageArtNames(Language language) {
    static std::map<Language, LanguageArtNames> known;
    auto found = known.find(language);
    if (found != known.end()) return found->second;
    LanguageArtNames names;
    const std::string suffix = std::string("@") + Languages::code(language);
    const std::string xhdpi = testenv::resourceDir() + "/xhdpi/";
    if (language != Language::EN) {
        const engine::PlistValue sheet =
            engine::parsePropertyList(testenv::readFile(xhdpi + LanguageArt::sheetFor(language)));
        if (const engine::PlistValue* frames = sheet.find("frames"))
            for (const auto& [name, entry] : frames->dict)
                if (const size_t at = name.rfind(suffix + "."); at != std::string::npos)
                    names.frames.push_back(name.substr(0, at) + name.substr(at + suffix.size()));
        for (const auto& file : std::filesystem::directory_iterator(xhdpi + "special-texture")) {
            const std::string name = file.path().filename().string();
            if (const size_t at = name.rfind(suffix + "."); at != std::string::npos)
                names.pictures.push_back("special-texture/" + name.substr(0, at) +
                                         name.substr(at + suffix.size()));
        }
    }
    return known.emplace(language, std::move(names)).first->second;
}

// Every sprite under the node that shows English art where the language has its own, by the
// English name: in German, a "LEVEL UP" button shown as drawn for English. Empty in English.
inline std::vector<std::string> englishArtShown(engine::Node* root, Language language) {
    const LanguageArtNames& names = languageArtNames(language);
    if (names.frames.empty() && names.pictures.empty()) return {};
    // The English art as the caches hold it, looked up with no variant chosen.
    const std::string variant = engine::getArtVariant();
    engine::setArtVariant("");
    std::vector<std::pair<std::string, engine::SpriteFrame*>> frames;
    std::vector<std::pair<std::string, engine::Texture*>> pictures;
    for (const std::string& name : names.frames)
        if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name))
            frames.emplace_back(name, frame);
    for (const std::string& name : names.pictures)
        if (engine::Texture* texture = engine::TextureCache::getInstance()->getTextureForKey(name))
            pictures.emplace_back(name, texture);
    engine::setArtVariant(variant);

    std::vector<std::string> shown;
    std::vector<engine::Node*> open{root};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (!node) continue;
        for (engine::Node* child : node->getChildren()) open.push_back(child);
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        if (!sprite) continue;
        for (const auto& [name, frame] : frames)
            if (sprite->isFrameDisplayed(frame)) shown.push_back(name);
        for (const auto& [name, texture] : pictures)
            if (sprite->getTexture() == texture) shown.push_back(name);
    }
    return shown;
}

}  // namespace screentest
