#include "data/SaveCodec.h"

#include <cmath>
#include <cstdio>

#include "data/FileStore.h"
#include "data/JsonReader.h"
#include "engine/Log.h"

namespace {

std::string formatInt(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// "%f" of a NaN or an infinity is not JSON, and one such value would make the whole file
// unreadable on the next start, so it is written as zero.
std::string formatTime(double value, const char* key) {
    if (!std::isfinite(value)) {
        engine::log("Save: %s is not a finite number, writing 0", key);
        value = 0;
    }
    const int size = std::snprintf(nullptr, 0, "%f", value);
    std::string text(size_t(size), '\0');
    std::snprintf(text.data(), text.size() + 1, "%f", value);
    return text;
}

int readLevel(const JsonNode& object, const char* key, int fallback) {
    const int value = object.getInt(key, fallback);
    if (value >= 0) return value;
    engine::log("Save: %s %d is below zero, using 0", key, value);
    return 0;
}

float readTime(const JsonNode& object, const char* key) {
    const float value = object.getFloat(key, 0);
    if (std::isfinite(value)) return value;
    engine::log("Save: %s is out of range, using 0", key);
    return 0;
}

std::string readAmount(const JsonNode& node, const char* key) {
    return SaveCodec::cleanAmount(node.asString("0"), key);
}

}  // namespace

namespace SaveCodec {

std::string cleanAmount(const std::string& text, const char* key) {
    bool digitsOnly = !text.empty();
    for (const char c : text) digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (!digitsOnly) {
        engine::log("Save: %s is not a whole number, using 0", key);
        return "0";
    }
    const size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

std::string buildUserText(const SavedGame& game) {
    std::string text = "{\"characters\":[";
    for (size_t i = 0; i < game.characters.size(); ++i) {
        const SavedCharacter& c = game.characters[i];
        if (i > 0) text += ",";
        text += "{\"characterId\":" + formatInt(c.characterId);
        text += ",\"level\":" + formatInt(c.level);
        text += ",\"timeToNextUpgrade\": " + formatTime(c.timeToNextUpgrade, "timeToNextUpgrade");
        text += ",\"upgrade-level\":" + formatInt(c.upgradeLevel);
        text += ",\"characterMoney\":\"" + c.characterMoney + "\"";
        text += ",\"upgradeLvlEarn\":[";
        for (size_t k = 0; k < c.upgradeLevelEarn.size(); ++k) {
            if (k > 0) text += ",";
            text += "\"" + c.upgradeLevelEarn[k] + "\"";
        }
        text += "]}";
    }
    text += "], \"money\": \"" + game.money;
    text += "\", \"fingerLevel\": " + formatInt(game.fingerLevel);
    text += ", \"fingerNextUpgrade\": " + formatTime(game.fingerNextUpgrade, "fingerNextUpgrade");
    text += ", \"fingerUpgradeLevel\": " + formatInt(game.fingerUpgradeLevel);
    text += ", \"fingerBonusLevel\": " + formatInt(game.fingerBonusLevel);
    text += ", \"atmBonusLevel\": " + formatInt(game.atmBonusLevel);
    text += "}";
    return text;
}

std::string buildCounterText(const SavedCounter& counter) {
    return "{\"totalMoney\":\"" + counter.totalMoney + "\",\"touchNumbers\":\"" + counter.touchNumbers +
           "\",\"touchMoney\":\"" + counter.touchMoney +
           "\",\"timePlay\":" + formatTime(counter.timePlay, "timePlay") + "}";
}

std::string buildStatusText(const std::vector<int>& statuses) {
    std::string text = "{\"achievements\": [";
    for (size_t i = 0; i < statuses.size(); ++i) {
        if (i > 0) text += ",\n";
        text += formatInt(statuses[i]);
    }
    return text + "]}";
}

bool parseUserText(const std::string& text, SavedGame& game) {
    JsonReader reader;
    if (!reader.parse(text)) return false;
    const JsonNode root = reader.root();
    SavedGame parsed;
    const JsonNode characters = root.member("characters");
    for (size_t i = 0; i < characters.count(); ++i) {
        const JsonNode item = characters.element(i);
        SavedCharacter c;
        c.characterId = item.getInt("characterId", 0);
        c.level = readLevel(item, "level", 0);
        c.timeToNextUpgrade = readTime(item, "timeToNextUpgrade");
        c.upgradeLevel = readLevel(item, "upgrade-level", 0);
        c.characterMoney = readAmount(item.member("characterMoney"), "characterMoney");
        const JsonNode earned = item.member("upgradeLvlEarn");
        for (size_t k = 0; k < earned.count(); ++k) {
            c.upgradeLevelEarn.push_back(readAmount(earned.element(k), "upgradeLvlEarn"));
        }
        parsed.characters.push_back(std::move(c));
    }
    parsed.money = readAmount(root.member("money"), "money");
    parsed.fingerLevel = readLevel(root, "fingerLevel", 1);
    parsed.fingerNextUpgrade = readTime(root, "fingerNextUpgrade");
    parsed.fingerUpgradeLevel = readLevel(root, "fingerUpgradeLevel", 0);
    parsed.fingerBonusLevel = readLevel(root, "fingerBonusLevel", 0);
    parsed.atmBonusLevel = readLevel(root, "atmBonusLevel", 0);
    game = std::move(parsed);
    return true;
}

bool parseCounterText(const std::string& text, SavedCounter& counter) {
    JsonReader reader;
    if (!reader.parse(text)) return false;
    const JsonNode root = reader.root();
    SavedCounter parsed;
    parsed.totalMoney = readAmount(root.member("totalMoney"), "totalMoney");
    parsed.touchNumbers = readAmount(root.member("touchNumbers"), "touchNumbers");
    parsed.touchMoney = readAmount(root.member("touchMoney"), "touchMoney");
    // Kept in single precision on the way in, as the file has always been read.
    parsed.timePlay = double(readTime(root, "timePlay"));
    counter = parsed;
    return true;
}

bool parseStatusText(const std::string& text, std::vector<int>& statuses) {
    JsonReader reader;
    if (!reader.parse(text)) return false;
    const JsonNode list = reader.root().member("achievements");
    std::vector<int> parsed;
    for (size_t i = 0; i < list.count(); ++i) parsed.push_back(list.element(i).asInt(0));
    statuses = std::move(parsed);
    return true;
}

bool saveUser(const SavedGame& game) { return Utils::writeFile(buildUserText(game), SAVE_USER_FILE, true); }

bool saveCounter(const SavedCounter& counter) {
    return Utils::writeFile(buildCounterText(counter), SAVE_COUNTER_FILE, true);
}

bool saveStatuses(const std::vector<int>& statuses) {
    return Utils::writeFile(buildStatusText(statuses), SAVE_STATUS_FILE, true);
}

bool loadUser(SavedGame& game) { return parseUserText(Utils::readFile(SAVE_USER_FILE, false, true), game); }

bool loadCounter(SavedCounter& counter) {
    return parseCounterText(Utils::readFile(SAVE_COUNTER_FILE, false, true), counter);
}

bool loadStatuses(std::vector<int>& statuses) {
    return parseStatusText(Utils::readFile(SAVE_STATUS_FILE, false, true), statuses);
}

}  // namespace SaveCodec
