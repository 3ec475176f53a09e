#pragma once

#include <string>

#include "numeric/Notation.h"
#include "text/Language.h"
#include "text/PluralRules.h"

class BigNumber;

// Amounts in the player's language: digit grouping, the decimal mark and the words notation with
// the language's scale words and plural forms. The short letters, scientific and engineering
// notations are the same in every language (NumberNotation). English is exactly what
// BigNumber::display() and NumberNotation show.
namespace LocalNumbers {

// The mark between groups of three digits and the decimal mark: "," and "." in English, "." and
// "," in German and Spanish, a narrow no-break space (U+202F) and "," in French, a no-break space
// (U+00A0) and "," in Russian.
const char* groupSeparator(Language language);
const char* decimalMark(Language language);

// Decimal digits, most significant first, grouped in threes from the right. Spanish leaves a
// four-digit number ungrouped ("1000", "12.345"), as its typesetting does.
std::string grouped(const std::string& digits, Language language);

// A value with a fixed count of decimals, rounded as "%.*f" rounds, in the language's marks:
// (12.5, 2) is "12.50", "12,50".
std::string decimal(double value, int decimals, Language language);

// The words notation: up to five digits in full, then the leading digits and a scale word,
// moving to the next word at 100 of its unit, the dropped digits cut off, never rounded
// ("123,456 Thousands" in English, "123.456 Tausend", "123 456 mille", "123 456 тысяч"). From 27
// digits on the last word (10^24) takes the growing leading part. German, French and Spanish count
// in the long scale (10^9 Milliarde, milliard, mil millones; 10^12 Billion, billion, billón), Russian
// and English in the short one. "0" for no number.
std::string words(const BigNumber* number, Language language);

// An amount in a notation: the words in the language, the other notations as NumberNotation.
std::string text(const BigNumber* number, Notation notation, Language language);

// The plural category of a noun that follows the amount as the notation shows it. An amount
// shown in full takes its own category; after a scale word ("123 Thousands", "1.23M") the noun
// agrees with the word: English and German take "other", Russian "many" (the genitive plural:
// "5 тысяч раз", "2 миллиона раз"), French and Spanish "many" from a million on ("3 millions de
// fois", "2 millones de veces") and "other" after a thousand ("3 mille fois").
PluralCategory shownCategory(const BigNumber* number, Notation notation, Language language);

// The number legend: the title line, then one row per letter from K to D, "1B\t=\t1,000M\t=\tOne
// Billion": the letter, its value in the previous letter (or in the notation, for scientific and
// engineering) and the language's name of the number, each line ending in a line feed. English
// with the English title is NumberNotation::legendText.
std::string legend(Notation notation, Language language, const std::string& title);

}  // namespace LocalNumbers
