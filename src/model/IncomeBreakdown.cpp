#include "model/IncomeBreakdown.h"

#include <cmath>
#include <cstdio>

#include "data/FingerBonus.h"
#include "data/FingerInformation.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/RefCast.h"
#include "model/Character.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameModel.h"
#include "model/History.h"
#include "model/StaffRegistry.h"
#include "numeric/NumberFromInt.h"
#include "numeric/NumberText.h"

namespace {

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

BigNumber* copyOf(const BigNumber* number) {
    return number ? number->add(0) : numberFromInt(0);
}

}  // namespace

std::string factorText(double factor) {
    return format("x %.2f", factor);
}

IncomeBreakdown breakdownIncome(GameModel& model) {
    IncomeBreakdown out;
    engine::RefPtr<BigNumber> total = numberFromInt(0);
    for (const auto& entry : model.getCharacters()->entries()) {
        auto* character = engine::refCast<Character>(entry.object);
        if (!character || character->getLevel() <= 0) continue;
        StaffIncomeLine line;
        line.id = character->getCharacterId();
        line.name = character->getName();
        line.base = copyOf(character->getDps());
        const StaffMember* member = staffMember(line.id);
        line.ownEffect =
            member && member->ownAchievementEffect
                ? engine::RefPtr<BigNumber>(model.achievementEffect(line.base, member->ownAchievementEffect))
                : engine::RefPtr<BigNumber>(copyOf(line.base));
        line.machine = model.bonusAtm(line.ownEffect);
        line.perSecond = model.achievementEffect(line.machine, 0);
        total = total->add(line.perSecond);
        out.staff.push_back(std::move(line));
    }
    out.staffTotal = total;
    const double whole = amountValue(decimalText(total));
    for (StaffIncomeLine& line : out.staff)
        line.share = whole > 0 ? amountValue(decimalText(line.perSecond)) / whole : 0;

    Finger* finger = model.getFinger();
    const int level = finger ? finger->getLevel() : 0;
    engine::RefPtr<BigNumber> levelMoney = numberFromInt(std::max(0, level));
    out.tap.push_back(TapFactor{"Finger level " + std::to_string(level), "x " + std::to_string(level),
                                levelMoney, false, "Finger level {level}", level});
    engine::RefPtr<BigNumber> dpt = copyOf(finger ? finger->getDpt() : nullptr);
    const std::string multiplier =
        finger
            ? decimalText(engine::RefPtr<BigNumber>(finger->upgrade(
                  model.getFingerInformation(), model.getTotalCharactersLevel(), finger->getUpgradeLevel())))
            : "1";
    const int upgrades = finger ? finger->getUpgradeLevel() : 0;
    out.tap.push_back(TapFactor{"Finger upgrades " + std::to_string(upgrades), "x " + multiplier, dpt, false,
                                "Finger upgrades {level}", upgrades});

    // The finger bonuses add a share of the staff's income to every tap.
    double bonusShare = 0;
    engine::Array* bonuses =
        model.getFingerInformation() ? model.getFingerInformation()->getBonusInfo() : nullptr;
    for (int i = 0; finger && bonuses && i < finger->getBonusLevel(); ++i) {
        auto* bonus = bonuses->getObjectAtIndex<FingerBonus>(size_t(i));
        if (!bonus) break;
        bonusShare += bonus->getPercent();
    }
    engine::RefPtr<BigNumber> bonus = model.bonusFinger(total);
    engine::RefPtr<BigNumber> perTouch = dpt->add(bonus);
    const int bonusLevel = finger ? finger->getBonusLevel() : 0;
    out.tap.push_back(TapFactor{
        "Finger bonus " + std::to_string(bonusLevel), format("+ %.2f %% of staff", bonusShare * 100),
        perTouch, false, "Finger bonus {level}", bonusLevel, "+ {percent} % of staff", bonusShare * 100});

    Counter* counter = model.getCounter();
    const float machine = counter ? counter->getTotalBonusPercentATM() : 0;
    out.tap.push_back(TapFactor{"Machine bonus", format("+ %.2f %% staff only", machine), perTouch, true,
                                "Machine bonus", 0, "+ {percent} % staff only", machine});
    // The achievement effects on the staff: all staff, grandma's own (x 20) and the designer's.
    engine::RefPtr<BigNumber> hundred = numberFromInt(100);
    engine::RefPtr<BigNumber> raised = model.achievementEffect(hundred, 0);
    const double allStaff = amountValue(decimalText(raised)) - 100;
    out.tap.push_back(TapFactor{"Achievements", format("+ %.0f %% staff only", allStaff), perTouch, true,
                                "Achievements", 0, "+ {percent} % staff only", allStaff, 0});

    const int combo = model.getCombo() ? model.getCombo()->getCurrentComboInt() : 1;
    out.tapPaid = perTouch->multiplyRationalNumber(combo);
    out.tap.push_back(TapFactor{"Combo", "x " + std::to_string(combo), out.tapPaid, false, "Combo"});
    return out;
}
