// The history parser on any bytes. Whatever parses must build a text that parses back to the
// same samples: a history the game wrote must always load again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/HistoryCodec.h"
#include "engine/Log.h"
#include "model/History.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    std::vector<HistorySample> samples;
    if (!HistoryCodec::parseText(text, samples)) return 0;
    std::vector<HistorySample> again;
    if (!HistoryCodec::parseText(HistoryCodec::buildText(samples), again) || again != samples) std::abort();
    // Thinning at any time keeps the order and never adds a sample.
    const auto thinned = History::thin(samples, samples.empty() ? 0 : samples.back().time);
    if (thinned.size() > samples.size()) std::abort();
    for (size_t i = 1; i < thinned.size(); ++i)
        if (thinned[i].time < thinned[i - 1].time) std::abort();
    for (const HistorySample& s : samples) (void)amountLog10(s.money);
    return 0;
}
