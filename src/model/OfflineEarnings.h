#pragma once

#include <cstdint>
#include <functional>

#include "engine/Ref.h"

class BigNumber;
class GameModel;

// Offline earnings, an option that is off unless the player turns it on: the time between the
// last save and the moment the game starts or comes back from the background earns the staff's
// income per second at half rate, for at most eight hours. Time is the wall clock, read from the
// stamp each save leaves in the settings. A clock that stands before the stamp earns nothing and
// leaves the stamp where it was, so setting the clock back and forth never earns the same hours
// twice; setting it forward earns at most the cap.
namespace OfflineEarnings {

constexpr double SHARE = 0.5;
constexpr std::int64_t CAP_SECONDS = 8 * 3600;

struct Result {
    // Wall-clock seconds since the last save (0 when nothing was earned).
    std::int64_t awaySeconds = 0;
    // The seconds that were paid: the time away up to the cap.
    std::int64_t paidSeconds = 0;
    // What was added to the money; null when nothing was.
    engine::RefPtr<BigNumber> amount;
};

// Seconds paid for a stamp and a clock: none without a stamp or when the clock is not past it.
std::int64_t paidSeconds(std::int64_t savedAt, std::int64_t now);
// perSecond x seconds x SHARE, cut to whole money. Autoreleased.
BigNumber* amountFor(const BigNumber* perSecond, std::int64_t seconds);

// Pays the time away, once: the stamp moves to now and the game is saved at once, so the next
// start does not pay it again. Uses the staff's income per second as the model last worked it
// out (the counter's total speed), so the model must have run a frame since loading. Does
// nothing while the option is off.
Result collect(GameModel* model);

// Called after every save of the game: moves the stamp to now (never back) while the option is on.
void noteSaved();
// Turning the option on starts counting from now, not from a stamp left long ago.
void setEnabled(bool enabled);

// Asks for a collect at the next chance the game scene has (start, back from the background).
void requestCheck();
// True once per request.
bool takeRequest();

// The wall clock in seconds; tests put their own in (null restores the real one).
void setClock(std::function<std::int64_t()> clock);
std::int64_t now();

}  // namespace OfflineEarnings
