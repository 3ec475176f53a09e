#include "data/HistoryCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "engine/Log.h"

namespace {

constexpr int VERSION = 1;
constexpr size_t FIELDS = 8;
constexpr int DAMAGED_KEPT = 3;

std::string backupName() {
    return std::string(HISTORY_FILE) + ".bak";
}

bool storedFileLoads() {
    if (!Utils::hasStoredFile(HISTORY_FILE)) return false;
    engine::LogCapture quiet;
    std::vector<HistorySample> scratch;
    return HistoryCodec::parseText(Utils::readFile(HISTORY_FILE, false, true), scratch);
}

// An amount as the file holds it; anything but a text of digits is a repair.
std::string amountOf(const nlohmann::json& value, bool& repaired) {
    if (!value.is_string()) {
        repaired = true;
        return "0";
    }
    engine::LogCapture quiet;
    const std::string text = value.get<std::string>();
    std::string clean = SaveCodec::cleanAmount(text, "history");
    // Leading zeros dropped are no damage; anything else turned to "0" is.
    if (clean == "0" && text.find_first_not_of('0') != std::string::npos) repaired = true;
    return clean;
}

}  // namespace

namespace HistoryCodec {

// Built by hand, not through a JSON tree: a year's history is a few megabytes written once a
// minute, and the tree took most of that frame.
std::string buildText(const std::vector<HistorySample>& samples) {
    std::string text = "{\"version\":" + std::to_string(VERSION) + ",\"samples\":[";
    size_t size = text.size() + 2;
    for (const HistorySample& s : samples)
        size += s.money.size() + s.totalMoney.size() + s.income.size() + 64;
    text.reserve(size);
    char number[64];
    for (size_t i = 0; i < samples.size(); ++i) {
        const HistorySample& s = samples[i];
        // Amounts are digits only (the model writes them, the parser cleans them), so they need
        // no escaping.
        const double taps = std::isfinite(s.tapsPerMinute) ? s.tapsPerMinute : 0.0;
        text += i ? ",[" : "[";
        text += std::to_string(s.time);
        text += ',';
        text += std::to_string(s.session);
        text += ",\"";
        text += s.money;
        text += "\",\"";
        text += s.totalMoney;
        text += "\",\"";
        text += s.income;
        text += "\",";
        // Enough digits to read back the same double.
        std::snprintf(number, sizeof number, "%.17g", taps);
        text += number;
        text += ',';
        text += std::to_string(s.purchases);
        text += s.offline ? ",1]" : ",0]";
    }
    text += "]}";
    return text;
}

bool parseText(const std::string& text, std::vector<HistorySample>& samples) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return false;
    const auto list = json.find("samples");
    if (list == json.end() || !list->is_array()) return false;
    std::vector<HistorySample> parsed;
    parsed.reserve(list->size());
    int skipped = 0, repaired = 0;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_array() || entry.size() < FIELDS || !entry[0].is_number_integer() ||
            !entry[1].is_number_integer()) {
            ++skipped;
            continue;
        }
        HistorySample s;
        bool fixed = false;
        s.time = entry[0].get<std::int64_t>();
        s.session = std::max(0, int(std::clamp<std::int64_t>(entry[1].get<std::int64_t>(), 0, 1 << 30)));
        s.money = amountOf(entry[2], fixed);
        s.totalMoney = amountOf(entry[3], fixed);
        s.income = amountOf(entry[4], fixed);
        if (entry[5].is_number()) s.tapsPerMinute = entry[5].get<double>();
        if (!std::isfinite(s.tapsPerMinute) || s.tapsPerMinute < 0) {
            s.tapsPerMinute = 0;
            fixed = true;
        }
        if (entry[6].is_number_integer())
            s.purchases = int(std::clamp<std::int64_t>(entry[6].get<std::int64_t>(), 0, 1 << 30));
        else
            fixed = true;
        s.offline = entry[7].is_number() && entry[7].get<double>() != 0;
        repaired += fixed ? 1 : 0;
        parsed.push_back(std::move(s));
    }
    if (skipped || repaired)
        engine::log("History: %d entries of %s skipped, %d repaired", skipped, HISTORY_FILE, repaired);
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const HistorySample& a, const HistorySample& b) { return a.time < b.time; });
    samples = std::move(parsed);
    return true;
}

std::string tableText(const std::vector<HistorySample>& samples) {
    std::string out;
    for (const HistorySample& s : samples) {
        char when[32] = "?";
        const std::time_t time = static_cast<std::time_t>(s.time);
        std::tm parts{};
        if (gmtime_r(&time, &parts)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &parts);
        char taps[32];
        std::snprintf(taps, sizeof taps, "%.1f", s.tapsPerMinute);
        out += std::string(when) + "  session " + std::to_string(s.session) + "  money " + s.money +
               "  total " + s.totalMoney + "  income/s " + s.income + "  taps/min " + taps + "  buys " +
               std::to_string(s.purchases) + (s.offline ? "  away" : "") + "\n";
    }
    return out;
}

bool save(const std::vector<HistorySample>& samples, bool storedIsGood) {
    if (storedIsGood || storedFileLoads()) Utils::keepCopy(HISTORY_FILE, backupName(), 1);
    return Utils::writeFile(buildText(samples), HISTORY_FILE, true);
}

bool load(std::vector<HistorySample>& samples) {
    const bool stored = Utils::hasStoredFile(HISTORY_FILE);
    if (stored && parseText(Utils::readFile(HISTORY_FILE, false, true), samples)) return true;
    if (stored) {
        engine::log("History: %s is damaged, kept as %s.damaged", HISTORY_FILE, HISTORY_FILE);
        Utils::keepCopy(HISTORY_FILE, std::string(HISTORY_FILE) + ".damaged", DAMAGED_KEPT);
    }
    if (Utils::hasStoredFile(backupName()) &&
        parseText(Utils::readFile(backupName(), false, true), samples)) {
        engine::log("History: loaded the earlier copy %s", backupName().c_str());
        return true;
    }
    samples.clear();
    return false;
}

}  // namespace HistoryCodec
