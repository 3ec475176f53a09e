#include "sim/Simulation.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/AppDelegate.h"
#include "app/DesignCheck.h"
#include "app/GameController.h"
#include "bridge/Analytics.h"
#include "bridge/HostBridge.h"
#include "data/DesignTables.h"
#include "data/FileStore.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Types.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXApplication.h"
#include "orbix/OXView.h"
#include "sim/Strategy.h"
#include "sound/SoundModel.h"

namespace sim {

namespace {

// The game's design size: the play field the coins fly over.
constexpr float FIELD_WIDTH = 960;
constexpr float FIELD_HEIGHT = 640;
// Where a player's finger lands on the machine, for the hit effect.
const engine::Vec2 TAP_POINT(480, 200);
// A player's taps are not a metronome: each gap is the nominal one give or take a quarter.
constexpr double TAP_JITTER = 0.25;
// How long the combo estimate remembers, in seconds.
constexpr double COMBO_MEMORY = 30;

// The order matters: open() takes the first name as the sign that a folder holds a game and
// demands it from a save to start from, while the other two may be absent.
const char* const SAVE_FILES[] = {"user.dat", "counter.dat", "statusAchievement.dat"};
// open() reads and parses each of these before the model is built, so a bad table is reported by
// name.
const char* const TABLE_FILES[] = {CHARACTER_TABLE_FILE, FINGER_TABLE_FILE, ATM_TABLE_FILE,
                                   ACHIEVEMENT_TABLE_FILE};

// The banner and advert commands arrive every frame; nobody is there to show them.
class QuietHost : public HostBridge {
public:
    void openURL(const std::string&) override {}
    std::string getURL(const std::string&) override { return {}; }
};

// Swallows the session and event calls below. The using line keeps the base's other startSession
// overloads visible, which the override would otherwise hide.
class QuietAnalytics : public Analytics {
public:
    using Analytics::startSession;
    void startSession(const std::string&) override {}
    void endSession() override {}
    void logEvent(const std::string&) override {}
    void logEvent(const std::string&, const Parameters&) override {}
};

// The stored file as the game reads it (up to its first zero byte, unscrambled) parses as JSON.
std::string checkStoredJson(const std::string& path, const std::string& bytes) {
    // Without a zero byte find() gives npos, and substr() then takes the whole file.
    const std::string plain = Utils::decrypt(bytes.substr(0, bytes.find('\0')));
    if (!nlohmann::json::accept(plain)) return path + ": not a scrambled JSON file";
    return {};
}

// Adds a slash only where one is needed: "a" and "a/" both give "a/b". An empty folder gives the
// bare name, which is relative to the current directory.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (dir.empty() || dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

// Tries each kind against strategyName(), so the texts live in one place. A new kind has to join
// this list to be found by name; kind stays untouched when nothing matches.
bool strategyFromName(const std::string& name, StrategyKind& kind) {
    for (StrategyKind k :
         {StrategyKind::IDLE, StrategyKind::TAPPER, StrategyKind::GREEDY, StrategyKind::PATIENT}) {
        if (name == strategyName(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

const char* strategyName(StrategyKind kind) {
    switch (kind) {
        case StrategyKind::IDLE:
            return "idle";
        case StrategyKind::TAPPER:
            return "tapper";
        case StrategyKind::GREEDY:
            return "greedy";
        case StrategyKind::PATIENT:
            return "patient";
    }
    return "?";
}

const char* purchaseName(PurchaseKind kind) {
    switch (kind) {
        case PurchaseKind::HIRE:
            return "hire";
        case PurchaseKind::LEVEL_UP:
            return "level-up";
        case PurchaseKind::UPGRADE:
            return "upgrade";
        case PurchaseKind::FINGER_LEVEL_UP:
            return "finger-level-up";
        case PurchaseKind::FINGER_UPGRADE:
            return "finger-upgrade";
        case PurchaseKind::ATM_BONUS:
            return "atm-bonus";
        case PurchaseKind::SKIP_WAIT:
            return "skip-wait";
    }
    return "?";
}

// toString() hands over an array that has to be freed with delete[], hence the copy. Null counts
// as zero.
std::string digits(const BigNumber* n) {
    if (!n) return "0";
    char* text = n->toString();
    std::string result = text;
    delete[] text;
    return result;
}

// Goes through the decimal text, so only the first 15 digits or so survive, and a number beyond
// about 1e308 becomes infinity.
double approx(const BigNumber* n) {
    return n ? std::strtod(digits(n).c_str(), nullptr) : 0;
}

// The seed is read from settings_, not from the parameter, which has been moved from by then. This
// needs settings_ to stay declared before random_.
Simulation::Simulation(Settings settings, std::string writableDir)
    : settings_(std::move(settings)), writableDir_(std::move(writableDir)), random_(settings_.seed) {}

Simulation::~Simulation() {
    // Set only once the model exists; when open() stopped at an earlier check there are no
    // singletons to take down.
    if (!open_) return;
    // The controller leaves the notifier first, then the model and everything it reached for.
    controller_ = nullptr;
    GameModel::destroyInstance();
    SoundModel::destroyInstance();
    orbix::OXApplication::destroyInstance();
    engine::Director::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    Analytics::destroyInstance();
    HostBridge::destroyInstance();
    // Goes after the singletons, so what they autorelease while being destroyed still has a pool
    // to land in.
    pool_.reset();
}

std::string Simulation::open() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(settings_.resources);
    files->setSearchPaths({"xhdpi", "sound"});
    files->setWritablePath(writableDir_);

    for (const char* table : TABLE_FILES) {
        const std::string path = files->fullPathForFilename(table);
        std::string bytes;
        if (path.empty() || !engine::FileUtils::readRegularFile(path, bytes)) {
            return joinPath(joinPath(settings_.resources, "xhdpi"), table) + ": cannot read the design table";
        }
        if (std::string problem = checkStoredJson(path, bytes); !problem.empty()) return problem;
    }

    const std::string writable = files->getWritablePath();
    if (engine::FileUtils::isRegularFile(writable + SAVE_FILES[0])) {
        return writable + SAVE_FILES[0] + ": the simulator's folder already holds a game";
    }
    if (!settings_.fromSave.empty()) {
        // The player's files are read, never written: the run plays on copies.
        for (const char* name : SAVE_FILES) {
            const std::string path = joinPath(settings_.fromSave, name);
            std::string bytes;
            const bool required = name == SAVE_FILES[0];
            if (!engine::FileUtils::readRegularFile(path, bytes)) {
                if (!required && access(path.c_str(), F_OK) != 0) continue;
                return path + ": cannot read the saved game";
            }
            if (std::string problem = checkStoredJson(path, bytes); !problem.empty()) return problem;
            if (!Utils::replaceFile(writable + name, bytes))
                return writable + name + ": cannot copy the saved game";
        }
        // Its history, when it has one, is drawn beside the run; a damaged one is no history.
        std::string history;
        if (engine::FileUtils::readRegularFile(joinPath(settings_.fromSave, HISTORY_FILE), history) &&
            !Utils::replaceFile(writable + HISTORY_FILE, history))
            return writable + HISTORY_FILE + ": cannot copy the saved game's history";
    }

    pool_ = std::make_unique<engine::ScopedAutoreleasePool>();
    HostBridge::setInstance(std::make_unique<QuietHost>());
    Analytics::setInstance(std::make_unique<QuietAnalytics>());
    // The model seeds nothing itself; the coins' flight draws from this.
    srand48(long(settings_.seed));

    // The coins and the staff take their sizes from the game's sprite sheets, as in the game.
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : AppDelegate::SPRITE_SHEETS) frames->addSpriteFramesWithFile(sheet);

    model_ = GameModel::getInstance();
    open_ = true;
    savedHistory_ = model_->getHistory().getSamples();
    // A run of simulated hours has no wall clock of its own: its samples would all be stamped
    // the same minute. The CSV is the run's history.
    model_->getHistory().setWriting(false);
    if (std::string problem = findDesignTableProblem(model_); !problem.empty()) return problem;
    model_->setDisplayResolutionSize(engine::Size(FIELD_WIDTH, FIELD_HEIGHT));
    if (settings_.physics) {
        model_->initialize();
    } else {
        // Without a physics world no coin is thrown: every hit pays the same, and the coins'
        // flight and looks would take most of the time.
        model_->setCoinsThrown(false);
        model_->play();
    }
    controller_ = GameController::create();
    strategy_ = makeStrategy(settings_.strategy);
    pool_->drain();

    nextTap_ = 0;
    takeSample();
    return {};
}

// The temporary view serves only as the sender. buy() reads the model straight after this returns,
// so it counts on the handlers having run by then.
void Simulation::post(int id, int type, engine::Ref* arg) {
    orbix::OXView view;
    view.notify(id, type, nullptr, 0, arg);
}

// Posts the event a button would post, then looks for a change in the model. False means nothing
// changed, and no purchase is recorded.
bool Simulation::buy(PurchaseKind kind, int target, BigNumber* skipPrice) {
    Finger* finger = model_->getFinger();
    Character* character = isStaffId(target) ? model_->getCharacter(target) : nullptr;
    // Kept from before the event, so the recorded price is what really left the bank and not what
    // was asked.
    const engine::RefPtr<BigNumber> before = model_->getScore();
    auto levels = [&] {
        // Packs both counters into one number so that a change in either shows: level 12 with step
        // 3 is 12003, a level more makes 13003, a step more 12004.
        if (target == FINGER_ID) return finger->getLevel() * 1000 + finger->getUpgradeLevel();
        if (target == ATM_ID) return model_->getAtm()->getBonusLevel();
        return character ? character->getLevel() * 1000 + character->getUpgradeLevel() : 0;
    };
    const int was = levels();
    switch (kind) {
        // A hire is the level-up from zero and uses the same event; the kind only decides how the
        // purchase is recorded.
        case PurchaseKind::HIRE:
        case PurchaseKind::LEVEL_UP:
            post(EVT_LEVEL_UP_CHARACTER, EVT_TYPE_BUTTON, engine::Integer::create(target));
            break;
        case PurchaseKind::UPGRADE:
            post(EVT_UPGRADE_CHARACTER, EVT_TYPE_BUTTON, engine::Integer::create(target));
            break;
        case PurchaseKind::FINGER_LEVEL_UP:
            post(EVT_LEVEL_UP_FINGER, EVT_TYPE_BUTTON);
            break;
        case PurchaseKind::FINGER_UPGRADE:
            post(EVT_UPGRADE_FINGER, EVT_TYPE_BUTTON);
            break;
        case PurchaseKind::ATM_BONUS:
            post(EVT_BUY_ATM_BONUS, EVT_TYPE_BUTTON);
            break;
        case PurchaseKind::SKIP_WAIT: {
            if (!skipPrice) return false;
            // The event's argument lives as long as its delivery, as the board's does.
            engine::ScopedAutoreleasePool deliveryPool;
            engine::Dictionary* argument = engine::Dictionary::create();
            argument->setObject(engine::Integer::create(target), "id");
            argument->setObject(skipPrice, "price");
            // The board hands the price over with a reference of its own, which the controller drops.
            skipPrice->retain();
            // A skip raises no level, so its success is read from the remaining wait instead.
            const float waitBefore = target == FINGER_ID
                                         ? finger->getTimeToNextUpgrade()
                                         : (character ? character->getTimeToNextUpgrade() : 0);
            post(target == FINGER_ID ? EVT_SKIP_FINGER_WAIT : EVT_SKIP_CHARACTER_WAIT, EVT_TYPE_BUTTON,
                 argument);
            const float waitAfter = target == FINGER_ID ? finger->getTimeToNextUpgrade()
                                                        : (character ? character->getTimeToNextUpgrade() : 0);
            if (waitAfter == waitBefore) return false;
            break;
        }
    }
    if (kind != PurchaseKind::SKIP_WAIT && levels() == was) return false;
    Purchase purchase;
    purchase.kind = kind;
    purchase.target = target;
    engine::RefPtr<BigNumber> paid = before->minus(model_->getScore());
    purchase.price = digits(paid);
    purchase.after = snapshot();
    purchases_.push_back(std::move(purchase));
    return true;
}

void Simulation::tap() {
    post(EVT_HIT_ATM, EVT_TYPE_SYSTEM);
    engine::Vec2 point = TAP_POINT;
    // The effect event carries a plain point, as the game scene posts it.
    orbix::OXView view;
    // The pointer leads to a local, so a handler may use it during the call but must not keep it.
    view.notify(EVT_HIT_EFFECT, EVT_TYPE_HIT, nullptr, 0, &point);
}

// One step of simulated time. Taps come before the model's step, and shopping and sampling after
// it, so both see the state the step left.
void Simulation::frame() {
    const double dt = settings_.frameSeconds;
    if (strategy_->taps() && settings_.tapsPerSecond > 0) {
        // A loop, because a tap rate above the frame rate needs several taps in one frame.
        while (nextTap_ <= now_) {
            tap();
            std::uniform_real_distribution<double> jitter(1 - TAP_JITTER, 1 + TAP_JITTER);
            // Counts on from the time the tap was due, not from now_, so waiting for the next
            // frame does not lower the rate. At 4 taps a second the gaps run from 0.1875 to 0.3125
            // seconds.
            nextTap_ += jitter(random_) / settings_.tapsPerSecond;
        }
    }
    const auto start = std::chrono::steady_clock::now();
    model_->update(float(dt));
    modelSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    now_ += dt;
    ++frames_;
    const double weight = dt / COMBO_MEMORY;
    // A moving average that forgets gradually. At 60 frames a second the weight is 1/1800, so a
    // combo held at a new value closes about 63% of the distance in 30 seconds.
    comboAverage_ += (model_->getCombo()->getCurrentComboInt() - comboAverage_) * weight;

    if (now_ >= nextShop_) {
        const auto shopStart = std::chrono::steady_clock::now();
        // Built anew for each visit, so the upgrades it remembers buying do not carry over to the
        // next second.
        Shop shop(*this);
        strategy_->shop(shop);
        shopSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - shopStart).count();
        nextShop_ += 1.0;
    }
    if (sampleDue()) takeSample();
    // Releases the frame's temporaries; left to pile up, they would grow through a run of millions
    // of frames.
    pool_->drain();
}

bool Simulation::sampleDue() const {
    // Dense at the start, where the game changes fastest, then sparser: a 100-hour run stays at
    // a few thousand rows.
    const double gap = now_ < 600 ? 1 : now_ < 7200 ? 10 : 60;
    // The small slack absorbs the rounding of many added frame times, which could otherwise push a
    // sample one frame late. The gaps give about 600 rows in the first ten minutes, 660 more up to
    // two hours and then 60 an hour.
    return now_ - lastSampleTime_ >= gap - 1e-9;
}

void Simulation::takeSample() {
    Sample sample = snapshot();
    const double total = std::strtod(sample.totalMoney.c_str(), nullptr);
    if (lastSampleTime_ >= 0 && now_ > lastSampleTime_) {
        // Uses the total ever earned, so spending does not count as negative income: 1000 growing
        // to 1600 in 10 seconds is 60 a second. The first sample has nothing to compare with and
        // keeps 0.
        sample.incomePerSecond = (total - lastSampleTotal_) / (now_ - lastSampleTime_);
    }
    lastSampleTime_ = now_;
    lastSampleTotal_ = total;
    samples_.push_back(std::move(sample));
}

// Leaves incomePerSecond at 0, since only takeSample() knows the sample before; the state stored
// with a purchase therefore carries no income.
Sample Simulation::snapshot() const {
    Sample s;
    s.time = now_;
    Counter* counter = model_->getCounter();
    s.money = digits(model_->getScore());
    s.totalMoney = digits(counter->getTotalMoney());
    s.staffPerSecond = digits(counter->getTotalSpeed());
    s.moneyPerTap = digits(counter->getMoneyPerTouch());
    s.combo = model_->getCombo()->getCurrentComboInt();
    s.taps = digits(counter->getTouchNumbers());
    Finger* finger = model_->getFinger();
    s.fingerLevel = finger->getLevel();
    s.fingerUpgrade = finger->getUpgradeLevel();
    s.atmBonus = model_->getAtm()->getBonusLevel();
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        if (Character* c = model_->getCharacter(id)) {
            s.levels[id] = c->getLevel();
            s.upgrades[id] = c->getUpgradeLevel();
        }
    }
    s.achievements = model_->getUnlockedAchievementCount();
    return s;
}

void Simulation::runUntil(double seconds) {
    // The half frame makes the run stop at the frame nearest to the goal. For 1 second at 60
    // frames a second it stops after frame 60 even when the added times come to slightly under 1.
    const double dt = settings_.frameSeconds;
    while (now_ + dt * 0.5 < seconds) frame();
}

void Simulation::run(const std::function<void(double)>& progress) {
    const double end = settings_.hours * 3600;
    // Progress at every simulated minute is often enough for a bar and costs nothing.
    for (double next = 60; now_ + settings_.frameSeconds * 0.5 < end; next += 60) {
        // The last slice is cut at the end: a run of 90 seconds plays to 60 and then to 90.
        runUntil(std::min(next, end));
        if (progress) progress(now_ / end);
    }
    // Closes the record with the final state, unless a sample was already taken at this very
    // moment.
    if (samples_.empty() || samples_.back().time < now_) takeSample();
}

void Simulation::save() {
    model_->saveGame();
    model_->saveCounter();
    model_->saveStatusAchievement();
}

}  // namespace sim
