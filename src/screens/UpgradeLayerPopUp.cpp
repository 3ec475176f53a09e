// The upgrade board's pop-up, buttons and touches.
#include <cstdio>

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/KeyFocus.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXLayer.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/BuyManyChooser.h"
#include "screens/ScreenUtils.h"
#include "screens/UpgradeLayer.h"
#include "text/TableTexts.h"
#include "text/Translations.h"
#include "world/Face.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

using engine::Label;
using engine::Size;
using engine::Vec2;

namespace {

const char* const SORRY_UPGRADE = trMark("Sorry! Don't have enough money to upgrade this. You need: ");
const char* const SORRY_SKIP = trMark("Sorry! Don't have enough money to skip this. You need: ");

// The pattern must hold exactly one %s, which takes the number's display text. snprintf cuts
// anything past 255 characters rather than overrunning the buffer, and the returned string is a
// copy, so the local buffer does not outlive the call.
std::string format(const char* pattern, const BigNumber* number) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, Utils::displayText(number).c_str());
    return buffer;
}

// The rectangle is given by its centre, not by a corner, and the centre and the point must be in
// the same coordinate space. The touch helpers below differ in which space they pass.
bool pointInRect(const Size& size, const Vec2& centre, const Vec2& point) {
    RectBody* body = RectBody::create(size.width, size.height);
    body->setPosition(centre);
    return Utils::checkPointInRect(body, point);
}

}  // namespace

void UpgradeLayer::loadPopUp() {
    const Size display = gameModel_->getDisplayResolutionSize();
    popUp_ = Face::createWithSpriteFrameName("pop-up-bg.png");
    popUp_->setPosition(display.width / 2, display.height / 2);
    // Open, only the pop-up's own buttons answer.
    popUp_->setModal(true);
    popUpLayer_->addChild(popUp_);
    const float w = popUp_->getContentSize().width;

    Label* message = Utils::createLabel(tr("Are you sure to spend"), "fonts/Transformers Movie.ttf", 28);
    message->setColor(engine::Color3B(255, 255, 255));
    message->setAnchorPoint(Vec2(0.5f, 1));
    message->setDimensions(350, 100);
    // Up to three lines, ending above the price line.
    message->shrinkToBox(350, Utils::POPUP_MESSAGE_HEIGHT);
    message->setPosition(w / 2, 215);
    popUp_->addChild(message, 0, POPUP_MESSAGE_TAG);

    Label* price = Utils::createLabel("$123.456 Million", "fonts/Transformers Movie.ttf", 35);
    price->setColor(engine::Color3B(255, 174, 7));
    // Prices run from "$ 1" to 99 digits: one line, or two smaller ones, across the pop-up.
    price->setDimensions(0, 0);
    price->shrinkToBox(w - 40, Utils::POPUP_PRICE_HEIGHT);
    price->setPosition(w / 2, Utils::POPUP_OFFER_PRICE_Y);
    popUp_->addChild(price, 0, POPUP_PRICE_TAG);

    Label* description = Utils::createLabel("Kid gain 34 Dps this upgrade level up to 124",
                                            "fonts/MyriadPro-Regular.ttf", BodyText::size(17));
    description->setDimensions(320, 200);
    // Between the price and the OK and Cancel buttons.
    description->shrinkToBox(320, Utils::POPUP_DESCRIPTION_HEIGHT);
    description->setColor(engine::Color3B(255, 255, 255));
    description->setAnchorPoint(Vec2(0.5f, 1));
    description->setPosition(w / 2, Utils::POPUP_DESCRIPTION_TOP);
    popUp_->addChild(description, 0, POPUP_DESCRIPTION_TAG);
    if (BodyText::isEnlarged())
        BodyBox::create(
            popUp_,
            engine::Rect(w / 2 - 160, Utils::POPUP_DESCRIPTION_TOP - Utils::POPUP_DESCRIPTION_HEIGHT, 320,
                         Utils::POPUP_DESCRIPTION_HEIGHT),
            {description});

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    popUp_->addChild(menu);
    okButton_ = Utils::createButton("ok-button1.png", "ok-button2.png");
    okButton_->setPosition(125, 50);
    menu->addChild(okButton_);
    engine::KeyFocus::markBackButton(okButton_, engine::KeyFocus::BACK_ACKNOWLEDGE);
    cancelButton_ = Utils::createButton("cancel-button1.png", "cancel-button2.png");
    cancelButton_->setPosition(275, 50);
    cancelButton_->setCallback([this](engine::Ref* sender) { cancelPopUp(sender); });
    menu->addChild(cancelButton_);
    engine::KeyFocus::markBackButton(cancelButton_, engine::KeyFocus::BACK_CANCEL);

    popUp_->setVisible(false);
}

void UpgradeLayer::showPopUp(BigNumber* price, const std::string& sorryText, const std::string& description,
                             int kind) {
    // A new offer replaces the open one; an untaken skip price goes with it.
    dropSkipPrice();
    const float w = popUp_->getContentSize().width;
    auto* message = Utils::childOf<Label>(popUp_, POPUP_MESSAGE_TAG);
    auto* priceLabel = Utils::childOf<Label>(popUp_, POPUP_PRICE_TAG);
    auto* descriptionLabel = BodyText::find(popUp_, POPUP_DESCRIPTION_TAG);
    if (!message || !priceLabel || !descriptionLabel) {
        engine::log("UpgradeLayer: the pop-up has lost a label");
        return;
    }
    if (gameModel_->getScore()->compare(price) < 0) {
        message->setString(sorryText);
        message->setPosition(w / 2, 215);
        priceLabel->setString(format("$ %s", price));
        priceLabel->setPosition(w / 2, 110);
        descriptionLabel->setVisible(false);
        okButton_->setPosition(200, 50);
        cancelButton_->setVisible(false);
        canAfford_ = false;
    } else {
        message->setString(tr("Are you sure to spend"));
        message->setPosition(w / 2, 205);
        priceLabel->setString(format("$ %s", price));
        priceLabel->setPosition(w / 2, Utils::POPUP_OFFER_PRICE_Y);
        descriptionLabel->setString(description);
        descriptionLabel->setVisible(true);
        cancelButton_->setVisible(true);
        okButton_->setPosition(125, 50);
        canAfford_ = true;
    }
    okButton_->setCallback([this](engine::Ref* sender) { onButtonClick(sender); });
    okButton_->setTag(kind);
    popUp_->setVisible(true);
    popUpShown_ = true;
}

void UpgradeLayer::showLevelUpPopUp(engine::Ref*) {
    std::string description;
    BigNumber* price = nullptr;
    if (currentId_ == FINGER_ID) {
        Finger* finger = gameModel_->getFinger();
        price = finger->getCost();
        const int level = finger->getLevel();
        description = fill(trn("Finger gain {count} coin each hit to the ATM",
                               "Finger gain {count} coins each hit to the ATM", (unsigned long long)(level)),
                           {{"count", std::to_string(level)}});
    } else {
        Character* character = gameModel_->getCharacter(currentId_);
        // The machine has no levels; its level buttons are never shown.
        if (!character) return;
        const BuyManyOffer offer = BuyManyChooser::offerFor(this, character);
        price = offer.price;
        const BuyManyChooser* chooser = BuyManyChooser::of(this);
        if (chooser && chooser->getChoice() != 1) {
            // Many levels: what the income really rises by, not one level's damage.
            const std::string rise = Utils::displayText(gameModel_->getIncomeRise(currentId_, offer.count));
            description = fill(trn("{name} earns +{mps} mps more by {count} level, Level up to {level}",
                                   "{name} earns +{mps} mps more by {count} levels, Level up to {level}",
                                   (unsigned long long)(offer.count)),
                               {{"name", trc(TABLE_TEXT_STAFF_NAME, character->getName())},
                                {"mps", rise},
                                {"count", std::to_string(offer.count)},
                                {"level", std::to_string(character->getLevel() + offer.count)}});
        } else {
            const std::string dps = Utils::displayText(character->getDps());
            description = fill(tr("{name} gain +{mps} mps by this upgrade, Level up to {level}"),
                               {{"name", trc(TABLE_TEXT_STAFF_NAME, character->getName())},
                                {"mps", dps},
                                {"level", std::to_string(character->getLevel() + offer.count)}});
        }
    }
    if (!price) return;
    showPopUp(price, tr(SORRY_UPGRADE), description, KIND_LEVEL_UP);
}

void UpgradeLayer::showUpgradePopUp(engine::Ref*) {
    // The offer is always the entry right after the bought ones; a target that has bought them all
    // has none to offer.
    engine::Array* list = targetList();
    if (!list) return;
    std::string description;
    BigNumber* price = nullptr;
    if (currentId_ == ATM_ID) {
        auto* bonus = list->getObjectAtIndex<AtmBonus>(gameModel_->getAtm()->getBonusLevel() + 1);
        if (!bonus) return;
        price = bonus->getPrice();
        description = trc(TABLE_TEXT_MACHINE_BONUS_EFFECT, bonus->getEffect());
    } else if (currentId_ == FINGER_ID) {
        const int bought = gameModel_->getFinger()->getUpgradeLevel();
        auto* upgrade = list->getObjectAtIndex<FingerUpgrade>(bought + 1);
        if (!upgrade) return;
        price = upgrade->getPrice();
        description = fill(tr("{name} can {effect} by this upgrade. Unlock special upgrade level {level}"),
                           {{"name", tr("Finger")},
                            {"effect", trc(TABLE_TEXT_FINGER_UPGRADE_EFFECT, upgrade->getEffect())},
                            {"level", std::to_string(bought + 1)}});
    } else {
        Character* character = gameModel_->getCharacter(currentId_);
        if (!character) return;
        const int bought = character->getUpgradeLevel();
        auto* avatar = list->getObjectAtIndex<EntityCharacterAvatar>(bought + 1);
        if (!avatar) return;
        price = avatar->getPrice();
        description = fill(tr("{name} can {effect} by this upgrade. Unlock special upgrade level {level}"),
                           {{"name", trc(TABLE_TEXT_STAFF_NAME, character->getName())},
                            {"effect", trc(TABLE_TEXT_STAFF_LOOK_EFFECT, avatar->getEffect())},
                            {"level", std::to_string(bought + 1)}});
    }
    if (!price) return;
    showPopUp(price, tr(SORRY_UPGRADE), description, KIND_UPGRADE);
}

void UpgradeLayer::showSkipTimePopUp(engine::Ref*) {
    if (currentId_ == ATM_ID) return;
    BigNumber* price = gameModel_->getSkipPrice(currentId_);
    if (!price) return;
    showPopUp(price, tr(SORRY_SKIP), tr("You can skip the time to the next upgrade"), KIND_SKIP);
    skipPrice_ = price;
    skipPopUpShown_ = true;
}

void UpgradeLayer::dropSkipPrice() {
    skipPrice_ = nullptr;
}

// The single way a pop-up closes: Cancel, OK and update all come through here. Clearing
// popUpShown_ also gives the board its buttons back, as refreshButtons enables them from that flag
// each frame. The sender is not used, so callers may pass null.
void UpgradeLayer::cancelPopUp(engine::Ref*) {
    dropSkipPrice();
    popUpShown_ = false;
    skipPopUpShown_ = false;
    popUp_->setVisible(false);
}

// One handler for several buttons, told apart by comparing the sender with the stored pointers.
// Purchases are not carried out here; they are sent on as events.
void UpgradeLayer::onButtonClick(engine::Ref* sender) {
    if (sender == scrollButtonUp_) {
        const Vec2 position = avatarLayer_->getPosition();
        // A step is taken only while the column is strictly above its lowest offset; the down
        // button mirrors this with the highest.
        if (position.y > avatarScrollView_->minContainerOffset().y) {
            avatarLayer_->setPosition(position.x, position.y - 31.7f);
        }
    } else if (sender == scrollButtonDown_) {
        const Vec2 position = avatarLayer_->getPosition();
        if (position.y < avatarScrollView_->maxContainerOffset().y) {
            avatarLayer_->setPosition(position.x, position.y + 31.7f);
        }
    } else if (sender == okButton_) {
        // After an apology canAfford_ is false, so OK sends nothing and merely closes the pop-up.
        if (canAfford_) {
            const bool finger = currentId_ == FINGER_ID;
            switch (okButton_->getTag()) {
                case KIND_LEVEL_UP:
                    if (finger) {
                        notify(EVT_LEVEL_UP_FINGER, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
                    } else {
                        // One event is sent for each level bought, so a count of 5 sends five.
                        // takeCount is called once, when the loop starts, and not on each turn.
                        for (int n = BuyManyChooser::takeCount(this); n > 0; --n)
                            notify(EVT_LEVEL_UP_CHARACTER, EVT_TYPE_BUTTON, nullptr, 0,
                                   engine::Integer::create(currentId_));
                    }
                    break;
                case KIND_UPGRADE:
                    if (currentId_ == ATM_ID) {
                        notify(EVT_BUY_ATM_BONUS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
                    } else if (finger) {
                        notify(EVT_UPGRADE_FINGER, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
                    } else {
                        notify(EVT_UPGRADE_CHARACTER, EVT_TYPE_BUTTON, nullptr, 0,
                               engine::Integer::create(currentId_));
                    }
                    break;
                case KIND_SKIP: {
                    BigNumber* price = skipPrice_;
                    // A skip without a stored price sends no event, though the pop-up still
                    // closes.
                    if (!price) break;
                    // Handed to the controller with one reference of its own, which it gives up.
                    price->retain();
                    skipPrice_ = nullptr;
                    engine::Dictionary* argument = engine::Dictionary::create();
                    // The controller gets the target's id and the price together, under the keys
                    // "id" and "price". The price passed on is the one that was offered, not a
                    // newly computed one.
                    argument->setObject(engine::Integer::create(currentId_), "id");
                    argument->setObject(price, "price");
                    notify(finger ? EVT_SKIP_FINGER_WAIT : EVT_SKIP_CHARACTER_WAIT, EVT_TYPE_BUTTON, nullptr,
                           0, argument);
                    break;
                }
                default:
                    break;
            }
        }
        // Closing comes last because cancelPopUp drops skipPrice_, which the skip case above still
        // has to read.
        cancelPopUp(nullptr);
    } else if (sender == continueButton_) {
        notify(EVT_RESUME_PLAY, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    }
}

// The board's position is taken as its centre, so half its size is subtracted to get the lower
// left corner. A board of 800 by 500 at (480, 320) starts at (80, 70). Subtracting this from a
// layer point gives a board point.
engine::Vec2 UpgradeLayer::boardOrigin() const {
    const Size size = board_->getContentSize();
    return Vec2(board_->getPositionX() - size.width / 2, board_->getPositionY() - size.height / 2);
}

// Touches count only while the board is the game's current state and no page is sliding. Ignoring
// them during a slide keeps a second swipe from changing the target page halfway.
bool UpgradeLayer::isTouchable() const {
    return gameModel_->getGameState() == GAME_STATE_UPGRADE_BOARD && pageMove_ == 0;
}

namespace {

// The card's box in board space, as the card scroll view shows it now.
bool cardHit(engine::ScrollView* view, engine::Node* card, const Vec2& boardPoint) {
    // A card's own position ignores scrolling, so the view's position and its current content
    // offset are added before the test.
    return pointInRect(card->getContentSize(),
                       card->getPosition() + view->getPosition() + view->getContentOffset(), boardPoint);
}

bool avatarHit(engine::ScrollView* view, engine::Node* frame, const Vec2& layerPoint) {
    // The frame answers on an area 15 units smaller each way, so a frame of 100 by 100 takes
    // touches on its middle 85 by 85. Unlike cards, avatars are tested with layer points, not
    // board points.
    const Size size = frame->getContentSize();
    return pointInRect(Size(size.width - 15, size.height - 15),
                       frame->getPosition() + view->getPosition() + view->getContentOffset(), layerPoint);
}

// In board space the area runs from x 25 to 435 and from y 65 to 375.
bool inSwipeArea(const Vec2& boardPoint) {
    return pointInRect(Size(410, 310), Vec2(230, 220), boardPoint);
}

}  // namespace

// Only remembers what was pressed: the card's index, the avatar's id and the start of a possible
// swipe. Nothing is selected until touchesEnded finds the finger on the same item.
void UpgradeLayer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!isTouchable() || popUpShown_) return;
    const Vec2 origin = boardOrigin();
    for (engine::Touch* touch : touches) {
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        const Vec2 q = p - origin;
        for (size_t k = 0; k < cardArray_->count(); ++k) {
            auto* card = cardArray_->getObjectAtIndex<engine::Node>(k);
            // Cards scrolled out of the view still have a position, so they are skipped lest a
            // touch outside the view's window press one.
            if (!card->isVisible() || !cardScrollView_->isNodeVisible(card)) continue;
            if (cardHit(cardScrollView_, card, q)) touchedCardIndex_ = static_cast<int>(k);
        }
        for (const auto& entry : avatarDict_->entries()) {
            auto* frame = static_cast<engine::Node*>(entry.object);
            if (!avatarScrollView_->isNodeVisible(frame)) continue;
            if (avatarHit(avatarScrollView_, frame, p)) touchedAvatarId_ = entry.key.getIntKey();
        }
        if (inSwipeArea(q)) {
            swiping_ = true;
            // Restarted at each press; update adds the frame time while swiping_ is set, which
            // gives touchesEnded the duration of the swipe.
            touchTime_ = 0;
            touchStartPoint_ = p;
        }
    }
}

void UpgradeLayer::touchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!isTouchable()) return;
    for (engine::Touch* touch : touches) {
        // Kept in layer space like touchStartPoint_, since the two are subtracted from each other.
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        // A drag does not select a card.
        if (Utils::distance(p, touchStartPoint_) > 50) touchedCardIndex_ = -1;
    }
}

// Settles each lifted finger in turn: a press and release on one avatar changes the target, a
// quick long drag turns the page, and a press and release on one card selects it.
void UpgradeLayer::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!isTouchable() || popUpShown_) return;
    const Vec2 origin = boardOrigin();
    for (engine::Touch* touch : touches) {
        const Vec2 p = convertToNodeSpace(touch->getLocation());
        const Vec2 q = p - origin;
        bool changed = false;
        for (const auto& entry : avatarDict_->entries()) {
            auto* frame = static_cast<engine::Node*>(entry.object);
            if (!avatarScrollView_->isNodeVisible(frame)) continue;
            // The finger must lift from the avatar it pressed, so sliding from one frame to
            // another selects neither.
            if (avatarHit(avatarScrollView_, frame, p) && touchedAvatarId_ == entry.key.getIntKey()) {
                currentId_ = frame->getTag();
                changed = true;
            }
        }
        // Posted after the walk: the model's answer rebuilds the cards, not the avatars, but the
        // walk must not run while anything it reads is being changed.
        if (changed) notify(EVT_CHANGE_CHARACTER, EVT_TYPE_BUTTON, nullptr, 0, nullptr);

        const float d = Utils::distance(p, touchStartPoint_);
        // A swipe must be both fast and long. 100 units in half a second is a speed of 200 and
        // passes; the same in a full second is 100 and fails; 60 units fail at any speed. The 70
        // needed here is above the 50 at which touchesMoved gives up the pressed card.
        if (swiping_ && d / touchTime_ > 150 && d >= 70) {
            if (p.x > touchStartPoint_.x && currentPage_ > 0) {
                currentPage_ -= 1;
                // Later pages lie to the right, so showing them moves the content left: page 0
                // rests at offset 0 and page 2 at minus two page widths.
                pageTargetX_ = -PAGE_WIDTH * currentPage_;
                pageStep_ = PAGE_STEP;
                // Only starts the slide. stepPageMove advances it each frame, with 2 for a rising
                // offset and 1 for a falling one, and sets it back to 0 on arrival.
                pageMove_ = 2;
            }
            // The count is unsigned, so it is made an int before 1 is taken off; with no pages the
            // limit is then -1 instead of a huge number.
            if (p.x < touchStartPoint_.x && currentPage_ < static_cast<int>(pageButton_->count()) - 1) {
                currentPage_ += 1;
                pageTargetX_ = -PAGE_WIDTH * currentPage_;
                pageStep_ = -PAGE_STEP;
                pageMove_ = 1;
            }
        }

        for (size_t k = 0; k < cardArray_->count(); ++k) {
            auto* card = cardArray_->getObjectAtIndex<engine::Node>(k);
            if (card->isVisible() && cardHit(cardScrollView_, card, q) &&
                touchedCardIndex_ == static_cast<int>(k)) {
                // The press is matched by the card's place in the array, but the selection stores
                // its tag, which is the upgrade's number. The highlight follows when refreshCards
                // next runs.
                selectedUpgrade_ = card->getTag();
            }
        }
        // Cleared within the loop, so when several fingers lift together only the first can turn
        // the page.
        swiping_ = false;
        touchedAvatarId_ = -1;
    }
}
