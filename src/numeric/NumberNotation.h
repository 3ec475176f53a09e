#pragma once

#include <string>

#include "numeric/Notation.h"

class BigNumber;

// Every amount the player sees is turned into text here, by the notation the settings choose.
namespace NumberNotation {

// The number in the given notation; "0" when there is no number. Below 1,000 every notation
// shows the plain digits; the words are BigNumber::display() exactly. Letters, scientific and
// engineering keep three significant digits and cut the rest off, never rounding up, as the words
// do: a shown amount is never more than the player has.
std::string text(const BigNumber* number, Notation notation);

// The number legend's text for a notation (the words keep the legend the game ships with).
std::string legendText(Notation notation);

// Two thousand million in a notation, as the settings board offers it ("2,000 Millions", "2B"...).
std::string example(Notation notation);

}  // namespace NumberNotation
