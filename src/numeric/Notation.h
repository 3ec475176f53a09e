#pragma once

// How amounts are shown: the game's own words ("2,000 Millions"), short letters as in the number
// legend ("2B"), scientific ("2.00e9") or engineering ("20.0e9", exponents in threes).
enum class Notation { WORDS = 0, LETTERS, SCIENTIFIC, ENGINEERING };
