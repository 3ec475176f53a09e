// An hour of play at ten frames a second by a simple player who taps steadily and buys what the
// money allows, run through the real controller and model on the packaged tables. An hour, not
// the two the balance notes speak of, because the physics of some fifty coins at once makes a
// frame cost a third of a millisecond; this player has hired the whole staff well within it.
// Every quarter of an hour the game is sent to the background and started again, so the save
// is tried on the larger numbers of later play too.
#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "model/Coin.h"

namespace {

using play::text;

constexpr float FRAME = 0.1f;
constexpr int FRAMES_PER_SECOND = 10;
constexpr int SOAK_SECONDS = 60 * 60;
constexpr int STAFF = 9;
// Every so often the player leaves the game and the process is ended, as phones do.
constexpr int RESTART_EVERY_SECONDS = 15 * 60;

class SoakTest : public play::PlayTest {
protected:
    Character* character(int id) const { return model_->getCharacter(id); }

    // The player buys, one after another, the purchase that pays for itself soonest (its price
    // over the income it adds), and saves up for it when the money is short. Upgrades count only
    // once the board would offer them.
    struct Offer {
        int event = 0;
        int target = -1;
        double price = 0;
        double gain = 0;
    };
    static double value(const BigNumber* n) { return n ? std::stod(text(n)) : 0; }
    std::vector<Offer> offers() const {
        std::vector<Offer> list;
        const double tapsPerSecond = 4.0 * model_->getCombo()->getCurrentComboInt();
        Finger* finger = model_->getFinger();
        const double dpt = value(finger->getDpt());
        list.push_back({EVT_LEVEL_UP_FINGER, -1, value(finger->getCost()),
                        dpt / std::max(1, finger->getLevel()) * tapsPerSecond});
        // The flags are refreshed by the next frame: until then an upgrade bought now still
        // reads as available, and the board would not offer it again.
        if (finger->getUpgradeAvailable() && !upgraded_.count(FINGER_ID)) {
            FingerInformation* info = model_->getFingerInformation();
            const int total = model_->getTotalCharactersLevel(), step = finger->getUpgradeLevel();
            const double ratio = value(finger->upgrade(info, total, step + 1)) /
                                 std::max(1.0, value(finger->upgrade(info, total, step)));
            list.push_back({EVT_UPGRADE_FINGER, -1, value(fingerStep(step + 1)->getPrice()),
                            dpt * (ratio - 1) * tapsPerSecond});
        }
        Atm* atm = model_->getAtm();
        if (atm->getBonusAvailable() && !upgraded_.count(ATM_ID)) {
            AtmBonus* next = atmBonus(atm->getBonusLevel() + 1);
            list.push_back(
                {EVT_BUY_ATM_BONUS, -1, value(next->getPrice()),
                 value(model_->getCounter()->getTotalSpeed()) * next->getMultiplierPercent() / 100.0});
        }
        for (int id = 0; id < STAFF; ++id) {
            Character* c = character(id);
            EntityCharacter* entity = model_->getEntityCharacter(id);
            if (c->getLevel() == 0) {
                list.push_back({EVT_LEVEL_UP_CHARACTER, id, value(c->getCost()), value(entity->getDps())});
                continue;
            }
            const double perLevel = value(c->getDps()) / c->getLevel();
            if (c->getLevel() < entity->getMaxLevel()) {
                list.push_back({EVT_LEVEL_UP_CHARACTER, id, value(c->getCost()), perLevel});
            }
            if (c->getUpgradeAvailable() && !upgraded_.count(id)) {
                EntityCharacterAvatar* next = look(id, c->getUpgradeLevel() + 1);
                const double raised = (perLevel + value(next->getAddingUnit())) * next->getMulUnit();
                list.push_back({EVT_UPGRADE_CHARACTER, id, value(next->getPrice()),
                                (raised - perLevel) * c->getLevel()});
            }
        }
        return list;
    }
    void shop() {
        upgraded_.clear();
        for (int bought = 0; bought < 50; ++bought) {
            const std::vector<Offer> list = offers();
            const Offer* best = nullptr;
            for (const Offer& offer : list) {
                if (offer.gain <= 0) continue;
                if (!best || offer.price / offer.gain < best->price / best->gain) best = &offer;
            }
            if (!best) return;
            engine::RefPtr<BigNumber> before = money()->add(0);
            if (best->target < 0) {
                post(best->event, EVT_TYPE_BUTTON);
            } else {
                const bool hiring =
                    best->event == EVT_LEVEL_UP_CHARACTER && character(best->target)->getLevel() == 0;
                analytics_->clearCalls();
                postFor(best->event, best->target);
                if (hiring && character(best->target)->getLevel() == 1) {
                    hiredAt_[best->target] = model_->getCounter()->getTimePlay();
                    // The game designer's hire is reported with the play time it took.
                    char report[96];
                    std::snprintf(report, sizeof report, "logEvent %s Time=%lf", Analytics::EVENT_GAME_DEV,
                                  model_->getCounter()->getTimePlay());
                    EXPECT_EQ(analytics_->calls(), best->target == 8 ? std::vector<std::string>{report}
                                                                     : std::vector<std::string>{});
                }
            }
            // Nothing was bought: save up for it.
            if (money()->compare(before) == 0) return;
            if (best->event != EVT_LEVEL_UP_FINGER && best->event != EVT_LEVEL_UP_CHARACTER) {
                upgraded_.insert(best->event == EVT_BUY_ATM_BONUS ? ATM_ID
                                 : best->target < 0               ? FINGER_ID
                                                                  : best->target);
            }
        }
    }

    std::set<int> upgraded_;
    std::vector<double> hiredAt_ = std::vector<double>(STAFF, -1);
};

TEST_F(SoakTest, AnHourOfPlayStaysHealthyAndHiresTheWholeStaff) {
    ASSERT_NO_FATAL_FAILURE(launch());
    // At most every tap's coin and every character's attack coin of a coin's lifetime, and
    // then some for the frame a coin leaves in.
    double coinsPerSecond = 4;
    for (int id = 0; id < STAFF; ++id)
        coinsPerSecond += 1.0 / model_->getEntityCharacter(id)->getAttackTime();
    const size_t coinBound = size_t((Coin::COIN_LIFETIME + 1) * coinsPerSecond);

    const std::string advert = std::string("openURL ") + HostBridge::SET_FULL_AD_VISIBLE;
    size_t adverts = 0;
    // All money comes from coins: the total earned is what every coin brought in.
    engine::RefPtr<BigNumber> earned = play::num("0");
    size_t mostObjects = 0;
    engine::RefPtr<BigNumber> zero = play::num("0");
    for (int second = 0; second < SOAK_SECONDS; ++second) {
        for (int f = 0; f < FRAMES_PER_SECOND; ++f) {
            if (f % 5 == 0 || f % 5 == 2) tap();
            engine::Director::getInstance()->stepFrame(FRAME);
            const size_t objects = model_->getWorldObjects()->count();
            mostObjects = std::max(mostObjects, objects);
            ASSERT_EQ(model_->getWorld()->getObjects().size(), objects) << "at " << second << " s";
            ASSERT_EQ(model_->getCoins()->count(), objects) << "at " << second << " s";
        }
        ASSERT_GE(money()->compare(zero), 0) << "at " << second << " s";
        ASSERT_NE(text(money()).front(), '-') << "at " << second << " s";
        shop();
        if ((second + 1) % RESTART_EVERY_SECONDS == 0) {
            const Snapshot before = snapshot();
            adverts += hostCalls(advert);
            earned = earned->add(scene_->paidTotal);
            app_->applicationDidEnterBackground();
            ASSERT_NO_FATAL_FAILURE(restart());
            ASSERT_EQ(snapshot().values, before.values) << "restart at " << second << " s";
            ASSERT_EQ(snapshot().statuses, before.statuses) << "restart at " << second << " s";
            // The coins in flight went with the old process.
            EXPECT_EQ(model_->getWorldObjects()->count(), 0u);
        }
    }

    std::string times;
    for (int id = 0; id < STAFF; ++id) {
        char line[64];
        std::snprintf(line, sizeof line, " %d@%.0fs", id, hiredAt_[id]);
        times += line;
    }
    std::printf("hired:%s; most coins at once %zu (bound %zu); touches %s\n", times.c_str(), mostObjects,
                coinBound, text(model_->getCounter()->getTouchNumbers()).c_str());

    EXPECT_LE(mostObjects, coinBound);
    EXPECT_EQ(text(model_->getCounter()->getTotalMoney()), text(earned->add(scene_->paidTotal)));
    EXPECT_EQ(scene_->coinsIn - scene_->coinsOut, int(model_->getWorldObjects()->count()));
    // The full-screen advert comes with every 2000th tap.
    EXPECT_EQ(adverts + hostCalls(advert), size_t(SOAK_SECONDS * 4 / 2000));
    // Each hire within the time the balance notes promise a steady tapper; the god and the game
    // designer, promised for the second hour, within the hour this player plays.
    const struct {
        int id;
        double seconds;
    } promised[] = {{1, 5 * 60},  {2, 5 * 60},  {3, 10 * 60},      {4, 10 * 60},
                    {5, 60 * 60}, {6, 60 * 60}, {7, SOAK_SECONDS}, {8, SOAK_SECONDS}};
    EXPECT_GT(hiredAt_[0], 0);
    for (const auto& hire : promised) {
        SCOPED_TRACE(hire.id);
        EXPECT_GE(character(hire.id)->getLevel(), 1);
        EXPECT_GT(hiredAt_[hire.id], 0);
        EXPECT_LE(hiredAt_[hire.id], hire.seconds);
        // Each is worth more than all before, so the staff are hired in order.
        EXPECT_GT(hiredAt_[hire.id], hiredAt_[hire.id - 1]);
    }
    EXPECT_EQ(achievementStatus(90), ACHIEVEMENT_STATUS_UNLOCKED);
}

}  // namespace
