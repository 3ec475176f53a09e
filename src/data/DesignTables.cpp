/*
 * Turns the JSON text of the four design tables into game records. Each loader parses the whole
 * text before it touches its target, then passes array elements one by one, in file order, to a
 * helper that creates a record and fills it from named members, with a fallback for a missing one.
 * Characters land in a dictionary under their id, finger and ATM data in one existing record and
 * its lists, achievements in an array. No state is kept here between calls, so no loader depends
 * on another having run.
 */
#include "data/DesignTables.h"

#include <cstdlib>

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/EntityRepository.h"
#include "data/FingerBonus.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/JsonReader.h"
#include "data/LevelAchievement.h"
#include "data/MoneyAchievement.h"
#include "data/OtherAchievement.h"
#include "engine/Log.h"

namespace {

// Waiting times are written in minutes and kept in seconds.
constexpr float SECONDS_PER_MINUTE = 60.0f;

// Money members are texts of decimal digits, so values beyond any JSON number survive.
BigNumber* numberOf(const JsonNode& node, const char* name, const char* fallback) {
    // The fallback goes through the same initialize call as a text from the table, so a missing
    // member still yields a number object rather than null.
    BigNumber* number = BigNumber::create();
    number->initialize(node.getString(name, fallback).c_str());
    return number;
}

// The float is scaled after reading, so fractions of a minute count: 1.5 gives 90 seconds, and a
// missing member gives 0, no wait.
float minutesToSeconds(const JsonNode& node, const char* name) {
    return node.getFloat(name, 0) * SECONDS_PER_MINUTE;
}

EntityCharacterAvatar* readAvatar(const JsonNode& node) {
    EntityCharacterAvatar* avatar = EntityCharacterAvatar::create();
    avatar->setCaption(node.getString("caption", ""));
    avatar->setUpgradeAvatar(node.getString("upgradeAvatar", ""));
    avatar->setDescription(node.getString("description", ""));
    avatar->setTimeWaiting(minutesToSeconds(node, "timeWaiting"));
    avatar->setEffect(node.getString("effect", ""));
    // The fallbacks here are neutral: a step that names neither unit adds 0 and multiplies by 1,
    // leaving the damage unchanged.
    avatar->setAddingUnit(numberOf(node, "addingUnit", "0"));
    avatar->setMulUnit(node.getInt("mulUnit", 1));
    avatar->setRequiredString(node.getString("requiredString", ""));
    avatar->setPrice(numberOf(node, "price", "0"));
    // The level sits one object deeper, as in "required": {"level": 25}, which gives 25. Without
    // it the step gets 0, not the -1 a new record starts with.
    avatar->setRequiredLevel(node.member("required").getInt("level", 0));
    return avatar;
}

EntityCharacter* readCharacter(const JsonNode& node) {
    EntityCharacter* character = EntityCharacter::create();
    // Without an id the character gets 0 in place of the class's initial -1, and
    // loadCharacterTable then files it under key 0.
    character->setCharacterId(node.getInt("characterId", 0));
    character->setMaxLevel(node.getInt("maxLevel", 0));
    character->setName(node.getString("name", ""));
    character->setAvatarImage(node.getString("avatar", ""));
    character->setCost(numberOf(node, "cost", "0"));
    // A text such as "0.75": the table keeps decimals as text; a JSON number is not read.
    character->setAttackTime(std::strtod(node.getString("attackTime", "0").c_str(), nullptr));
    character->setDps(numberOf(node, "dps", "0"));
    const JsonNode avatars = node.member("avatars");
    for (size_t j = 0; j < avatars.count(); ++j) {
        // Steps are appended in table order, which must hold because element 0 is taken as the
        // starting look.
        character->getAvatars()->addObject(readAvatar(avatars.element(j)));
    }
    return character;
}

FingerUpgrade* readFingerUpgrade(const JsonNode& node) {
    FingerUpgrade* upgrade = FingerUpgrade::create();
    // Here the level is a direct member of the upgrade, whereas a character's step nests it under
    // "required".
    upgrade->setRequiredLevel(node.getInt("level", 0));
    upgrade->setTimeWaiting(minutesToSeconds(node, "timeWaiting"));
    upgrade->setName(node.getString("name", ""));
    upgrade->setUpgradeAvatar(node.getString("upgradeAvatar", ""));
    upgrade->setDescription(node.getString("description", ""));
    upgrade->setRequiredString(node.getString("requiredString", ""));
    upgrade->setEffect(node.getString("effect", ""));
    upgrade->setPrice(numberOf(node, "price", "0"));
    return upgrade;
}

FingerBonus* readFingerBonus(const JsonNode& node) {
    FingerBonus* bonus = FingerBonus::create();
    bonus->setBonusId(node.getInt("bonusId", 0));
    bonus->setName(node.getString("name", ""));
    bonus->setBonusAvatar(node.getString("bonusAvatar", ""));
    bonus->setEffect(node.getString("effect", ""));
    bonus->setDescription(node.getString("description", ""));
    // Read as a float, so a fraction such as 2.5 is kept; readAtmBonus reads its multiplier as an
    // int.
    bonus->setPercent(node.getFloat("percent", 0));
    bonus->setPrice(numberOf(node, "price", "0"));
    bonus->setCondition(numberOf(node, "condition", "0"));
    return bonus;
}

AtmBonus* readAtmBonus(const JsonNode& node) {
    AtmBonus* bonus = AtmBonus::create();
    bonus->setBonusId(node.getInt("bonusId", 0));
    bonus->setBonusAvatar(node.getString("bonusAvatar", ""));
    bonus->setBonusFace(node.getString("bonusFace", ""));
    bonus->setName(node.getString("name", ""));
    bonus->setEffect(node.getString("effect", ""));
    bonus->setDescription(node.getString("description", ""));
    bonus->setMultiplierPercent(node.getInt("multiplierPercent", 0));
    bonus->setPrice(numberOf(node, "price", "0"));
    bonus->setMoneyRequired(numberOf(node, "moneyRequired", "0"));
    return bonus;
}

// The record class for an achievement type, with its objective; null for an unknown type.
AbstractAchievement* makeAchievement(const JsonNode& node, int type) {
    // The objective is set here, while the concrete class is known, because its form differs:
    // digits in a text for money, an int for the other two. The caller fills in the fields all
    // kinds share.
    switch (type) {
        case ACHIEVEMENT_TYPE_MONEY: {
            MoneyAchievement* money = MoneyAchievement::create();
            money->setObjective(numberOf(node, "objective", "0"));
            return money;
        }
        case ACHIEVEMENT_TYPE_LEVEL: {
            LevelAchievement* level = LevelAchievement::create();
            level->setObjective(node.getInt("objective", 0));
            return level;
        }
        case ACHIEVEMENT_TYPE_OTHER: {
            OtherAchievement* other = OtherAchievement::create();
            other->setObjective(node.getInt("objective", 0));
            return other;
        }
        default:
            // Null tells loadAchievementTable to drop the element.
            return nullptr;
    }
}

}  // namespace

bool loadCharacterTable(const std::string& text, EntityRepository& out) {
    JsonReader reader;
    if (!reader.parse(text)) {
        engine::log("Failed to parse JSON");
        return false;
    }
    const JsonNode characters = reader.root().member("characters");
    for (size_t i = 0; i < characters.count(); ++i) {
        EntityCharacter* character = readCharacter(characters.element(i));
        // The key comes from the record just read, so reading the same table again replaces
        // entries instead of adding more.
        out.getCharacterList()->setObject(character, character->getCharacterId());
    }
    return true;
}

bool loadFingerTable(const std::string& text, FingerInformation& out) {
    JsonReader reader;
    if (!reader.parse(text)) {
        engine::log("Failed to parse FINGER JSON");
        return false;
    }
    const JsonNode finger = reader.root().member("fingers").element(0);
    // Leaving before the setters keeps the record's present numbers and image; going on would
    // overwrite them with fallbacks. The text was valid, so this counts as success.
    if (finger.isMissing()) return true;
    out.setBaseDpt(numberOf(finger, "baseDpt", ""));
    out.setBaseCost(numberOf(finger, "baseCost", ""));
    out.setAvatarImage(finger.getString("avatar", ""));
    const JsonNode upgrades = finger.member("fingerUpgrade");
    for (size_t j = 0; j < upgrades.count(); ++j) {
        // Nothing empties the list first: loading a table of 3 upgrades twice into one record
        // leaves 6.
        out.getUpgradeInfo()->addObject(readFingerUpgrade(upgrades.element(j)));
    }
    const JsonNode bonuses = finger.member("fingerBonus");
    for (size_t j = 0; j < bonuses.count(); ++j) {
        out.getBonusInfo()->addObject(readFingerBonus(bonuses.element(j)));
    }
    return true;
}

bool loadAtmTable(const std::string& text, AtmInformation& out) {
    JsonReader reader;
    if (!reader.parse(text)) {
        engine::log("Failed to parse ATM JSON");
        return false;
    }
    const JsonNode atm = reader.root().member("atm").element(0);
    if (atm.isMissing()) return true;
    out.setAvatarImage(atm.getString("atmAvatar", ""));
    const JsonNode bonuses = atm.member("atmBonus");
    for (size_t j = 0; j < bonuses.count(); ++j) {
        // These are appended too, so a second load into the same record repeats every bonus.
        out.getBonusInfo()->addObject(readAtmBonus(bonuses.element(j)));
    }
    return true;
}

bool loadAchievementTable(const std::string& text, engine::Array& out, const AchievementFaceMaker& makeFace) {
    JsonReader reader;
    if (!reader.parse(text)) return false;
    const JsonNode achievements = reader.root().member("achievement");
    for (size_t i = 0; i < achievements.count(); ++i) {
        const JsonNode node = achievements.element(i);
        // A missing type reads as 0, so such an element becomes a money achievement instead of
        // being skipped.
        const int type = node.getInt("type", 0);
        AbstractAchievement* achievement = makeAchievement(node, type);
        // Skipping leaves no gap: types 0, 7, 2 produce two records, at indexes 0 and 1, so an
        // index in out can differ from the position in the file.
        if (achievement == nullptr) continue;
        achievement->setAchievementID(node.getInt("achievementID", 0));
        achievement->setName(node.getString("name", ""));
        achievement->setDescription(node.getString("description", ""));
        achievement->setType(type);
        achievement->setEffectType(node.getInt("effectType", 0));
        achievement->setEffectPercent(node.getFloat("effectPercent", 0));
        achievement->setFaceFrame(ACHIEVEMENT_LOCKED_FRAME);
        // The test is needed because calling an empty std::function throws, and makeFace is empty
        // by default. The frame name above is stored either way.
        if (makeFace) achievement->setFace(makeFace(ACHIEVEMENT_LOCKED_FRAME));
        out.addObject(achievement);
    }
    return true;
}
