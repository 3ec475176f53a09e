#pragma once

#include <string>

#include "text/Language.h"

class BigNumber;

// The plural categories of the languages the game speaks, after the Unicode plural rules (CLDR)
// for whole numbers: English and German have one/other, French and Spanish one/many/other (many
// for whole millions: "1 000 000 de ..."), Russian one/few/many.
enum class PluralCategory { ONE, FEW, MANY, OTHER };

namespace PluralRules {

// The category of a whole number given by its decimal digits, most significant first. Only the
// last six digits and whether the number is zero matter, so money of any size is classed right.
PluralCategory category(Language language, const std::string& digits);
PluralCategory category(Language language, unsigned long long n);
PluralCategory category(Language language, const BigNumber* n);

// How many plural forms a catalogue of the language holds, and which of them a category takes:
// the order the catalogues' Plural-Forms headers give (one, then few or many, then other).
int formCount(Language language);
int formIndex(Language language, PluralCategory category);

// The Plural-Forms header a catalogue of the language must carry, as translators' tools read it.
const char* header(Language language);

}  // namespace PluralRules
