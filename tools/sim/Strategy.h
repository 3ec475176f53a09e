#pragma once

#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "numeric/BigNumber.h"
#include "sim/Simulation.h"

namespace sim {

// Something the upgrade board offers right now, with what it would add to the income. The gain
// is an estimate from the model's own figures and formulas; the purchase itself goes through
// the controller, which decides.
struct Offer {
    PurchaseKind kind = PurchaseKind::LEVEL_UP;
    int target = 0;
    engine::RefPtr<BigNumber> price;
    double priceValue = 0;
    // Money per second the purchase adds (taps at the player's rate included).
    double gain = 0;
    // For a skip: the wait it saves, in seconds, and the price of the upgrade it opens.
    double remaining = 0;
    double followPrice = 0;
};

// Reads the board's offers off the model. One per target and kind; an upgrade already bought
// in this shopping round is left out until the next frame refreshes the model's flags.
class Shop {
public:
    explicit Shop(Simulation& simulation) : sim_(simulation) {}

    std::vector<Offer> offers(bool withSkips);
    // The money per second the player makes now: the staff plus its taps.
    double income() const;
    double money() const;
    // Buys through the controller; false when the controller refused.
    bool buy(const Offer& offer);
    // A new round: every upgrade may be offered again.
    void newRound() { boughtUpgrade_.assign(11, false); }

private:
    double tapRate() const;
    // The part of the staff's income that every second of tapping adds again.
    double tapShare() const;
    // What one more unit of staff damage per second of a character earns, all bonuses applied.
    double staffFactor(int id) const;
    // The money per second the taps gain when the staff's total level grows by one.
    double fingerGainFromLevel() const;

    Simulation& sim_;
    std::vector<bool> boughtUpgrade_ = std::vector<bool>(11, false);
};

// How the simulated player plays: how often it taps and what it buys.
class Strategy {
public:
    virtual ~Strategy() = default;
    virtual bool taps() const = 0;
    // Called about once a second of play, between frames.
    virtual void shop(Shop& shop) = 0;
};

std::unique_ptr<Strategy> makeStrategy(StrategyKind kind);

}  // namespace sim
