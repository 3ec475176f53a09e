/*
 * Holds the scramble key in use and reduces it to the single byte applied to the files. The first
 * get() settles the key and later calls reuse it, until set() replaces it or reset() makes the
 * next get() settle it again.
 */
#include "data/ScrambleKey.h"

#include <cstdlib>

#include "engine/Log.h"

namespace {

// Chosen once; changing it makes every existing save and packaged table unreadable.
const char* const SCRAMBLE_DEFAULT_KEY = "kr";
const char* const SCRAMBLE_KEY_VARIABLE = "CASH_SCRAMBLE_KEY";

std::string currentKey;
bool resolved = false;

}  // namespace

bool ScrambleKey::isValid(const std::string& key) {
    if (key.size() != 2) return false;
    const char a = key[0];
    const char b = key[1];
    if (a < 'a' || a > 'z' || b < 'a' || b > 'z') return false;
    // 'a' ^ 'b' is 3 and passes; 'a' ^ 'h' is 9, a tab, and is refused.
    const int mix = a ^ b;
    return mix != 0 && mix != 9 && mix != 10 && mix != 13;
}

const std::string& ScrambleKey::get() {
    if (!resolved) {
        currentKey = SCRAMBLE_DEFAULT_KEY;
        const char* fromEnvironment = std::getenv(SCRAMBLE_KEY_VARIABLE);
        if (fromEnvironment && *fromEnvironment) {
            if (isValid(fromEnvironment)) {
                currentKey = fromEnvironment;
            } else {
                engine::log(
                    "%s is not two different lower-case letters of a usable XOR; "
                    "using the built-in scramble key",
                    SCRAMBLE_KEY_VARIABLE);
            }
        }
        // Set after a refused variable too, so the log line is not repeated on each get().
        resolved = true;
    }
    return currentKey;
}

bool ScrambleKey::set(const std::string& key) {
    if (!isValid(key)) return false;
    currentKey = key;
    resolved = true;
    return true;
}

char ScrambleKey::mask() {
    const std::string& key = get();
    return char(key[0] ^ key[1]);
}

void ScrambleKey::reset() {
    currentKey.clear();
    resolved = false;
}
