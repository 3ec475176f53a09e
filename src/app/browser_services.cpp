#include <emscripten.h>

#include <memory>
#include <string>

#include "app/BrowserServices.h"
#include "bridge/BrowserHostBridge.h"
#include "data/SaveBundle.h"
#include "engine/BrowserPlatform.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "screens/SettingsLayer.h"

namespace {

// The game's page, a setting of the build the page was made with (web/settings.js).
std::string homeUrl() {
    const int length = EM_ASM_INT({ return lengthBytesUTF8(window.cashPage.homeUrl()); });
    std::string url(size_t(length) + 1, '\0');
    EM_ASM({ stringToUTF8(window.cashPage.homeUrl(), $0, $1); }, url.data(), length + 1);
    url.resize(size_t(length));
    return url;
}

SettingsLayer* findSettings(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* layer = dynamic_cast<SettingsLayer*>(node)) return layer;
    for (engine::Node* child : node->getChildren())
        if (SettingsLayer* layer = findSettings(child)) return layer;
    return nullptr;
}

}  // namespace

void installBrowserServices() {
    BrowserHostBridge::Page page;
    page.share = [](const std::string& text) {
        EM_ASM({ window.cashPage.share(UTF8ToString($0)); }, text.c_str());
    };
    page.openTab = [](const std::string& url) {
        EM_ASM({ window.cashPage.openTab(UTF8ToString($0)); }, url.c_str());
    };
    HostBridge::setInstance(std::make_unique<BrowserHostBridge>(std::move(page), homeUrl()));

    SettingsLayer::Clipboard clipboard;
    clipboard.get = [](std::string&) { return false; };
    clipboard.set = [](const std::string& text) {
        return EM_ASM_INT({ return window.cashPage.copy(UTF8ToString($0)) ? 1 : 0; }, text.c_str()) != 0;
    };
    clipboard.download = [](const std::string& text) {
        return EM_ASM_INT({ return window.cashPage.download(UTF8ToString($0), UTF8ToString($1)) ? 1 : 0; },
                          SaveBundle::EXPORT_FILE, text.c_str()) != 0;
    };
    clipboard.choose = [] { EM_ASM({ window.cashPage.chooseImport(); }); };
    SettingsLayer::setClipboard(std::move(clipboard));
}

extern "C" {
// The text the player chose to import (the clipboard or a file), for the settings board to check.
EMSCRIPTEN_KEEPALIVE void cash_import_text(const char* text) {
    if (SettingsLayer* layer = findSettings(engine::Director::getInstance()->getRunningScene()))
        layer->importText(text ? text : "");
}
}
