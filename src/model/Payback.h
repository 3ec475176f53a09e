#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

class GameModel;
class History;

// The best-buy hint: for every target's next purchase, how long until it has paid for itself,
// counting the wait to afford it: max(price - money, 0) / income + price / added income. Income
// is the staff's money per second plus what taps bring at the player's recent pace; the added
// income is that figure after the purchase less the figure now, both by the model's own rules.
enum class PurchaseKind { LEVEL_UP, UPGRADE, ATM_BONUS };

struct PaybackOption {
    // A staff id, FINGER_ID or ATM_ID.
    int target = -1;
    PurchaseKind kind = PurchaseKind::LEVEL_UP;
    // Levels bought at once (the buy-many choice for staff level-ups, else 1).
    int count = 1;
    engine::RefPtr<BigNumber> price;
    engine::RefPtr<BigNumber> addedIncome;
    double seconds = 0;
};

// The formula itself, in seconds; infinity when it never pays (no added income, or money short
// with no income to wait on).
double paybackSeconds(const BigNumber* price, const BigNumber* money, const BigNumber* income,
                      const BigNumber* addedIncome);

// The income per second the hint counts with: staff income plus money per tap x taps per second.
BigNumber* incomePerSecond(GameModel& model, double tapsPerSecond);

// Every purchase the upgrade board offers now that pays back at all, soonest first (ties keep
// the order staff by id, finger, machine). buyMany is the staff level-up choice (1, 10, 100 or
// BUY_MANY_MAX). Reading it changes nothing the game keeps.
std::vector<PaybackOption> paybackOrder(GameModel& model, int buyMany, double tapsPerSecond);

// The player's recent taps per second, from the history's latest sample of this session.
double recentTapsPerSecond(const History& history);

// "4 min 12 s", "2 h 5 min", "3 d 4 h", "12 s"; "never" for infinity.
std::string paybackText(double seconds);
