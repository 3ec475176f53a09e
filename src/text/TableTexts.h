#pragma once

// The contexts under which the catalogues hold the design tables' texts: the tables keep their
// English, and a screen shows trc(TABLE_TEXT_..., record->getName()). The catalogue check reads
// the tables with the same names (assets/i18n/catalogues.py).
constexpr const char* TABLE_TEXT_STAFF_NAME = "staff name";
constexpr const char* TABLE_TEXT_STAFF_LOOK = "staff look";
constexpr const char* TABLE_TEXT_STAFF_LOOK_DESCRIPTION = "staff look description";
constexpr const char* TABLE_TEXT_STAFF_LOOK_EFFECT = "staff look effect";
constexpr const char* TABLE_TEXT_STAFF_LOOK_REQUIREMENT = "staff look requirement";
constexpr const char* TABLE_TEXT_FINGER_UPGRADE = "finger upgrade";
constexpr const char* TABLE_TEXT_FINGER_UPGRADE_DESCRIPTION = "finger upgrade description";
constexpr const char* TABLE_TEXT_FINGER_UPGRADE_EFFECT = "finger upgrade effect";
constexpr const char* TABLE_TEXT_FINGER_UPGRADE_REQUIREMENT = "finger upgrade requirement";
constexpr const char* TABLE_TEXT_FINGER_BONUS = "finger bonus";
constexpr const char* TABLE_TEXT_FINGER_BONUS_DESCRIPTION = "finger bonus description";
constexpr const char* TABLE_TEXT_FINGER_BONUS_EFFECT = "finger bonus effect";
constexpr const char* TABLE_TEXT_MACHINE_BONUS = "machine bonus";
constexpr const char* TABLE_TEXT_MACHINE_BONUS_DESCRIPTION = "machine bonus description";
constexpr const char* TABLE_TEXT_MACHINE_BONUS_EFFECT = "machine bonus effect";
constexpr const char* TABLE_TEXT_ACHIEVEMENT = "achievement";
constexpr const char* TABLE_TEXT_ACHIEVEMENT_DESCRIPTION = "achievement description";
// Words painted in the drawings (buttons, tags, the first-tap hint).
constexpr const char* TABLE_TEXT_PICTURE = "picture";
