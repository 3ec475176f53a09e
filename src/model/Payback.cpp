#include "model/Payback.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/Settings.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/RefCast.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "model/History.h"
#include "model/StaffRegistry.h"
#include "numeric/NumberFromInt.h"
#include "numeric/NumberText.h"

namespace {

// Max never plans more levels than the board's chooser offers.
constexpr int MAX_COUNT = 1000;

double valueOf(const BigNumber* number) {
    return amountValue(decimalText(number));
}

// A state of the game the income is worked out for: the model as it is, but for one staff
// member's levels, the finger's, or the machine's bonus percent.
struct Plan {
    int staffId = -1;
    int staffLevel = 0;
    int staffUpgrade = 0;
    int fingerLevel = 0;
    int fingerUpgrade = 0;
    float machinePercent = 0;
};

// The machine bonus as the model applies it (x raised by percent / 100 in single precision).
BigNumber* raiseByMachine(const BigNumber* x, float percent) {
    return x->add(engine::RefPtr<BigNumber>(x->multiplyRationalNumber(percent / 100.0f)));
}

BigNumber* staffIncome(GameModel& model, int id, const BigNumber* dps, float machinePercent) {
    engine::RefPtr<BigNumber> base = dps ? dps->add(0) : numberFromInt(0);
    const StaffMember* member = staffMember(id);
    if (member && member->ownAchievementEffect)
        base = model.achievementEffect(base, member->ownAchievementEffect);
    engine::RefPtr<BigNumber> raised = raiseByMachine(base, machinePercent);
    return model.achievementEffect(raised, 0);
}

BigNumber* incomeOf(GameModel& model, const Plan& plan, double tapsPerSecond) {
    engine::RefPtr<BigNumber> staff = numberFromInt(0);
    int totalLevel = 0;
    for (const auto& entry : model.getCharacters()->entries()) {
        auto* character = engine::refCast<Character>(entry.object);
        if (!character) continue;
        const int id = character->getCharacterId();
        int level = character->getLevel();
        engine::RefPtr<BigNumber> dps = character->getDps();
        if (id == plan.staffId) {
            level = plan.staffLevel;
            engine::RefPtr<Character> walker = Character::create();
            walker->upLevel(model.getEntityCharacter(id), plan.staffLevel, plan.staffUpgrade);
            dps = walker->getDps();
        }
        if (id >= 0 && id < CHARACTER_COUNT) totalLevel += level;
        if (level <= 0) continue;
        staff = staff->add(engine::RefPtr<BigNumber>(staffIncome(model, id, dps, plan.machinePercent)));
    }
    engine::RefPtr<Finger> finger = Finger::create();
    finger->upLevel(model.getFingerInformation(), plan.fingerLevel, plan.fingerUpgrade, totalLevel);
    engine::RefPtr<BigNumber> bonus = model.bonusFinger(staff);
    engine::RefPtr<BigNumber> perTap = finger->getDpt()->add(bonus);
    engine::RefPtr<BigNumber> taps = perTap->multiplyRationalNumber(std::max(0.0, tapsPerSecond));
    return staff->add(taps);
}

Plan currentPlan(GameModel& model) {
    Plan plan;
    Finger* finger = model.getFinger();
    plan.fingerLevel = finger->getLevel();
    plan.fingerUpgrade = finger->getUpgradeLevel();
    // bonusAtm refreshes the counter's percent from the bonus level.
    engine::RefPtr<BigNumber> zero = model.bonusAtm(engine::RefPtr<BigNumber>(numberFromInt(0)));
    plan.machinePercent = model.getCounter()->getTotalBonusPercentATM();
    return plan;
}

// The price of `count` more levels of a character, as its level rule charges them one by one;
// for Max, as many as the money pays (at least one).
int levelsAndPrice(const Character* character, EntityCharacter* record, const BigNumber* money, int choice,
                   engine::RefPtr<BigNumber>& price) {
    price = character->getCost() ? character->getCost()->add(0) : numberFromInt(0);
    if (choice == 1 || !record) return 1;
    engine::RefPtr<Character> walker = Character::create();
    engine::RefPtr<BigNumber> total = numberFromInt(0);
    engine::RefPtr<BigNumber> next = character->getCost();
    const int wanted = choice == BUY_MANY_MAX ? MAX_COUNT : choice;
    int count = 0;
    while (count < wanted && next) {
        engine::RefPtr<BigNumber> sum = total->add(next);
        if (choice == BUY_MANY_MAX && money && sum->compare(money) > 0) break;
        total = sum;
        ++count;
        walker->upLevel(record, character->getLevel() + count, character->getUpgradeLevel());
        next = walker->getCost();
    }
    if (count == 0) return 1;
    price = total;
    return count;
}

}  // namespace

double paybackSeconds(const BigNumber* price, const BigNumber* money, const BigNumber* income,
                      const BigNumber* addedIncome) {
    const double inf = std::numeric_limits<double>::infinity();
    const double added = valueOf(addedIncome);
    if (!price || added <= 0) return inf;
    double wait = 0;
    if (money && price->compare(money) > 0) {
        const double perSecond = valueOf(income);
        if (perSecond <= 0) return inf;
        wait = valueOf(engine::RefPtr<BigNumber>(price->minus(money))) / perSecond;
    }
    return wait + valueOf(price) / added;
}

BigNumber* incomePerSecond(GameModel& model, double tapsPerSecond) {
    return incomeOf(model, currentPlan(model), tapsPerSecond);
}

std::vector<PaybackOption> paybackOrder(GameModel& model, int buyMany, double tapsPerSecond) {
    const Plan now = currentPlan(model);
    engine::RefPtr<BigNumber> income = incomeOf(model, now, tapsPerSecond);
    BigNumber* money = model.getScore();
    std::vector<PaybackOption> options;
    const auto offer = [&](int target, PurchaseKind kind, int count, BigNumber* price, const Plan& after) {
        if (!price) return;
        PaybackOption option;
        option.target = target;
        option.kind = kind;
        option.count = count;
        option.price = price;
        engine::RefPtr<BigNumber> then = incomeOf(model, after, tapsPerSecond);
        option.addedIncome = then->minus(income);
        option.seconds = paybackSeconds(price, money, income, option.addedIncome);
        if (std::isfinite(option.seconds)) options.push_back(std::move(option));
    };

    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        Character* character = model.getCharacter(id);
        EntityCharacter* record = model.getEntityCharacter(id);
        if (!character || !record) continue;
        engine::RefPtr<BigNumber> price;
        const int count = levelsAndPrice(character, record, money, buyMany, price);
        Plan after = now;
        after.staffId = id;
        after.staffLevel = character->getLevel() + count;
        after.staffUpgrade = character->getUpgradeLevel();
        offer(id, PurchaseKind::LEVEL_UP, count, price, after);

        engine::Array* avatars = record->getAvatars();
        const int next = character->getUpgradeLevel() + 1;
        auto* avatar = avatars ? avatars->getObjectAtIndex<EntityCharacterAvatar>(size_t(next)) : nullptr;
        if (avatar && character->getLevel() > 0 && character->getUpgradeAvailable()) {
            after.staffLevel = character->getLevel();
            after.staffUpgrade = next;
            offer(id, PurchaseKind::UPGRADE, 1, avatar->getPrice(), after);
        }
    }

    Finger* finger = model.getFinger();
    Plan after = now;
    after.fingerLevel = finger->getLevel() + 1;
    offer(FINGER_ID, PurchaseKind::LEVEL_UP, 1, finger->getCost(), after);
    engine::Array* upgrades = model.getFingerInformation()->getUpgradeInfo();
    const int nextUpgrade = finger->getUpgradeLevel() + 1;
    auto* upgrade = upgrades ? upgrades->getObjectAtIndex<FingerUpgrade>(size_t(nextUpgrade)) : nullptr;
    if (upgrade && finger->getUpgradeAvailable()) {
        after = now;
        after.fingerUpgrade = nextUpgrade;
        offer(FINGER_ID, PurchaseKind::UPGRADE, 1, upgrade->getPrice(), after);
    }

    Atm* atm = model.getAtm();
    engine::Array* bonuses = model.getAtmInformation()->getBonusInfo();
    auto* bonus = bonuses ? bonuses->getObjectAtIndex<AtmBonus>(size_t(atm->getBonusLevel() + 1)) : nullptr;
    if (bonus && atm->getBonusAvailable()) {
        after = now;
        after.machinePercent = now.machinePercent + float(bonus->getMultiplierPercent());
        offer(ATM_ID, PurchaseKind::ATM_BONUS, 1, bonus->getPrice(), after);
    }

    std::stable_sort(options.begin(), options.end(),
                     [](const PaybackOption& a, const PaybackOption& b) { return a.seconds < b.seconds; });
    return options;
}

double recentTapsPerSecond(const History& history) {
    const auto& samples = history.getSamples();
    if (samples.empty() || samples.back().session != history.getSession()) return 0;
    return samples.back().tapsPerMinute / 60.0;
}

std::string paybackText(double seconds) {
    if (!std::isfinite(seconds)) return "never";
    const double whole = std::ceil(std::max(0.0, seconds));
    if (whole >= 1e12) return "ages";
    const auto s = static_cast<long long>(whole);
    const auto two = [](long long a, const char* ua, long long b, const char* ub) {
        return std::to_string(a) + " " + ua + (b ? " " + std::to_string(b) + " " + ub : "");
    };
    if (s < 60) return std::to_string(s) + " s";
    if (s < 3600) return two(s / 60, "min", s % 60, "s");
    if (s < 86400) return two(s / 3600, "h", s % 3600 / 60, "min");
    return two(s / 86400, "d", s % 86400 / 3600, "h");
}
