// Each language's art in the browser: the page fetches it for the language played (web/host.js),
// the one the game will start in before the game starts. The game tells the page of every language
// it chooses; one whose art is not here yet shows English until the page has written its files,
// and then the screens are made again in it, as a change of language on the settings board does.
#include <emscripten.h>

#include <string>

#include "app/BrowserServices.h"
#include "engine/ArtVariant.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "model/GameConstants.h"
#include "orbix/OXApplication.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXEventNotifier.h"
#include "screens/GameScene.h"
#include "screens/HomeScene.h"
#include "screens/SettingsLayer.h"
#include "text/LanguageArt.h"
#include "text/Translations.h"

namespace {

// Sprites showing a language's art (its sheet of words or a NAME@CODE picture).
int languageSprites(engine::Node* node) {
    if (!node || !node->isVisible()) return 0;
    int count = 0;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && sprite->getTexture()) {
        const std::string& path = sprite->getTexture()->getPath();
        const size_t slash = path.rfind('/');
        const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
        if (file.rfind("words-", 0) == 0 || file.find('@') != std::string::npos) ++count;
    }
    for (engine::Node* child : node->getChildren()) count += languageSprites(child);
    return count;
}

}  // namespace

void installLanguageArtFetch() {
    LanguageArt::setFetcher([](Language language, bool inFolder) {
        EM_ASM({ Module.cashHost.languageArt(UTF8ToString($0), !!$1); }, Languages::code(language), inFolder);
    });
}

std::string languageArtShown() {
    const std::string variant = engine::getArtVariant();
    const int sprites = languageSprites(engine::Director::getInstance()->getRunningScene());
    return "{\"variant\":\"" + variant + "\",\"sprites\":" + std::to_string(sprites) + "}";
}

extern "C" {

// The page has written a language's art into the resource folder.
EMSCRIPTEN_KEEPALIVE void cash_language_art_arrived(const char* code) {
    const auto language = Languages::parse(code ? code : "");
    Translations* translations = Translations::getInstance();
    // The player may have chosen another language meanwhile; a language whose catalogue failed
    // shows English throughout.
    if (!language || translations->getLanguage() != *language || translations->getCatalogue().size() == 0)
        return;
    if (engine::getArtVariant() == Languages::code(*language)) return;
    LanguageArt::use(*language);
    if (engine::getArtVariant() != Languages::code(*language)) return;
    // The scene about to show, if one is: it was made before the art came. With none yet, the
    // first is made with it.
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* shown = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    if (dynamic_cast<HomeScene*>(shown)) {
        if (HomeScene* home = HomeScene::create()) director->replaceScene(home);
    } else if (dynamic_cast<GameScene*>(shown)) {
        orbix::OXApplication::getInstance()->getSharedEventNotifier()->notifyEvent(
            orbix::OXDefaultEvent::create(EVT_LANGUAGE_CHANGED, EVT_TYPE_SYSTEM, nullptr, 0, nullptr));
    }
}

// Which art the screen shows now, as JSON: the variant chosen and how many sprites draw it.
EMSCRIPTEN_KEEPALIVE const char* cash_language_art() {
    static std::string json;
    json = languageArtShown();
    return json.c_str();
}
}
