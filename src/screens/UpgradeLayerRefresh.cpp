// The upgrade board's frame refresh: everything on the board is set again from the model.
#include <cstdio>
#include <cstring>

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXLayer.h"
#include "orbix/OXLayerColor.h"
#include "screens/BestBuyHint.h"
#include "screens/BuyManyChooser.h"
#include "screens/ScreenUtils.h"
#include "screens/UpgradeLayer.h"
#include "text/TableTexts.h"
#include "text/Translations.h"
#include "world/Face.h"

using engine::Vec2;

namespace {

// A locked card's "???-???" sits below the two lines of its requirement (which hang from y 330).
constexpr float LOCKED_EFFECT_Y = 232;

std::string dollars(const BigNumber* number) {
    return "$ " + Utils::displayText(number);
}

std::string printed(const char* pattern, int value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

void show(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void showButton(engine::MenuItem* item, bool on) {
    item->setVisible(on);
    item->setEnabled(on);
}

}  // namespace

std::string UpgradeLayer::clockText(float remaining) {
    if (remaining <= 0) return tr("READY!");
    const int whole = static_cast<int>(remaining);
    const int minutes = whole / 60;
    const int seconds = whole % 60;
    char text[32];
    std::snprintf(text, sizeof text, whole > 599 ? "%d:" : "0%d:", minutes);
    std::snprintf(text + std::strlen(text), sizeof text - std::strlen(text), seconds > 9 ? "%d" : "0%d",
                  seconds);
    return text;
}

void UpgradeLayer::update(float dt) {
    const TargetStatus target = targetStatus();
    const bool isAtm = currentId_ == ATM_ID;
    // The swipe's speed is measured from here.
    if (swiping_) touchTime_ += dt;
    stepPageMove();
    const bool shown = gameModel_->getGameState() == GAME_STATE_UPGRADE_BOARD;
    refreshButtons(target, shown);
    // What the board holds is set only while it shows (the board opens between frames, so the
    // frame that first shows it sets everything): a closed board cost a fifth of the game's frame.
    if (shown) {
        refreshAvatarColumn();
        refreshPageDots();
        refreshCards(target);

        // Looking at the next upgrade of a target with news clears the news.
        if (target.hasNoti && selectedUpgrade_ == target.bought + 1) {
            notify(EVT_CLEAR_NOTIFICATION, EVT_TYPE_SYSTEM, nullptr, 0, engine::Integer::create(currentId_));
        }
        refreshLabels(target.level, target.bought);
    }

    // An open skip offer closes by itself once the wait is over.
    if (!isAtm && target.remaining > 0) {
        skipButton_->setVisible(true);
    } else {
        if (skipPopUpShown_) cancelPopUp(nullptr);
        skipButton_->setVisible(false);
    }
    BuyManyChooser::refresh(this, dt);
    BestBuyHint::refresh(this, dt);
}

UpgradeLayer::TargetStatus UpgradeLayer::targetStatus() const {
    TargetStatus target;
    if (currentId_ == ATM_ID) {
        Atm* atm = gameModel_->getAtm();
        target.level = 1;
        target.bought = atm->getBonusLevel();
        target.hasNoti = atm->getHasNotiBonus();
        target.nextAvailable = atm->getBonusAvailable();
    } else if (currentId_ == FINGER_ID) {
        Finger* finger = gameModel_->getFinger();
        target.level = finger->getLevel();
        target.bought = finger->getUpgradeLevel();
        target.hasNoti = finger->getHasNoti();
        target.nextAvailable = finger->getUpgradeAvailable();
        target.remaining = finger->getTimeToNextUpgrade();
    } else if (Character* character = gameModel_->getCharacter(currentId_)) {
        target.level = character->getLevel();
        target.bought = character->getUpgradeLevel();
        target.hasNoti = character->getHasNoti();
        target.nextAvailable = character->getUpgradeAvailable();
        target.remaining = character->getTimeToNextUpgrade();
    }
    return target;
}

void UpgradeLayer::stepPageMove() {
    // A page move steps the cards along until it reaches its page.
    const float x = cardScrollView_->getContentOffset().x;
    if (pageMove_ == 2) {
        if (x <= pageTargetX_ - 1) {
            cardScrollView_->setContentOffset(Vec2(x + pageStep_, 0), false);
        } else {
            cardScrollView_->setContentOffset(Vec2(pageTargetX_, 0), false);
            pageMove_ = 0;
        }
    } else if (pageMove_ == 1) {
        if (x >= pageTargetX_ + 1) {
            cardScrollView_->setContentOffset(Vec2(x + pageStep_, 0), false);
        } else {
            cardScrollView_->setContentOffset(Vec2(pageTargetX_, 0), false);
            pageMove_ = 0;
        }
    }
}

void UpgradeLayer::refreshButtons(const TargetStatus& target, bool shown) {
    // The machine has no levels.
    const bool isAtm = currentId_ == ATM_ID;
    showButton(hireButton_, !isAtm);
    showButton(levelUpButton_, !isAtm);
    show(characterEarnLabel_, !isAtm);

    show(dimLayer_, shown);
    show(boardLayer_, shown);
    show(popUpLayer_, shown);
    show(avatarLayer_, shown);

    // While a pop-up is open only its own buttons work.
    okButton_->setEnabled(popUpShown_);
    cancelButton_->setEnabled(popUpShown_);
    for (engine::MenuItem* item :
         {static_cast<engine::MenuItem*>(purchaseButton_), static_cast<engine::MenuItem*>(levelUpButton_),
          static_cast<engine::MenuItem*>(hireButton_), static_cast<engine::MenuItem*>(skipButton_),
          static_cast<engine::MenuItem*>(scrollButtonDown_), static_cast<engine::MenuItem*>(scrollButtonUp_),
          static_cast<engine::MenuItem*>(continueButton_)}) {
        item->setEnabled(!popUpShown_);
    }

    // Hire until the target has a level, then level up.
    if (!isAtm) {
        showButton(levelUpButton_, target.level > 0);
        showButton(hireButton_, target.level <= 0);
    }
}

void UpgradeLayer::refreshAvatarColumn() {
    // Staff not yet hired show an empty frame; the current target's frame is lit.
    for (const auto& entry : avatarDict_->entries()) {
        auto* frame = dynamic_cast<Face*>(entry.object);
        if (!frame) continue;
        const int key = entry.key.getIntKey();
        engine::Node* picture = Utils::childOf<engine::Node>(frame, AVATAR_PICTURE_TAG);
        if (key == FINGER_ID) {
            show(picture, gameModel_->getFinger()->getLevel() > 0);
        } else if (key != ATM_ID) {
            Character* staff = gameModel_->getCharacter(key);
            show(picture, staff && staff->getLevel() > 0);
        }
        frame->setSpriteFrame(frame->getTag() == currentId_ ? "character_locked.png"
                                                            : "character_locked2.png");
    }
}

void UpgradeLayer::refreshPageDots() {
    for (engine::Ref* object : *pageButton_)
        if (auto* dot = dynamic_cast<Face*>(object)) dot->setSpriteFrame("page-chose2.png");
    if (auto* dot = pageButton_->getObjectAtIndex<Face>(static_cast<size_t>(currentPage_))) {
        dot->setSpriteFrame("page-chose.png");
    }
}

void UpgradeLayer::refreshCards(const TargetStatus& target) {
    // Each card: selected or not, its state, its picture once bought.
    const bool isAtm = currentId_ == ATM_ID;
    const int level = target.level;
    const int bought = target.bought;
    for (engine::Ref* object : *cardArray_) {
        auto* card = dynamic_cast<Face*>(object);
        if (!card) continue;
        const int tag = card->getTag();
        card->setSpriteFrame(tag == selectedUpgrade_ ? "upgrade_selected.png" : "upgrade_locked.png");
        auto* stateTag = Utils::childOf<Face>(card, CARD_STATE_TAG);
        const char* state = CARD_LOCKED;
        if (level <= 0) {
            state = CARD_LOCKED;
        } else if (tag <= bought) {
            state = CARD_PURCHASED;
        } else if (tag == bought + 1 && target.nextAvailable) {
            state = CARD_AVAILABLE;
            show(Utils::childOf<engine::Node>(card, CARD_NOTICE_TAG), target.hasNoti);
        }
        if (stateTag) {
            stateTag->setSpriteFrame(state == CARD_PURCHASED   ? "purchase-tag.png"
                                     : state == CARD_AVAILABLE ? "avainable-tag.png"
                                                               : "locked-tag.png");
            stateTag->setUserData(const_cast<char*>(state));
        }
        show(Utils::childOf<engine::Node>(card, CARD_PICTURE_TAG),
             isAtm ? tag <= bought : level > 0 && tag <= bought);
    }
}

void UpgradeLayer::refreshLabels(int level, int bought) {
    engine::Array* list = targetList();
    engine::Ref* entry = list ? list->objectAtIndex(static_cast<size_t>(selectedUpgrade_)) : nullptr;
    const std::string state =
        selectedUpgrade_ >= 1 ? cardState(cardArray_->getObjectAtIndex<engine::Node>(selectedUpgrade_ - 1))
                              : CARD_LOCKED;
    const bool locked = state == CARD_LOCKED;

    currentMoneyLabel_->setString(dollars(gameModel_->getScore()));
    currentMoneyLabel_->setPosition(143, 26);
    if (currentId_ == ATM_ID) {
        refreshMachineLabels(dynamic_cast<AtmBonus*>(entry), locked);
    } else {
        const UpgradeOffer offer = offerOf(list, entry, bought);
        refreshTargetInfo(level, offer);
        refreshUpgradeText(offer, locked);
    }

    // Inside the upgrade box, clear of its bottom border.
    upgradeEarnLabel_->setPosition(818, 184);
    const bool offered = state == CARD_AVAILABLE;
    purchaseButton_->setVisible(offered);
    upgradeEarnLabel_->setVisible(offered);
}

void UpgradeLayer::refreshMachineLabels(AtmBonus* bonus, bool locked) {
    Counter* counter = gameModel_->getCounter();
    characterNameLabel_->setString(tr("ATM"));
    characterMpsLabel_->setString(fill(tr("Characters money per second: $ {amount}"),
                                       {{"amount", Utils::displayText(counter->getTotalSpeed())}}));
    totalAtmBonusLabel_->setString(
        fill(tr("Total bonus of the ATM: {percent} %"),
             {{"percent", Utils::decimalText(counter->getTotalBonusPercentATM(), 2)}}));
    totalAtmBonusLabel_->setVisible(true);
    // The badge speaks of the target shown: the machine's own bonus level, not the last one's.
    levelLabel_->setString(printed("%d", gameModel_->getAtm()->getBonusLevel()));
    timeUpgradeLabel_->setVisible(false);
    timeBar_->setVisible(false);
    downBar_->setVisible(false);
    clockLabel_->setVisible(false);

    upgradeNameLabel_->setString(locked || !bonus ? tr("Locked Upgrade")
                                                  : trc(TABLE_TEXT_MACHINE_BONUS, bonus->getName()));
    if (locked) {
        upgradeEffectLabel_->setString("?\?\?-?\?\?");
        upgradeEffectLabel_->setPosition(490, LOCKED_EFFECT_Y);
    } else {
        upgradeEffectLabel_->setString(bonus ? trc(TABLE_TEXT_MACHINE_BONUS_EFFECT, bonus->getEffect()) : "");
        upgradeEffectLabel_->setPosition(490, 310);
    }
    if (locked && bonus) {
        requiredLevelLabel_->setString(fill(tr("Required Total Get Money: \n$ {amount}"),
                                            {{"amount", Utils::displayText(bonus->getMoneyRequired())}}));
    }
    requiredLevelLabel_->setVisible(locked);
    if (bonus)
        upgradeDescLabel_->setString(trc(TABLE_TEXT_MACHINE_BONUS_DESCRIPTION, bonus->getDescription()));
    upgradeDescLabel_->setVisible(!locked);
    upgradeEarnLabel_->setString(dollars(bonus ? bonus->getPrice() : nullptr));
}

UpgradeLayer::UpgradeOffer UpgradeLayer::offerOf(engine::Array* list, engine::Ref* entry, int bought) const {
    UpgradeOffer offer;
    const size_t last = static_cast<size_t>(bought);
    if (currentId_ == FINGER_ID) {
        if (auto* upgrade = dynamic_cast<FingerUpgrade*>(entry)) {
            offer.name = trc(TABLE_TEXT_FINGER_UPGRADE, upgrade->getName());
            offer.effect = trc(TABLE_TEXT_FINGER_UPGRADE_EFFECT, upgrade->getEffect());
            offer.description = trc(TABLE_TEXT_FINGER_UPGRADE_DESCRIPTION, upgrade->getDescription());
            offer.price = upgrade->getPrice();
            offer.requiredLevel = upgrade->getRequiredLevel();
        }
        auto* done = list ? list->getObjectAtIndex<FingerUpgrade>(last) : nullptr;
        offer.waiting = done ? done->getTimeWaiting() : 0;
    } else {
        if (auto* avatar = dynamic_cast<EntityCharacterAvatar*>(entry)) {
            offer.name = trc(TABLE_TEXT_STAFF_LOOK, avatar->getCaption());
            offer.effect = trc(TABLE_TEXT_STAFF_LOOK_EFFECT, avatar->getEffect());
            offer.description = trc(TABLE_TEXT_STAFF_LOOK_DESCRIPTION, avatar->getDescription());
            offer.price = avatar->getPrice();
            offer.requiredLevel = avatar->getRequiredLevel();
        }
        auto* done = list ? list->getObjectAtIndex<EntityCharacterAvatar>(last) : nullptr;
        offer.waiting = done ? done->getTimeWaiting() : 0;
    }
    return offer;
}

void UpgradeLayer::refreshTargetInfo(int level, const UpgradeOffer& offer) {
    const bool isFinger = currentId_ == FINGER_ID;
    Character* character = isFinger ? nullptr : gameModel_->getCharacter(currentId_);
    Counter* counter = gameModel_->getCounter();
    Finger* finger = gameModel_->getFinger();
    const float remaining = isFinger    ? finger->getTimeToNextUpgrade()
                            : character ? character->getTimeToNextUpgrade()
                                        : 0;

    characterEarnLabel_->setString(dollars(isFinger    ? finger->getCost()
                                           : character ? character->getCost()
                                                       : nullptr));
    characterEarnLabel_->setPosition(818, 515);
    if (isFinger) {
        characterNameLabel_->setString(tr("Finger"));
        characterMpsLabel_->setString(fill(tr("Money per hit: $ {amount}"),
                                           {{"amount", Utils::displayText(counter->getMoneyPerTouch())}}));
    } else {
        characterNameLabel_->setString(character ? trc(TABLE_TEXT_STAFF_NAME, character->getName()) : "");
        if (level < 1 || !character) {
            characterMpsLabel_->setString(fill(tr("Mps: $ {amount}"), {{"amount", "0"}}));
        } else {
            BigNumber* earning = gameModel_->bonusAtm(character->getDps());
            const StaffMember* member = staffMember(currentId_);
            if (member && member->ownAchievementEffect)
                earning = gameModel_->achievementEffect(earning, member->ownAchievementEffect);
            earning = gameModel_->achievementEffect(earning, 0);
            characterMpsLabel_->setString(
                fill(tr("Mps: $ {amount}"), {{"amount", Utils::displayText(earning)}}));
        }
    }
    totalAtmBonusLabel_->setVisible(false);
    timeUpgradeLabel_->setVisible(true);
    timeBar_->setVisible(true);
    downBar_->setVisible(true);
    clockLabel_->setVisible(isFinger || level > 0);
    clockLabel_->setString(clockText(remaining));
    // A step with no wait has nothing left to fill.
    const float share = offer.waiting > 0 ? (offer.waiting - remaining) / offer.waiting * 100 : 100;
    timeBar_->setPercentage(!isFinger && level < 1 ? 0 : share);
    levelLabel_->setString(printed("%d", level));
}

void UpgradeLayer::refreshUpgradeText(const UpgradeOffer& offer, bool locked) {
    upgradeNameLabel_->setString(locked ? tr("Locked Upgrade") : offer.name);
    if (locked) {
        upgradeEffectLabel_->setString("?\?\?-?\?\?");
        upgradeEffectLabel_->setPosition(490, LOCKED_EFFECT_Y);
        requiredLevelLabel_->setString(
            fill(currentId_ == FINGER_ID ? tr("Level required: {level}") : tr("Required Level: {level}"),
                 {{"level", std::to_string(offer.requiredLevel)}}));
    } else {
        upgradeEffectLabel_->setString(offer.effect);
        upgradeEffectLabel_->setPosition(490, 310);
    }
    requiredLevelLabel_->setVisible(locked);
    upgradeDescLabel_->setString(fill(tr("\"{description}\""), {{"description", offer.description}}));
    upgradeDescLabel_->setVisible(!locked);
    upgradeEarnLabel_->setString(dollars(offer.price));
}
