#include "model/History.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>

#include "model/Counter.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "numeric/NumberText.h"

namespace {

// The bucket a sample of that age falls in: its resolution (0 minute, 1 hour, 2 day) and index.
std::pair<int, std::int64_t> bucketOf(std::int64_t time, std::int64_t now) {
    const std::int64_t age = now - time;
    // Floor division, so times before 1970 (a clock gone wrong) still fall in whole buckets.
    const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && (a < 0)); };
    if (age <= History::MINUTE_AGE) return {0, floorDiv(time, 60)};
    if (age <= History::HOUR_AGE) return {1, floorDiv(time, 3600)};
    return {2, floorDiv(time, 86400)};
}

}  // namespace

std::vector<HistorySample> History::thin(const std::vector<HistorySample>& samples, std::int64_t now) {
    std::vector<HistorySample> kept;
    kept.reserve(samples.size());
    std::pair<int, std::int64_t> last{-1, 0};
    for (const HistorySample& sample : samples) {
        const auto bucket = bucketOf(sample.time, now);
        if (!kept.empty() && bucket == last) {
            // The later sample stands for the bucket and carries what the earlier one knew.
            HistorySample merged = sample;
            merged.purchases += kept.back().purchases;
            merged.offline = merged.offline || kept.back().offline;
            kept.back() = std::move(merged);
        } else {
            kept.push_back(sample);
            last = bucket;
        }
    }
    return kept;
}

std::int64_t History::now() const {
    return clock_ ? clock_() : static_cast<std::int64_t>(std::time(nullptr));
}

void History::load() {
    reset();
    HistoryCodec::load(samples_);
    int last = 0;
    for (const HistorySample& sample : samples_) last = std::max(last, sample.session);
    session_ = last + 1;
    samples_ = thin(samples_, now());
}

void History::setSamples(std::vector<HistorySample> samples, int session) {
    samples_ = std::move(samples);
    session_ = session;
    sampledThisSession_ = !samples_.empty() && samples_.back().session == session;
}

void History::reset() {
    samples_.clear();
    session_ = 1;
    playSinceSample_ = 0;
    sampledThisSession_ = false;
    purchases_ = 0;
    tapsAtSample_.clear();
    storedIsOurs_ = false;
}

HistorySample History::sampleOf(GameModel& model, bool offline) {
    HistorySample sample;
    // Never before the last sample: a clock set back must not put samples out of order.
    sample.time = samples_.empty() ? now() : std::max(now(), samples_.back().time);
    sample.session = session_;
    sample.money = decimalText(model.getScore());
    Counter* counter = model.getCounter();
    const std::string taps = decimalText(counter ? counter->getTouchNumbers() : nullptr);
    if (counter) {
        sample.totalMoney = decimalText(counter->getTotalMoney());
        sample.income = decimalText(counter->getTotalSpeed());
    }
    if (!tapsAtSample_.empty() && playSinceSample_ > 0) {
        const double tapped = std::max(0.0, amountValue(taps) - amountValue(tapsAtSample_));
        sample.tapsPerMinute = tapped * 60.0 / playSinceSample_;
    }
    sample.purchases = purchases_;
    sample.offline = offline;
    return sample;
}

void History::take(GameModel& model, bool offline) {
    samples_.push_back(sampleOf(model, offline));
    Counter* counter = model.getCounter();
    tapsAtSample_ = decimalText(counter ? counter->getTouchNumbers() : nullptr);
    playSinceSample_ = 0;
    purchases_ = 0;
    sampledThisSession_ = true;
    samples_ = thin(samples_, samples_.back().time);
    if (writing_) storedIsOurs_ = HistoryCodec::save(samples_, storedIsOurs_);
}

void History::step(float dt, GameModel& model) {
    playSinceSample_ += dt;
    if (!sampledThisSession_) {
        // The first frame of a run: the state it starts from, which ends an offline stretch when
        // the last sample is older than a short restart.
        const bool away = !samples_.empty() && now() - samples_.back().time > AWAY_SECONDS;
        playSinceSample_ = 0;
        take(model, away);
        return;
    }
    const std::int64_t sinceSample = now() - samples_.back().time;
    if (sinceSample > AWAY_SECONDS + std::int64_t(playSinceSample_)) {
        take(model, true);
    } else if (playSinceSample_ >= SAMPLE_SECONDS) {
        take(model, false);
    }
}

double amountLog10(const std::string& digits) {
    size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    const size_t length = digits.size() - first;
    // The leading digits give the fraction; the length gives the power of ten.
    const std::string lead = digits.substr(first, std::min<size_t>(length, 17));
    const double mantissa = std::strtod(lead.c_str(), nullptr);
    return std::log10(mantissa) + double(length - lead.size());
}

double amountValue(const std::string& digits) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::strtod(digits.c_str(), nullptr);
}
