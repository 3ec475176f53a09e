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
#include "screens/BuyManyChooser.h"
#include "screens/ScreenUtils.h"
#include "screens/UpgradeLayer.h"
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
    if (remaining <= 0) return "READY!";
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
    // 1. The current target's level, what it has bought and whether it has news.
    Character* character = nullptr;
    int level = 0;
    int bought = 0;
    bool hasNoti = false;
    bool nextAvailable = false;
    float remaining = 0;
    if (currentId_ == ATM_ID) {
        Atm* atm = gameModel_->getAtm();
        level = 1;
        bought = atm->getBonusLevel();
        hasNoti = atm->getHasNotiBonus();
        nextAvailable = atm->getBonusAvailable();
    } else if (currentId_ == FINGER_ID) {
        Finger* finger = gameModel_->getFinger();
        level = finger->getLevel();
        bought = finger->getUpgradeLevel();
        hasNoti = finger->getHasNoti();
        nextAvailable = finger->getUpgradeAvailable();
        remaining = finger->getTimeToNextUpgrade();
    } else if ((character = gameModel_->getCharacter(currentId_))) {
        level = character->getLevel();
        bought = character->getUpgradeLevel();
        hasNoti = character->getHasNoti();
        nextAvailable = character->getUpgradeAvailable();
        remaining = character->getTimeToNextUpgrade();
    }
    const bool isAtm = currentId_ == ATM_ID;

    // 2. The swipe's speed is measured from here.
    if (swiping_) touchTime_ += dt;

    // 3. A page move steps the cards along until it reaches its page.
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

    // 4. The machine has no levels.
    showButton(hireButton_, !isAtm);
    showButton(levelUpButton_, !isAtm);
    show(characterEarnLabel_, !isAtm);

    // 5.
    const bool shown = gameModel_->getGameState() == GAME_STATE_UPGRADE_BOARD;
    show(dimLayer_, shown);
    show(boardLayer_, shown);
    show(popUpLayer_, shown);
    show(avatarLayer_, shown);

    // 6. While a pop-up is open only its own buttons work.
    okButton_->setEnabled(popUpShown_);
    cancelButton_->setEnabled(popUpShown_);
    for (engine::MenuItem* item :
         {static_cast<engine::MenuItem*>(purchaseButton_), static_cast<engine::MenuItem*>(levelUpButton_),
          static_cast<engine::MenuItem*>(hireButton_), static_cast<engine::MenuItem*>(skipButton_),
          static_cast<engine::MenuItem*>(scrollButtonDown_), static_cast<engine::MenuItem*>(scrollButtonUp_),
          static_cast<engine::MenuItem*>(continueButton_)}) {
        item->setEnabled(!popUpShown_);
    }

    // 7. Hire until the target has a level, then level up.
    if (!isAtm) {
        showButton(levelUpButton_, level > 0);
        showButton(hireButton_, level <= 0);
    }

    // 8. Staff not yet hired show an empty frame; the current target's frame is lit.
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

    // 9.
    for (engine::Ref* object : *pageButton_)
        if (auto* dot = dynamic_cast<Face*>(object)) dot->setSpriteFrame("page-chose2.png");
    if (auto* dot = pageButton_->getObjectAtIndex<Face>(static_cast<size_t>(currentPage_))) {
        dot->setSpriteFrame("page-chose.png");
    }

    // 10. Each card: selected or not, its state, its picture once bought.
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
        } else if (tag == bought + 1 && nextAvailable) {
            state = CARD_AVAILABLE;
            show(Utils::childOf<engine::Node>(card, CARD_NOTICE_TAG), hasNoti);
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

    // 11. Looking at the next upgrade of a target with news clears the news.
    if (hasNoti && selectedUpgrade_ == bought + 1 && shown) {
        notify(EVT_CLEAR_NOTIFICATION, EVT_TYPE_SYSTEM, nullptr, 0, engine::Integer::create(currentId_));
    }

    // 12.
    refreshLabels(level, bought);

    // 13. An open skip offer closes by itself once the wait is over.
    if (!isAtm && remaining > 0) {
        skipButton_->setVisible(true);
    } else {
        if (skipPopUpShown_) cancelPopUp(nullptr);
        skipButton_->setVisible(false);
    }
    BuyManyChooser::refresh(this, dt);
}

void UpgradeLayer::refreshLabels(int level, int bought) {
    const bool isAtm = currentId_ == ATM_ID;
    const bool isFinger = currentId_ == FINGER_ID;
    Counter* counter = gameModel_->getCounter();
    engine::Array* list = targetList();
    engine::Ref* entry = list ? list->objectAtIndex(static_cast<size_t>(selectedUpgrade_)) : nullptr;
    const std::string state =
        selectedUpgrade_ >= 1 ? cardState(cardArray_->getObjectAtIndex<engine::Node>(selectedUpgrade_ - 1))
                              : CARD_LOCKED;
    const bool locked = state == CARD_LOCKED;

    currentMoneyLabel_->setString(dollars(gameModel_->getScore()));
    currentMoneyLabel_->setPosition(143, 26);

    if (isAtm) {
        characterNameLabel_->setString("ATM");
        characterMpsLabel_->setString("Characters money per second: " + dollars(counter->getTotalSpeed()));
        char bonus[96];
        std::snprintf(bonus, sizeof bonus, "Total bonus of the ATM: %.2f %%",
                      counter->getTotalBonusPercentATM());
        totalAtmBonusLabel_->setString(bonus);
        totalAtmBonusLabel_->setVisible(true);
        // The badge speaks of the target shown: the machine's own bonus level, not the last one's.
        levelLabel_->setString(printed("%d", gameModel_->getAtm()->getBonusLevel()));
        timeUpgradeLabel_->setVisible(false);
        timeBar_->setVisible(false);
        downBar_->setVisible(false);
        clockLabel_->setVisible(false);

        auto* bonusEntry = dynamic_cast<AtmBonus*>(entry);
        upgradeNameLabel_->setString(locked || !bonusEntry ? "Locked Upgrade" : bonusEntry->getName());
        if (locked) {
            upgradeEffectLabel_->setString("?\?\?-?\?\?");
            upgradeEffectLabel_->setPosition(490, LOCKED_EFFECT_Y);
        } else {
            upgradeEffectLabel_->setString(bonusEntry ? bonusEntry->getEffect() : "");
            upgradeEffectLabel_->setPosition(490, 310);
        }
        if (locked && bonusEntry) {
            requiredLevelLabel_->setString("Required Total Get Money: \n" +
                                           dollars(bonusEntry->getMoneyRequired()));
        }
        requiredLevelLabel_->setVisible(locked);
        if (bonusEntry) upgradeDescLabel_->setString(bonusEntry->getDescription());
        upgradeDescLabel_->setVisible(!locked);
        upgradeEarnLabel_->setString(dollars(bonusEntry ? bonusEntry->getPrice() : nullptr));
    } else {
        Character* character = isFinger ? nullptr : gameModel_->getCharacter(currentId_);
        std::string name, effect, description;
        BigNumber* price = nullptr;
        int requiredLevel = 0;
        float waiting = 0;
        if (isFinger) {
            auto* upgrade = dynamic_cast<FingerUpgrade*>(entry);
            if (upgrade) {
                name = upgrade->getName();
                effect = upgrade->getEffect();
                description = upgrade->getDescription();
                price = upgrade->getPrice();
                requiredLevel = upgrade->getRequiredLevel();
            }
            auto* last = list ? list->getObjectAtIndex<FingerUpgrade>(static_cast<size_t>(bought)) : nullptr;
            waiting = last ? last->getTimeWaiting() : 0;
        } else {
            auto* avatar = dynamic_cast<EntityCharacterAvatar*>(entry);
            if (avatar) {
                name = avatar->getCaption();
                effect = avatar->getEffect();
                description = avatar->getDescription();
                price = avatar->getPrice();
                requiredLevel = avatar->getRequiredLevel();
            }
            auto* last =
                list ? list->getObjectAtIndex<EntityCharacterAvatar>(static_cast<size_t>(bought)) : nullptr;
            waiting = last ? last->getTimeWaiting() : 0;
        }
        Finger* finger = gameModel_->getFinger();
        const float remaining = isFinger    ? finger->getTimeToNextUpgrade()
                                : character ? character->getTimeToNextUpgrade()
                                            : 0;

        characterEarnLabel_->setString(dollars(isFinger    ? finger->getCost()
                                               : character ? character->getCost()
                                                           : nullptr));
        characterEarnLabel_->setPosition(818, 515);
        if (isFinger) {
            characterNameLabel_->setString("Finger");
            characterMpsLabel_->setString("Money per hit: " + dollars(counter->getMoneyPerTouch()));
        } else {
            characterNameLabel_->setString(character ? character->getName() : "");
            if (level < 1 || !character) {
                characterMpsLabel_->setString("Mps: $ 0");
            } else {
                BigNumber* earning = gameModel_->bonusAtm(character->getDps());
                const StaffMember* member = staffMember(currentId_);
                if (member && member->ownAchievementEffect)
                    earning = gameModel_->achievementEffect(earning, member->ownAchievementEffect);
                earning = gameModel_->achievementEffect(earning, 0);
                characterMpsLabel_->setString("Mps: " + dollars(earning));
            }
        }
        totalAtmBonusLabel_->setVisible(false);
        timeUpgradeLabel_->setVisible(true);
        timeBar_->setVisible(true);
        downBar_->setVisible(true);
        clockLabel_->setVisible(isFinger || level > 0);
        clockLabel_->setString(clockText(remaining));
        // A step with no wait has nothing left to fill.
        const float share = waiting > 0 ? (waiting - remaining) / waiting * 100 : 100;
        timeBar_->setPercentage(!isFinger && level < 1 ? 0 : share);
        levelLabel_->setString(printed("%d", level));

        upgradeNameLabel_->setString(locked ? "Locked Upgrade" : name);
        if (locked) {
            upgradeEffectLabel_->setString("?\?\?-?\?\?");
            upgradeEffectLabel_->setPosition(490, LOCKED_EFFECT_Y);
            requiredLevelLabel_->setString(
                printed(isFinger ? "Level required: %d" : "Required Level: %d", requiredLevel));
        } else {
            upgradeEffectLabel_->setString(effect);
            upgradeEffectLabel_->setPosition(490, 310);
        }
        requiredLevelLabel_->setVisible(locked);
        upgradeDescLabel_->setString("\"" + description + "\"");
        upgradeDescLabel_->setVisible(!locked);
        upgradeEarnLabel_->setString(dollars(price));
    }

    // Inside the upgrade box, clear of its bottom border.
    upgradeEarnLabel_->setPosition(818, 184);
    const bool offered = state == CARD_AVAILABLE;
    purchaseButton_->setVisible(offered);
    upgradeEarnLabel_->setVisible(offered);
}
