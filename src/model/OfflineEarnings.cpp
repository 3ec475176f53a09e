#include "model/OfflineEarnings.h"

#include <algorithm>
#include <ctime>

#include "data/Settings.h"
#include "model/Counter.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"

namespace {

std::function<std::int64_t()>& clockFunction() {
    static std::function<std::int64_t()> clock;
    return clock;
}

bool& requested() {
    static bool pending = false;
    return pending;
}

// Guards the stamp written by collect's own save against being written twice.
bool& collecting() {
    static bool busy = false;
    return busy;
}

}  // namespace

namespace OfflineEarnings {

void setClock(std::function<std::int64_t()> clock) {
    clockFunction() = std::move(clock);
}

std::int64_t now() {
    if (clockFunction()) return clockFunction()();
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t paidSeconds(std::int64_t savedAt, std::int64_t at) {
    if (savedAt <= 0 || at <= savedAt) return 0;
    return std::min(at - savedAt, CAP_SECONDS);
}

BigNumber* amountFor(const BigNumber* perSecond, std::int64_t seconds) {
    if (!perSecond || seconds <= 0) {
        BigNumber* zero = BigNumber::create();
        zero->initialize(0);
        return zero;
    }
    // Whole seconds at a half share: the factor has at most one decimal, so the hundredths the
    // multiplication keeps lose nothing.
    return perSecond->multiplyRationalNumber(static_cast<double>(seconds) * SHARE);
}

Result collect(GameModel* model) {
    Result result;
    Settings& settings = SettingsStore::current();
    if (!model || !settings.offlineEarnings) return result;
    const std::int64_t at = now();
    const std::int64_t seconds = paidSeconds(settings.savedAt, at);
    if (settings.savedAt <= 0) {
        // The first start with the option on: count from here.
        settings.savedAt = at;
        SettingsStore::save();
        return result;
    }
    if (seconds <= 0) return result;
    Counter* counter = model->getCounter();
    engine::RefPtr<BigNumber> amount = amountFor(counter ? counter->getTotalSpeed() : nullptr, seconds);
    result.awaySeconds = at - settings.savedAt;
    result.paidSeconds = seconds;
    settings.savedAt = at;
    if (!amount->equalToZero()) {
        model->addMoney(amount);
        if (counter && counter->getTotalMoney())
            counter->setTotalMoney(counter->getTotalMoney()->add(amount));
        result.amount = amount;
    }
    // Saved at once: a quit before the next autosave must not pay the same time again.
    collecting() = true;
    model->saveGame();
    model->saveCounter();
    collecting() = false;
    SettingsStore::save();
    return result;
}

void noteSaved() {
    Settings& settings = SettingsStore::current();
    if (!settings.offlineEarnings || collecting()) return;
    settings.savedAt = std::max(settings.savedAt, now());
    SettingsStore::save();
}

void setEnabled(bool enabled) {
    Settings& settings = SettingsStore::current();
    settings.offlineEarnings = enabled;
    if (enabled) settings.savedAt = std::max(settings.savedAt, now());
}

void requestCheck() {
    requested() = true;
}

bool takeRequest() {
    const bool pending = requested();
    requested() = false;
    return pending;
}

}  // namespace OfflineEarnings
