#include "sim/Strategy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/Array.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"

namespace sim {

namespace {

// A large number to read the bonus factors off the model's own rounding.
constexpr const char* PROBE = "1000000000000000";
// The amount of PROBE as a double, to divide by; the two have to change together.
constexpr double PROBE_VALUE = 1e15;
// Purchases in one shopping round at most; a rich player comes back a second later.
constexpr int ROUND_LIMIT = 200;

BigNumber* number(const char* text) {
    BigNumber* n = BigNumber::create();
    n->initialize(text);
    return n;
}

// A hit pays the attack time's whole seconds of damage once per attack time.
double attackShare(double attackTime) {
    // Guards the division. An attack time of 2.5 seconds pays 2 of them, a share of 0.8, and one
    // under a second pays nothing.
    if (attackTime <= 0) return 0;
    return std::trunc(attackTime) / attackTime;
}

// Separates what is bought once per step from levels, which can be bought again at once.
// Shop::buy() and Patient::canDouble() both depend on the distinction.
bool isUpgradeKind(PurchaseKind kind) {
    return kind == PurchaseKind::UPGRADE || kind == PurchaseKind::FINGER_UPGRADE ||
           kind == PurchaseKind::ATM_BONUS || kind == PurchaseKind::SKIP_WAIT;
}

// Price growth of a level, the same factor as the game's (a tenth per level).
constexpr double LEVEL_PRICE_GROWTH = 1.1;

}  // namespace

double Shop::money() const {
    return approx(sim_.model()->getScore());
}

// Taps per second weighted by the recent combo: 4 taps at an average combo of 2.5 count as 10.
double Shop::tapRate() const {
    return sim_.settings().tapsPerSecond * sim_.comboEstimate();
}

double Shop::income() const {
    Counter* counter = sim_.model()->getCounter();
    return approx(counter->getTotalSpeed()) + approx(counter->getMoneyPerTouch()) * tapRate();
}

// What one unit of a member's damage is worth after all bonuses. The probe is sent through the
// model's own bonus methods and divided out again, so their rules are not repeated here. If 1e15
// comes back as 1.5e15 and the tap share is 0.2, the factor is 1.5 * 1.2 = 1.8.
double Shop::staffFactor(int id) const {
    GameModel* model = sim_.model();
    engine::RefPtr<BigNumber> x = number(PROBE);
    const StaffMember* member = staffMember(id);
    if (member && member->ownAchievementEffect) x = model->achievementEffect(x, member->ownAchievementEffect);
    x = model->bonusAtm(x);
    // Applied for every member, unlike the one above, which needs an effect of the member's own.
    x = model->achievementEffect(x, 0);
    return approx(x) / PROBE_VALUE * (1 + tapShare());
}

double Shop::tapShare() const {
    // Taps pay a share of the staff's income through the finger's bonuses.
    engine::RefPtr<BigNumber> share = sim_.model()->bonusFinger(number(PROBE));
    // If the finger's bonuses return 1e13 for the probe, a hundredth, and taps count as 10 a
    // second, the share is 0.1 of the staff's income.
    return approx(share) / PROBE_VALUE * tapRate();
}

// The finger's multiplier depends on the levels of the whole staff, so a level for any member also
// raises the money of a tap. This compares the multiplier at the present total with that at one
// more: from 5.0 to 5.2 with finger level 10 and 10 taps a second it is 20 a second.
double Shop::fingerGainFromLevel() const {
    GameModel* model = sim_.model();
    Finger* finger = model->getFinger();
    FingerInformation* info = model->getFingerInformation();
    const int total = model->getTotalCharactersLevel();
    engine::RefPtr<BigNumber> now = finger->upgrade(info, total, finger->getUpgradeLevel());
    engine::RefPtr<BigNumber> next = finger->upgrade(info, total + 1, finger->getUpgradeLevel());
    return (approx(next) - approx(now)) * finger->getLevel() * tapRate();
}

std::vector<Offer> Shop::offers(bool withSkips) {
    std::vector<Offer> list;
    GameModel* model = sim_.model();
    auto add = [&](PurchaseKind kind, int target, BigNumber* price, double gain) -> Offer* {
        if (!price) return nullptr;
        Offer offer;
        offer.kind = kind;
        offer.target = target;
        offer.price = price;
        offer.priceValue = approx(price);
        offer.gain = gain;
        list.push_back(std::move(offer));
        return &list.back();
    };

    const double fromLevel = fingerGainFromLevel();
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        Character* c = model->getCharacter(id);
        EntityCharacter* record = model->getEntityCharacter(id);
        if (!c || !record) continue;
        const int level = c->getLevel();
        const double factor = staffFactor(id) * attackShare(c->getAttackTime());
        const double base = level > 0 ? approx(c->getDps()) / level : approx(record->getDps());
        add(level > 0 ? PurchaseKind::LEVEL_UP : PurchaseKind::HIRE, id, c->getCost(),
            base * factor + fromLevel);

        engine::Array* looks = record->getAvatars();
        const int step = c->getUpgradeLevel();
        auto* next = looks->getObjectAtIndex<EntityCharacterAvatar>(size_t(step + 1));
        if (!next || level <= 0 || boughtUpgrade_[size_t(id)]) continue;
        const double raised = (base + approx(next->getAddingUnit())) * next->getMulUnit();
        const double gain = (raised - base) * level * factor;
        if (c->getUpgradeAvailable()) {
            add(PurchaseKind::UPGRADE, id, next->getPrice(), gain);
        } else if (withSkips && c->getTimeToNextUpgrade() > 0 && level >= next->getRequiredLevel()) {
            Offer* skip = add(PurchaseKind::SKIP_WAIT, id, model->getSkipPrice(id), gain);
            if (!skip) continue;
            skip->remaining = c->getTimeToNextUpgrade();
            skip->followPrice = approx(next->getPrice());
        }
    }

    Finger* finger = model->getFinger();
    FingerInformation* info = model->getFingerInformation();
    const int total = model->getTotalCharactersLevel();
    const int step = finger->getUpgradeLevel();
    engine::RefPtr<BigNumber> multiplier = finger->upgrade(info, total, step);
    add(PurchaseKind::FINGER_LEVEL_UP, FINGER_ID, finger->getCost(), approx(multiplier) * tapRate());
    auto* next = info->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(size_t(step + 1));
    if (next && !boughtUpgrade_[FINGER_ID]) {
        engine::RefPtr<BigNumber> raised = finger->upgrade(info, total, step + 1);
        const double gain = (approx(raised) - approx(multiplier)) * finger->getLevel() * tapRate();
        if (finger->getUpgradeAvailable()) {
            add(PurchaseKind::FINGER_UPGRADE, FINGER_ID, next->getPrice(), gain);
        } else if (withSkips && finger->getTimeToNextUpgrade() > 0 &&
                   finger->getLevel() >= next->getRequiredLevel()) {
            if (Offer* skip = add(PurchaseKind::SKIP_WAIT, FINGER_ID, model->getSkipPrice(FINGER_ID), gain)) {
                skip->remaining = finger->getTimeToNextUpgrade();
                skip->followPrice = approx(next->getPrice());
            }
        }
    }

    Atm* atm = model->getAtm();
    auto* bonus = model->getAtmInformation()->getBonusInfo()->getObjectAtIndex<AtmBonus>(
        size_t(atm->getBonusLevel() + 1));
    if (bonus && atm->getBonusAvailable() && !boughtUpgrade_[ATM_ID]) {
        const double percent = model->getCounter()->getTotalBonusPercentATM();
        const double staff = approx(model->getCounter()->getTotalSpeed());
        const double gain = staff * bonus->getMultiplierPercent() / (100 + percent) * (1 + tapShare());
        add(PurchaseKind::ATM_BONUS, ATM_ID, bonus->getPrice(), gain);
    }
    return list;
}

// Marks an upgrade or a skip as bought so that later lists of the same round leave its target's
// upgrade out. Levels are not marked and can be bought repeatedly.
bool Shop::buy(const Offer& offer) {
    const bool bought = sim_.buy(offer.kind, offer.target,
                                 offer.kind == PurchaseKind::SKIP_WAIT ? offer.price.get() : nullptr);
    if (bought && isUpgradeKind(offer.kind)) boughtUpgrade_[size_t(offer.target)] = true;
    return bought;
}

namespace {

// With taps() false, frame() passes over its tapping loop, and the empty shop() leaves the money
// unspent.
class Idle : public Strategy {
public:
    bool taps() const override { return false; }
    void shop(Shop&) override {}
};

class Tapper : public Strategy {
public:
    bool taps() const override { return true; }
    void shop(Shop&) override {}
};

// Buys whatever pays for itself soonest, counting the time it takes to save up for it, and
// waits for it rather than spending on something worse. A wait is skipped when the skip costs
// less than what the upgrade would earn over the rest of the wait.
class Greedy : public Strategy {
public:
    bool taps() const override { return true; }
    void shop(Shop& shop) override {
        shop.newRound();
        for (int round = 0; round < ROUND_LIMIT; ++round) {
            // best points into this list, so it must not be used beyond this pass.
            const std::vector<Offer> list = shop.offers(true);
            const double money = shop.money();
            const double income = shop.income();
            const Offer* best = nullptr;
            double bestScore = std::numeric_limits<double>::infinity();
            for (const Offer& offer : list) {
                // Also keeps the division by the gain below from meeting zero.
                if (offer.gain <= 0) continue;
                double price = offer.priceValue;
                if (offer.kind == PurchaseKind::SKIP_WAIT) {
                    // A skip for 1e9 on an upgrade worth 1e6 a second is dropped with 600 seconds
                    // left, which would earn 6e8, and kept with 2000 left, which would earn 2e9.
                    if (offer.priceValue >= offer.gain * offer.remaining) continue;
                    price += offer.followPrice;
                }
                const double short_ = std::max(0.0, price - money);
                // With no income an offer beyond the present money scores infinity and so can
                // never become the best.
                const double saving = short_ <= 0  ? 0
                                      : income > 0 ? short_ / income
                                                   : std::numeric_limits<double>::infinity();
                // Seconds to save up plus seconds to earn the price back. With 100 in the bank and
                // an income of 10, a price of 300 with gain 5 scores 20 + 60 = 80 and beats a
                // price of 90 with gain 1, which scores 90.
                const double score = saving + price / offer.gain;
                if (score < bestScore) {
                    bestScore = score;
                    best = &offer;
                }
            }
            if (!best) return;
            const double needed =
                best->priceValue + (best->kind == PurchaseKind::SKIP_WAIT ? best->followPrice : 0);
            // Leaves the money alone until the best offer is within reach; for a skip that
            // includes the upgrade behind it.
            if (needed > money) return;
            // A refused purchase changes nothing, so another pass would only choose it again.
            if (!shop.buy(*best)) return;
            // The upgrade comes free with the next frame; the money stays for it.
            if (best->kind == PurchaseKind::SKIP_WAIT) return;
        }
    }
};

// Saves until its money would double its income, buying cheapest first; then buys, cheapest
// first, until it has, and starts saving again.
class Patient : public Strategy {
public:
    bool taps() const override { return true; }
    void shop(Shop& shop) override {
        shop.newRound();
        const double income = shop.income();
        if (!spending_) {
            if (!canDouble(shop.offers(false), shop.money(), income)) return;
            spending_ = true;
            // Fixed when the spending starts, so the goal does not run ahead as the income grows.
            target_ = 2 * income;
        }
        // Followed by adding up the gains of the offers bought, not by asking the model again.
        double reached = income;
        for (int round = 0; round < ROUND_LIMIT; ++round) {
            const std::vector<Offer> list = shop.offers(false);
            const Offer* cheapest = nullptr;
            for (const Offer& offer : list) {
                if (offer.gain <= 0) continue;
                if (!cheapest || offer.priceValue < cheapest->priceValue) cheapest = &offer;
            }
            // The order counts: the purchase is tried only when there is an offer and the money
            // covers it.
            if (!cheapest || cheapest->priceValue > shop.money() || !shop.buy(*cheapest)) {
                // Short of money before the income doubled: save for the rest.
                spending_ = false;
                return;
            }
            reached += cheapest->gain;
            if (reached >= target_) {
                spending_ = false;
                return;
            }
        }
    }

private:
    // Whether buying cheapest first with the money at hand adds at least the income once more.
    static bool canDouble(const std::vector<Offer>& list, double money, double income) {
        using Item = std::pair<double, const Offer*>;
        // std::greater puts the lowest price on top. The items point into list, which has to
        // outlive the queue.
        std::priority_queue<Item, std::vector<Item>, std::greater<>> cheapest;
        for (const Offer& offer : list) {
            if (offer.gain > 0) cheapest.emplace(offer.priceValue, &offer);
        }
        double gained = 0;
        while (!cheapest.empty()) {
            // Spends the money on paper only. With 250 in hand, an income of 10 and a level at 100
            // that gains 5, it takes the level at 100 and again at 110, reaches 10 and answers
            // true.
            auto [price, offer] = cheapest.top();
            cheapest.pop();
            // The cheapest is out of reach, so everything else is too.
            if (price > money) return false;
            money -= price;
            gained += offer->gain;
            if (gained >= income) return true;
            // A level can be bought again, for a tenth more.
            if (!isUpgradeKind(offer->kind)) cheapest.emplace(price * LEVEL_PRICE_GROWTH, offer);
        }
        return false;
    }

    // Outlasts a visit: when ROUND_LIMIT ends the loop before the goal, the next second goes on
    // spending toward the same target_ without asking canDouble() again.
    bool spending_ = false;
    double target_ = 0;
};

}  // namespace

std::unique_ptr<Strategy> makeStrategy(StrategyKind kind) {
    switch (kind) {
        case StrategyKind::IDLE:
            return std::make_unique<Idle>();
        case StrategyKind::TAPPER:
            return std::make_unique<Tapper>();
        case StrategyKind::GREEDY:
            return std::make_unique<Greedy>();
        case StrategyKind::PATIENT:
            return std::make_unique<Patient>();
    }
    return nullptr;
}

}  // namespace sim
