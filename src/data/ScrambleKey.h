#pragma once

#include <string>

// The two-letter key of the file scramble: every stored byte is the plain byte XOR both letters.
// Saves and the packaged tables are stored with it, so the built-in key never changes; another
// key can be chosen with the environment variable CASH_SCRAMBLE_KEY or with set(). The key is a
// setting, never logged.
//
// A valid key is two different lower-case ASCII letters whose XOR is not 0, 9, 10 or 13: a stored
// byte is zero where the plain byte equals that XOR, and the reader stops at the first zero, so
// the XOR must be a character the JSON texts never hold (tab, line feed and carriage return can
// appear in them).
class ScrambleKey {
public:
    // The key in use: the one given to set(), else a valid $CASH_SCRAMBLE_KEY, else the built-in
    // key. An invalid $CASH_SCRAMBLE_KEY is reported once in the log and ignored.
    static const std::string& get();
    // Uses the key from now on; false, and the key unchanged, when it is not valid.
    static bool set(const std::string& key);
    // Forgets a key given to set() and reads the environment again on the next get().
    static void reset();
    static bool isValid(const std::string& key);
    // The byte every stored byte is XORed with: both letters of the key in use together. A plain
    // byte equal to it is stored as zero.
    static char mask();
};
