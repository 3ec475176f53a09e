#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

class GameModel;

// Where the money comes from, worked out step by step by the model's own income rules, so every
// figure is the one the model pays (exact, in BigNumber).
struct StaffIncomeLine {
    int id = -1;
    std::string name;
    // Its damage per second, then after its own achievement effect (grandma and the game designer
    // only), after the machine bonus, and after the achievements on all staff: its income.
    engine::RefPtr<BigNumber> base;
    engine::RefPtr<BigNumber> ownEffect;
    engine::RefPtr<BigNumber> machine;
    engine::RefPtr<BigNumber> perSecond;
    // Its part of the staff's income, 0 to 1 (for the bars; not exact).
    double share = 0;
};

// One thing a tap goes through, in order: what it does ("x 3", "+ 5 %") and the money after it.
struct TapFactor {
    std::string name;
    std::string factor;
    engine::RefPtr<BigNumber> money;
    // Shown for what it is worth: it raises the staff, not the tap itself.
    bool staffOnly = false;  // The same two texts in parts, for a screen to word in the player's language:
                             // the name's English
    // with a {level} and the factor's with a {percent} (null where the text has no such part).
    const char* nameText = nullptr;
    int level = 0;
    const char* factorText = nullptr;
    double percent = 0;
    int percentDecimals = 2;
};

struct IncomeBreakdown {
    // The hired staff in the order of the model's characters.
    std::vector<StaffIncomeLine> staff;
    // Their incomes added up: the model's money per second.
    engine::RefPtr<BigNumber> staffTotal;
    std::vector<TapFactor> tap;
    // What a tap pays now, combo included.
    engine::RefPtr<BigNumber> tapPaid;
};

// The breakdown of the model as it stands. Reading it changes nothing the game keeps.
IncomeBreakdown breakdownIncome(GameModel& model);

// "x 1.25" or "+ 12.50 %" style texts for a fraction factor (two decimals, as the model applies it).
std::string factorText(double factor);
