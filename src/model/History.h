#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/HistoryCodec.h"

class GameModel;

// The history of progress: one sample a minute of play (money, total earned, the staff's income
// and the taps per minute), one more on coming back after time away, thinned as it ages so the
// file stays small however long the game is played. It only watches the model; it changes
// nothing of the game.
class History {
public:
    // Seconds of play between two samples.
    static constexpr double SAMPLE_SECONDS = 60;
    // Wall-clock time the game may be away (closed or in the background) before the sample on
    // its return counts as the end of an offline stretch.
    static constexpr std::int64_t AWAY_SECONDS = 120;
    // Samples younger than this keep one a minute; up to HOUR_AGE one an hour; older one a day.
    static constexpr std::int64_t MINUTE_AGE = 24 * 3600;
    static constexpr std::int64_t HOUR_AGE = 90 * 24 * 3600;

    // The samples to keep at a time `now`: in each minute, hour or day (by the sample's age) the
    // latest sample of it stands for the others, carrying their purchases and whether any of them
    // came back from time away. Samples stay in time order.
    static std::vector<HistorySample> thin(const std::vector<HistorySample>& samples, std::int64_t now);

    // Reads history.dat (an unreadable one gives an empty history) and starts the next session.
    void load();
    // Forgets everything, as for a new game the tests start.
    void reset();

    // One frame of play: takes a sample when a minute of play has passed, when the session has
    // none yet, or when the wall clock has run well ahead of the play time (the game was away).
    // A new sample is thinned in and written.
    void step(float dt, GameModel& model);
    // A purchase was made; the next sample counts it.
    void notePurchase() { ++purchases_; }

    const std::vector<HistorySample>& getSamples() const { return samples_; }
    // Puts samples in place of the ones held (in time order), as a tool or test lays out a past.
    void setSamples(std::vector<HistorySample> samples, int session);
    int getSession() const { return session_; }
    // Whether new samples are written to history.dat (on unless a run such as the simulator's
    // turns it off).
    void setWriting(bool writing) { writing_ = writing; }

    // The wall clock in seconds; tests put their own in (null restores the real one).
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    std::int64_t now() const;

    // The sample the model's state makes now.
    HistorySample sampleOf(GameModel& model, bool offline);

private:
    void take(GameModel& model, bool offline);

    std::vector<HistorySample> samples_;
    int session_ = 1;
    double playSinceSample_ = 0;
    bool sampledThisSession_ = false;
    int purchases_ = 0;
    // Taps counted at the last sample (a decimal text), and the play seconds since.
    std::string tapsAtSample_;
    bool writing_ = true;
    // The file holds what the last save of this run wrote.
    bool storedIsOurs_ = false;
    std::function<std::int64_t()> clock_;
};

// log10 of an amount given in decimal digits (exact in its leading digits, whatever its length);
// zero and anything not a number give 0.
double amountLog10(const std::string& digits);
// The amount as a double (about 16 significant digits), for rates and rough comparisons.
double amountValue(const std::string& digits);
