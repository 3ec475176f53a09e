#include "data/Settings.h"

#include <nlohmann/json.hpp>

#include "data/FileStore.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

struct Loaded {
    bool valid = false;
    std::string folder;
    Settings settings;
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

int& changes() {
    static int count = 0;
    return count;
}

const char* const NOTATION_NAMES[] = {"words", "letters", "scientific", "engineering"};

bool validBuyMany(int value) {
    return value == 1 || value == 10 || value == 100 || value == BUY_MANY_MAX;
}

}  // namespace

namespace SettingsStore {

const char* notationName(Notation notation) {
    const int index = static_cast<int>(notation);
    return index >= 0 && index < 4 ? NOTATION_NAMES[index] : NOTATION_NAMES[0];
}

bool notationFromName(const std::string& name, Notation& notation) {
    for (int i = 0; i < 4; ++i) {
        if (name == NOTATION_NAMES[i]) {
            notation = static_cast<Notation>(i);
            return true;
        }
    }
    return false;
}

std::string buildText(const Settings& settings) {
    nlohmann::ordered_json json;
    json["offlineEarnings"] = settings.offlineEarnings;
    json["notation"] = notationName(settings.notation);
    json["buyMany"] = settings.buyMany;
    json["savedAt"] = settings.savedAt;
    json["bestBuyHint"] = settings.bestBuyHint;
    if (!settings.language.empty()) json["language"] = settings.language;
    return json.dump();
}

bool parseText(const std::string& text, Settings& settings) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    Settings read;
    if (auto it = json.find("offlineEarnings"); it != json.end() && it->is_boolean())
        read.offlineEarnings = *it;
    if (auto it = json.find("notation"); it != json.end() && it->is_string()) {
        Notation notation = read.notation;
        if (notationFromName(it->get<std::string>(), notation)) read.notation = notation;
    }
    if (auto it = json.find("buyMany"); it != json.end() && it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (validBuyMany(static_cast<int>(value)) && value == static_cast<int>(value))
            read.buyMany = int(value);
    }
    if (auto it = json.find("savedAt"); it != json.end() && it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value > 0) read.savedAt = value;
    }
    if (auto it = json.find("bestBuyHint"); it != json.end() && it->is_boolean()) read.bestBuyHint = *it;
    if (auto it = json.find("language"); it != json.end() && it->is_string()) {
        // Only a short code is kept; whether the game speaks it is for the start-up to say.
        const std::string code = it->get<std::string>();
        if (code.size() <= 8) read.language = code;
    }
    settings = read;
    return true;
}

Settings& current() {
    Loaded& state = loaded();
    // Asked for every number shown: the folder's name, which the file system is not asked about.
    const std::string& folder = engine::FileUtils::getInstance()->getWritablePathName();
    if (state.valid && state.folder == folder) return state.settings;
    state.valid = true;
    state.folder = folder;
    state.settings = Settings();
    // Asked first, by the store's own rule: reading a missing file through the store would leave an
    // empty one behind, and a file the store refuses to read (a link out of the folder) is not a
    // damaged one.
    if (!Utils::isStoredFile(SETTINGS_FILE)) return state.settings;
    if (!parseText(Utils::readFile(SETTINGS_FILE, false, true), state.settings)) {
        engine::log("Settings: %s is damaged, using the defaults", SETTINGS_FILE);
        state.settings = Settings();
    }
    return state.settings;
}

bool save() {
    return Utils::writeFile(buildText(current()), SETTINGS_FILE, true);
}

void forget() {
    loaded().valid = false;
}

int changeCount() {
    return changes();
}
void noteChanged() {
    ++changes();
}

}  // namespace SettingsStore
