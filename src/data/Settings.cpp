#include "data/Settings.h"

#include <nlohmann/json.hpp>

#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

struct Loaded {
    bool valid = false;
    std::string folder;
    Settings settings;
};

// A static inside a function is built on first use, so the state is ready even for a caller that
// runs during start-up.
Loaded& loaded() {
    static Loaded state;
    return state;
}

bool& systemReducedMotion() {
    static bool reduced = false;
    return reduced;
}

int& runTextSize() {
    static int percent = 0;
    return percent;
}

bool& systemScreenReader() {
    static bool on = false;
    return on;
}

// The defaults, with what the system asks for where the player has not chosen.
Settings systemDefaults() {
    Settings settings;
    settings.reducedMotion = systemReducedMotion();
    settings.speech = systemScreenReader();
    return settings;
}

int& changes() {
    static int count = 0;
    return count;
}

// Indexed by the Notation value, so the order must follow that enum. The names are also what the
// file stores: renaming one makes older files fall back to the default.
const char* const NOTATION_NAMES[] = {"words", "letters", "scientific", "engineering"};

bool validBuyMany(int value) {
    return value == 1 || value == 10 || value == 100 || value == BUY_MANY_MAX;
}

// The chosen keys over the defaults, or the defaults alone when any entry is unusable.
void readKeys(const nlohmann::json& json, KeyMap& keys) {
    std::array<KeyBinding, KEY_ACTION_COUNT> chosen;
    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) chosen[i] = KeyMap::defaults().get(KeyAction(i));
    for (const auto& [id, value] : json.items()) {
        KeyAction action;
        // A later version's action is not ours to refuse the rest for.
        if (!KeyMap::actionFromId(id, action)) continue;
        if (!value.is_string() || !KeyBinding::fromName(value.get<std::string>(), chosen[size_t(action)])) {
            engine::log("Settings: the key of %s is not a key, using the default keys", id.c_str());
            return;
        }
    }
    if (!KeyMap::fromBindings(chosen, keys))
        engine::log("Settings: two actions share a key, using the default keys");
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

bool isTextSize(int percent) {
    for (int size : TEXT_SIZES)
        if (size == percent) return true;
    return false;
}

int textSize() {
    return runTextSize() != 0 ? runTextSize() : current().textSize;
}

void setRunTextSize(int percent) {
    runTextSize() = isTextSize(percent) ? percent : 0;
}

std::string buildText(const Settings& settings) {
    nlohmann::ordered_json json;
    json["offlineEarnings"] = settings.offlineEarnings;
    json["notation"] = notationName(settings.notation);
    json["buyMany"] = settings.buyMany;
    json["savedAt"] = settings.savedAt;
    json["bestBuyHint"] = settings.bestBuyHint;
    json["thickFocusFrame"] = settings.thickFocusFrame;
    // Written once it differs, as files from before the choice never had it.
    if (settings.textSize != 100) json["textSize"] = settings.textSize;
    if (settings.reducedMotionChosen) json["reducedMotion"] = settings.reducedMotion;
    if (settings.speechChosen) json["speech"] = settings.speech;
    if (settings.readAloud) json["readAloud"] = true;
    // Only what differs from the defaults, so a later version's new default keys reach the player.
    nlohmann::ordered_json keys = nlohmann::ordered_json::object();
    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        const KeyAction action = KeyAction(i);
        if (settings.keys.get(action) != KeyMap::defaults().get(action))
            keys[KeyMap::actionId(action)] = settings.keys.get(action).name();
    }
    if (!keys.empty()) json["keys"] = keys;
    if (!settings.language.empty()) json["language"] = settings.language;
    return json.dump();
}

bool parseText(const std::string& text, Settings& settings) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    Settings read = systemDefaults();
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
    if (auto it = json.find("thickFocusFrame"); it != json.end() && it->is_boolean())
        read.thickFocusFrame = *it;
    if (auto it = json.find("textSize"); it != json.end() && it->is_number_integer()) {
        const auto value = it->get<std::int64_t>();
        if (value == static_cast<int>(value) && isTextSize(int(value))) read.textSize = int(value);
    }
    if (auto it = json.find("reducedMotion"); it != json.end() && it->is_boolean()) {
        read.reducedMotion = *it;
        read.reducedMotionChosen = true;
    }
    if (auto it = json.find("speech"); it != json.end() && it->is_boolean()) {
        read.speech = *it;
        read.speechChosen = true;
    }
    if (auto it = json.find("readAloud"); it != json.end() && it->is_boolean()) read.readAloud = *it;
    if (auto it = json.find("keys"); it != json.end() && it->is_object()) readKeys(*it, read.keys);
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
    state.settings = systemDefaults();
    // Asked first, by the store's own rule: reading a missing file through the store would leave an
    // empty one behind, and a file the store refuses to read (a link out of the folder) is not a
    // damaged one.
    if (!Utils::isStoredFile(SETTINGS_FILE)) return state.settings;
    if (!parseText(Utils::readFile(SETTINGS_FILE, false, true), state.settings)) {
        engine::log("Settings: %s is damaged, using the defaults", SETTINGS_FILE);
        state.settings = systemDefaults();
    }
    return state.settings;
}

bool save() {
    if (SaveCodec::areSavesHeld()) return true;
    return Utils::writeFile(buildText(current()), SETTINGS_FILE, true);
}

void setSystemReducedMotion(bool reduced) {
    systemReducedMotion() = reduced;
    forget();
}

void setSystemScreenReader(bool on) {
    systemScreenReader() = on;
    forget();
}

void forget() {
    // The object itself stays, so references from current() remain valid; the next call refills
    // it.
    loaded().valid = false;
}

int changeCount() {
    return changes();
}
void noteChanged() {
    ++changes();
}

}  // namespace SettingsStore
