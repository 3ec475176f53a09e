#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The progress history ("history.dat" beside the saves), as plain records. Amounts travel as
// plain decimal texts, exact however large they grow; the file is scrambled and replaced the
// way the save files are.

constexpr const char* HISTORY_FILE = "history.dat";

struct HistorySample {
    // Wall-clock seconds since 1970 when the sample was taken.
    std::int64_t time = 0;
    // The run of the game it was taken in, counting from 1.
    int session = 0;
    std::string money = "0";
    std::string totalMoney = "0";
    // The staff's money per second then.
    std::string income = "0";
    double tapsPerMinute = 0;
    // Purchases made since the sample before.
    int purchases = 0;
    // Taken on coming back after time away (the game closed or in the background).
    bool offline = false;

    bool operator==(const HistorySample&) const = default;
};

namespace HistoryCodec {

// One JSON object: {"version":1,"samples":[[time,session,"money","total","income",taps,buys,away],...]}.
std::string buildText(const std::vector<HistorySample>& samples);
// False, leaving samples untouched, when the text is not such an object. Otherwise the samples
// are filled afresh: an entry of another shape is skipped, amounts that are not plain digits
// become "0", counts below zero become zero; one log line says how many entries were repaired or
// skipped. The result is in time order.
bool parseText(const std::string& text, std::vector<HistorySample>& samples);

// The samples as a table for people, one line each, amounts in full:
// "2027-01-03 06:00:00 UTC  session 3  money 1234  total 5678  income/s 12  taps/min 30.0  buys 2  away".
std::string tableText(const std::vector<HistorySample>& samples);

// Through the scrambled file store: the file that loads is first kept as "history.dat.bak".
// storedIsGood says the file there is the one the last save wrote, so it need not be read again
// to know that it loads.
bool save(const std::vector<HistorySample>& samples, bool storedIsGood = false);
// The samples of the file, else of its last good copy; a damaged file is kept as
// "history.dat.damaged". Neither loading gives an empty history (false), never a failure.
bool load(std::vector<HistorySample>& samples);

}  // namespace HistoryCodec
