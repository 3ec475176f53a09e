/*
 * Gives a staff character its look, price and income, worked out from a design record and two
 * levels. initCharacter must come first, since it sets the id that picks the pictures; upLevel
 * then recomputes the figures whenever a level changes, and stepUpgrade runs each frame to count
 * down the wait and tell when the next upgrade opens.
 */
#include "model/Character.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "engine/Log.h"
#include "model/StaffRegistry.h"
#include "numeric/NumberFromInt.h"
#include "world/Face.h"
#include "world/RectBody.h"

namespace {

// A fresh number equal to the given one (zero for none), so records never share a number
// with the design tables.
BigNumber* copyOf(const BigNumber* number) {
    if (!number) return numberFromInt(0);
    return number->add(0);
}

// The price factor per level is 1.1 as a float, raised in double precision.
const double CHARACTER_PRICE_GROWTH = static_cast<double>(1.1f);

std::string frameName(int id, int upgradeLevel) {
    const StaffMember* member = staffMember(id);
    // An empty name tells initCharacter to make a bare face instead of looking for a frame.
    if (!member) return "";
    char name[128];
    std::snprintf(name, sizeof name, member->figures, upgradeLevel);
    return name;
}

EntityCharacterAvatar* avatarAt(EntityCharacter* entity, int index) {
    if (!entity || index < 0 || !entity->getAvatars()) return nullptr;
    return entity->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(static_cast<size_t>(index));
}

}  // namespace

void Character::initCharacter(int id, int upgradeLevel) {
    characterId_ = id;
    frameName_ = frameName(id, upgradeLevel);
    Face* main = frameName_.empty() ? Face::create() : Face::createWithSpriteFrameName(frameName_);
    if (!main) return;
    main->setName("main");
    std::string pattern = getAnimation(id);
    if (!pattern.empty()) {
        // A still picture of the current look.
        main->registerState(
            "normal", Face::createState(pattern.c_str(), upgradeLevel, upgradeLevel, 1.0f, false, false));
        main->setState("normal");
    }
    addFace(main);
    const engine::Size& size = main->getContentSize();
    RectBody* body = RectBody::create(size.width, size.height);
    if (const StaffMember* member = staffMember(id)) {
        body->setPosition({member->x, member->y});
        if (member->anchoredAtFeet) body->setAnchorPoint({0.5f, 0.0f});
    }
    setBody(body);
}

void Character::upgradeCharacter(int upgradeLevel) {
    frameName_ = frameName(characterId_, upgradeLevel);
    if (Face* main = getFace("main")) main->setSpriteFrame(frameName_);
}

Character* Character::create() {
    return engine::createObject<Character>();
}

bool Character::init() {
    if (!Obj::init()) return false;
    characterId_ = -1;
    name_.clear();
    cost_ = numberFromInt(0);
    attackTime_ = -1.0;
    dps_ = numberFromInt(0);
    characterMoney_ = nullptr;
    moneyPerSec_ = nullptr;
    moneyPerAtt_ = nullptr;
    upgradeLevelEarn_ = engine::Array::create();
    level_ = -1;
    lastNoti_ = 0;
    hasNoti_ = false;
    upgradeAvailable_ = false;
    upgradeLevel_ = 0;
    timeToNextUpgrade_ = 0;
    return true;
}

std::string Character::getAnimation(int characterId) {
    const StaffMember* member = staffMember(characterId);
    return member ? member->figures : "";
}

void Character::initUpgradeLevel(int count) {
    if (!upgradeLevelEarn_) upgradeLevelEarn_ = engine::Array::create();
    // Appends to what is there, so a second call lengthens the list instead of resetting it.
    for (int i = 0; i < count; ++i) upgradeLevelEarn_->addObject(numberFromInt(0));
}

// Works from the design record and not from the current figures, so repeating a call gives the
// same result. With a dps of 10, one upgrade adding 5 and multiplying by 2, and level 3, the dps
// is (10 + 5) * 2 * 3 = 90. A cost of 100 at level 2 gives a next price of about 121.
void Character::upLevel(EntityCharacter* entity, int level, int upgradeLevel) {
    if (!entity) {
        engine::log("Character %d: no design record to level up from", characterId_);
        return;
    }
    engine::RefPtr<BigNumber> base = numberFromInt(0);
    // A negative upgrade level leaves the base at zero and the picture as it was.
    if (upgradeLevel >= 0) {
        base = copyOf(entity->getDps());
        upgradeCharacter(upgradeLevel);
    }
    // Starts at 1 because avatar 0 is the starting look and changes no figures. Each step adds
    // before it multiplies, so the order of the avatars matters.
    for (int k = 1; k <= upgradeLevel; ++k) {
        EntityCharacterAvatar* avatar = avatarAt(entity, k);
        if (!avatar) break;
        BigNumber* adding = avatar->getAddingUnit();
        BigNumber* sum = adding ? base->add(adding) : base.get();
        base = sum->complexMultiply(numberFromInt(avatar->getMulUnit()));
    }
    upgradeLevel_ = upgradeLevel;
    attackTime_ = entity->getAttackTime();
    if (level > 0) {
        BigNumber* cost = entity->getCost();
        cost_ =
            cost ? cost->multiplyRationalNumber(std::pow(CHARACTER_PRICE_GROWTH, level)) : numberFromInt(0);
        dps_ = base->complexMultiply(numberFromInt(level));
    } else {
        // Not hired yet: the record's own cost is the price of hiring, and its dps is shown
        // without upgrades.
        cost_ = copyOf(entity->getCost());
        dps_ = copyOf(entity->getDps());
    }
    level_ = level;
}

bool Character::stepUpgrade(EntityCharacter* entity, float dt) {
    // The countdown stops once it falls below zero: 0.01 less a frame of 0.016 gives -0.006 and
    // stays there.
    if (timeToNextUpgrade_ >= 0) timeToNextUpgrade_ -= dt;
    EntityCharacterAvatar* next = avatarAt(entity, upgradeLevel_ + 1);
    upgradeAvailable_ = next && next->getRequiredLevel() <= level_ && timeToNextUpgrade_ <= 0;
    // lastNoti_ holds the upgrade already announced, so true is returned for one frame only, until
    // upgradeLevel_ changes.
    if (lastNoti_ != upgradeLevel_ + 1 && upgradeAvailable_) {
        lastNoti_ = upgradeLevel_ + 1;
        return true;
    }
    return false;
}
