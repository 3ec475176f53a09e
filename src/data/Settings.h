#pragma once

#include <cstdint>
#include <string>

#include "data/KeyMap.h"
#include "numeric/Notation.h"

// The player's options beyond the game as it ships, kept in a scrambled JSON file of their own
// ("settings.dat") beside the saves. Every default keeps the game exactly as it plays without
// them, so a player who never opens the settings board never notices they exist.

// The buy-many choice for a staff member's level-up: 1, 10, 100 or as many as the money allows.
constexpr int BUY_MANY_MAX = 0;

struct Settings {
    bool offlineEarnings = false;
    Notation notation = Notation::WORDS;
    int buyMany = 1;
    // Marks the purchase on the upgrade board that pays for itself soonest.
    bool bestBuyHint = false;
    // The player's keys, and the thick focus frame in place of the thin one.
    KeyMap keys;
    bool thickFocusFrame = false;
    // No bounces, blinks, pulses or drifting texts. Until the player chooses, it follows what the
    // system asks for (see setSystemReducedMotion); only a choice is written to the file.
    bool reducedMotion = false;
    bool reducedMotionChosen = false;
    // Longer texts (descriptions, messages, notices, statistics rows) at this percentage of their
    // size: 100, 125 or 150. Titles, buttons and the money keep theirs.
    int textSize = 100;
    // The game says what takes the focus and what it tells the player (see speech/Speech.h). Until
    // the player chooses, it follows the desktop's screen-reader setting (setSystemScreenReader);
    // only a choice is written. readAloud: in the browser, its own voice as well as the screen
    // reader's live region.
    bool speech = false;
    bool speechChosen = false;
    bool readAloud = false;
    // The language the player chose ("de", ...); empty until then, when the system's is used.
    std::string language;
    // Wall-clock seconds of the latest save made while offline earnings were on; 0 for none. It
    // only ever moves forward, so a clock set back cannot earn the same hours twice.
    std::int64_t savedAt = 0;
};

namespace SettingsStore {

constexpr const char* SETTINGS_FILE = "settings.dat";

// The JSON text of the settings, keys in a fixed order.
std::string buildText(const Settings& settings);
// False, leaving settings untouched, when the text is not a JSON object. Otherwise settings are
// filled afresh from the defaults: unknown keys are ignored and a key with a value out of range
// keeps its default. A keys object that gives two actions one key, or names an unknown key, is
// dropped whole for the default keys (a half-applied map could leave an action with no key).
bool parseText(const std::string& text, Settings& settings);

// The settings in force, read from the writable folder on first use (and again whenever that
// folder changes). A missing file gives the defaults; a damaged one too, with one log line.
Settings& current();
// Writes the current settings through the file store (atomic, scrambled); false when that fails.
bool save();
// Drops what was read, so the next use reads the file again.
void forget();

// What the desktop or browser asks for, given once at start before the settings are first read.
void setSystemReducedMotion(bool reduced);
// Whether the desktop's screen reader is on, given the same way.
void setSystemScreenReader(bool on);

// Grows by one whenever the settings board changes an option, so screens that cache what an
// option gave can tell when to look again.
int changeCount();
void noteChanged();

// The text sizes a player can choose, smallest first; the first is the game as it ships.
constexpr int TEXT_SIZES[] = {100, 125, 150};
bool isTextSize(int percent);
// The text size in force: one given for this run only (the command line), else the setting.
int textSize();
// Sets the size for this run without touching the settings file; 0 drops it. The settings board's
// choice drops it too, so what the player picks there is what they see.
void setRunTextSize(int percent);

// Texts for the settings board and the command line.
const char* notationName(Notation notation);
bool notationFromName(const std::string& name, Notation& notation);

}  // namespace SettingsStore
