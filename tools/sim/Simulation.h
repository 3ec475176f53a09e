#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "data/HistoryCodec.h"
#include "engine/Ref.h"

class BigNumber;
class GameController;
class GameModel;

namespace sim {

class Strategy;

enum class StrategyKind { IDLE, TAPPER, GREEDY, PATIENT };

// The strategy's name on the command line, or false for an unknown one.
bool strategyFromName(const std::string& name, StrategyKind& kind);
const char* strategyName(StrategyKind kind);

struct Settings {
    StrategyKind strategy = StrategyKind::GREEDY;
    double hours = 1;
    double tapsPerSecond = 4;
    uint32_t seed = 1;
    // The packaged resource folder (with xhdpi/ and its tables).
    std::string resources;
    // A folder holding a saved game to start from; empty for a new game.
    std::string fromSave;
    // The game's frame: the same 60 frames a second the game runs at.
    double frameSeconds = 1.0 / 60;
    // Whether hits throw coins that fly in the physics world as on screen; every hit earns the
    // same either way.
    bool physics = false;
};

// What a purchase changed, as the CSV and the summary name it.
enum class PurchaseKind { HIRE, LEVEL_UP, UPGRADE, FINGER_LEVEL_UP, FINGER_UPGRADE, ATM_BONUS, SKIP_WAIT };
const char* purchaseName(PurchaseKind kind);

// The state of the game at one moment. Money texts are the model's own decimal digits.
struct Sample {
    double time = 0;
    std::string money;
    std::string totalMoney;
    // Earned over the time since the previous sample, taps and combo included.
    double incomePerSecond = 0;
    // The staff's money per second and the money of one tap, as the model shows them.
    std::string staffPerSecond;
    std::string moneyPerTap;
    int combo = 1;
    std::string taps;
    int fingerLevel = 0;
    int fingerUpgrade = 0;
    int atmBonus = 0;
    int levels[9] = {};
    int upgrades[9] = {};
    int achievements = 0;
};

struct Purchase {
    PurchaseKind kind = PurchaseKind::LEVEL_UP;
    // 0 to 8 a character, 9 the finger, 10 the machine.
    int target = 0;
    std::string price;
    // The state right after it.
    Sample after;
};

// A run of the real game model and controller with no window, no scene and no sound device.
// The model's files go to a writable folder of the caller's choosing (never the player's), the
// taps and purchases go through the controller exactly as the screens post them.
class Simulation {
public:
    Simulation(Settings settings, std::string writableDir);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // Checks the tables (and the save), then builds the model and the controller. On failure
    // returns one sentence naming the file at fault and leaves nothing running.
    std::string open();

    // Plays the whole time. progress, when set, is called now and then with the share done.
    void run(const std::function<void(double)>& progress = nullptr);

    // Plays up to the given moment of simulated time; run() is this with the full time.
    void runUntil(double seconds);

    const Settings& settings() const { return settings_; }
    double now() const { return now_; }
    const std::vector<Sample>& samples() const { return samples_; }
    const std::vector<Purchase>& purchases() const { return purchases_; }
    // The history the save given to --from-save brought (its history.dat), as it was before the
    // run; empty for a new game or a save without one.
    const std::vector<HistorySample>& savedHistory() const { return savedHistory_; }
    unsigned long frames() const { return frames_; }
    // The model's own frame steps only, in seconds of wall time; the rest is taps and shopping.
    double modelSeconds() const { return modelSeconds_; }
    double shopSeconds() const { return shopSeconds_; }

    // Writes the model's three save files into the writable folder, as on closing the game.
    void save();

    GameModel* model() const { return model_; }
    // Posts an event through the shared notifier, as a screen does.
    void post(int id, int type, engine::Ref* arg = nullptr);
    // A purchase through the controller; recorded when it changed something.
    bool buy(PurchaseKind kind, int target, BigNumber* skipPrice = nullptr);
    // The average combo multiplier of the last half minute or so: what a tap is worth, times.
    double comboEstimate() const { return comboAverage_; }

    Sample snapshot() const;

private:
    void tap();
    void frame();
    bool sampleDue() const;
    void takeSample();

    Settings settings_;
    std::string writableDir_;
    std::vector<HistorySample> savedHistory_;
    GameModel* model_ = nullptr;
    engine::RefPtr<GameController> controller_;
    std::unique_ptr<Strategy> strategy_;
    std::unique_ptr<engine::ScopedAutoreleasePool> pool_;
    std::mt19937 random_;
    double now_ = 0;
    double nextTap_ = 0;
    double nextShop_ = 0;
    double lastSampleTime_ = -1;
    double lastSampleTotal_ = 0;
    double comboAverage_ = 1;
    unsigned long frames_ = 0;
    double modelSeconds_ = 0;
    double shopSeconds_ = 0;
    std::vector<Sample> samples_;
    std::vector<Purchase> purchases_;
    bool open_ = false;
};

// A number's decimal text, and the same as a double (for estimates only).
std::string digits(const BigNumber* n);
double approx(const BigNumber* n);

}  // namespace sim
