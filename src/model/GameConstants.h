#pragma once

#include "model/StaffRegistry.h"

// The vocabulary the controller, the screens and the model share.

// Event ids. 13, 14, 16 and 18 are not used.
constexpr int EVT_SHOW_HOME = 1;
constexpr int EVT_HIT_ATM = 2;
constexpr int EVT_OPEN_UPGRADE_BOARD = 3;
constexpr int EVT_RESUME_PLAY = 4;
constexpr int EVT_LEVEL_UP_CHARACTER = 5;
constexpr int EVT_UPGRADE_CHARACTER = 6;
constexpr int EVT_OPEN_PAUSE_MENU = 7;
constexpr int EVT_OPEN_ACHIEVEMENT_BOARD = 8;
constexpr int EVT_CHANGE_CHARACTER = 9;
constexpr int EVT_REVEAL_ACHIEVEMENT = 10;
constexpr int EVT_LEVEL_UP_FINGER = 11;
constexpr int EVT_UPGRADE_FINGER = 12;
constexpr int EVT_BUY_ATM_BONUS = 15;
constexpr int EVT_CLEAR_NOTIFICATION = 17;
constexpr int EVT_START_GAME = 19;
constexpr int EVT_OPEN_STATISTICS_BOARD = 20;
constexpr int EVT_OPEN_NUMBER_LEGEND = 21;
constexpr int EVT_OPEN_OPTIONS = 22;
constexpr int EVT_SKIP_FINGER_WAIT = 23;
constexpr int EVT_SKIP_CHARACTER_WAIT = 24;
constexpr int EVT_HIT_EFFECT = 25;

// Event types: the second value of every event.
constexpr int EVT_TYPE_HIT = 0;
constexpr int EVT_TYPE_SYSTEM = 1;
constexpr int EVT_TYPE_BUTTON = 2;

// Game states. 5 and 6 are not used.
constexpr int GAME_STATE_PLAYING = 1;
constexpr int GAME_STATE_UPGRADE_BOARD = 2;
constexpr int GAME_STATE_PAUSE_MENU = 3;
constexpr int GAME_STATE_ACHIEVEMENT_BOARD = 4;
constexpr int GAME_STATE_STATISTICS_BOARD = 7;
constexpr int GAME_STATE_NUMBER_LEGEND = 8;
constexpr int GAME_STATE_OPTIONS = 9;

// Targets of purchases, notifications and coin payers: the staff characters by id (0 to
// CHARACTER_COUNT - 1, see StaffRegistry.h), then the finger and the machine. Saves, events and
// notifications carry these numbers, so they never change.
constexpr int FINGER_ID = 9;
constexpr int ATM_ID = 10;
static_assert(CHARACTER_COUNT <= FINGER_ID, "staff ids stay below the finger's");

enum class TargetKind { STAFF, FINGER, MACHINE, NONE };

constexpr TargetKind targetKindOf(int id) {
    if (id == FINGER_ID) return TargetKind::FINGER;
    if (id == ATM_ID) return TargetKind::MACHINE;
    return staffMember(id) ? TargetKind::STAFF : TargetKind::NONE;
}
constexpr bool isStaffId(int id) {
    return targetKindOf(id) == TargetKind::STAFF;
}
