/*
 * Drives the upgrade board with model changes, direct calls and synthetic touches, and checks its
 * cards, labels, pop-ups and paging. A button or an avatar posts an event, the model changes in
 * answer, and the next refresh copies the model's figures onto the board. Most tests therefore set
 * the model, refresh, and then read labels or tap buttons. The picked target, selected card, page
 * and open pop-up live in the board and last from one refresh to the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TouchDispatcher.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "orbix/OXLayer.h"
#include "orbix/OXLayerColor.h"
#include "orbix/OXListener.h"
#include "screens/ScreenFixture.h"
#include "screens/UpgradeBoardFixture.h"
#include "screens/UpgradeLayer.h"
#include "world/Face.h"

using apptest::num;
using apptest::text;
using engine::Label;
using engine::Node;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Adds the shorthand the tests share: running frames, picking targets, naming sprite frames,
// counting events and sending touches. The board arrives open from the base fixture, with target 0
// current until a test picks another.
class UpgradeLayerTest : public screentest::UpgradeBoardTest {
protected:
    // One frame of the board, as the game scene gives it.
    void refresh(float dt = 1.0f / 60, int frames = 1) {
        // The board's update runs before the scene's step in each round, and both get the same dt.
        // Page moves and swipe timing advance through these calls, so the frame count and dt
        // decide how far they get.
        for (int i = 0; i < frames; ++i) {
            layer_->update(dt);
            step(dt);
        }
    }
    // Picks a target the way the model answers a tap on its avatar.
    void pick(int id) {
        // The id must be set before the event is fired, because the board rebuilds its cards for
        // whatever id is current then. The refresh afterwards fills in the new target's figures.
        layer_->setCurrentId(id);
        model_->fireChangeCharacter();
        refresh();
    }
    // Takes a position from 0, whereas tags and the selected upgrade count from 1: card(2) is
    // upgrade 3.
    Node* card(size_t index) const { return layer_->getCardArray()->getObjectAtIndex<Node>(index); }
    std::string frameOf(Node* node) const {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        engine::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
        // A frame is recognised by comparing its pointer with the cached frame of each name. A
        // node that is no sprite, a sprite with no frame and a frame outside this list all give
        // "?", so a new picture must be added here before a test can ask for it.
        for (const char* name : {"locked-tag.png", "purchase-tag.png", "avainable-tag.png",
                                 "upgrade_selected.png", "upgrade_locked.png", "page-chose.png",
                                 "page-chose2.png", "character_locked.png", "character_locked2.png"}) {
            if (frame && frame == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
                return name;
        }
        return "?";
    }
    std::string popUpText(int tag) const {
        // The cast is unchecked: the tag has to belong to an existing label of the pop-up.
        return static_cast<Label*>(layer_->getPopUp()->getChildByTag(tag))->getString();
    }
    int count(int eventId) const {
        int n = 0;
        // The comparison counts as 1 or 0, so the sum is the number of matching events recorded so
        // far. Nothing is cleared between the rounds of a loop.
        for (int id : recorder_->ids()) n += id == eventId;
        return n;
    }
    // A point of the board (its own space) as the screen sees it.
    Vec2 onBoard(const Vec2& boardPoint) const { return layer_->getBoard()->convertToWorldSpace(boardPoint); }
    Vec2 worldOf(Node* node) const {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    }
    // Sends one phase under touch id 1; the phases of a gesture belong together by that id, so a
    // BEGAN here needs its ENDED through this helper as well.
    void touch(TouchPhase phase, const Vec2& at) {
        engine::TouchDispatcher::getInstance()->dispatchTouch(phase, 1, at);
    }

    // Writes the levels straight into the model, so no money is spent and no event is posted.
    // upgradeLevel is the number of looks already bought, and level 0 stands for a staff member
    // not yet hired.
    Character* hire(int id, int level, int upgradeLevel) {
        Character* character = model_->getCharacter(id);
        character->setLevel(level);
        character->setUpgradeLevel(upgradeLevel);
        return character;
    }
};

// --- layout

TEST_F(UpgradeLayerTest, CardsAndPageDotsFollowTheTargetsList) {
    struct Case {
        int id;
        size_t cards;
        std::vector<float> dotsX;
    };
    // The shipped tables: 12 finger upgrades, 5 machine bonuses, 4 looks per character.
    for (const Case& c : {Case{0, 4, {230}}, Case{FINGER_ID, 12, {210, 250}}, Case{ATM_ID, 5, {230}}}) {
        SCOPED_TRACE(c.id);
        pick(c.id);
        ASSERT_EQ(layer_->getCardArray()->count(), c.cards);
        ASSERT_EQ(layer_->getPageButton()->count(), c.dotsX.size());
        for (size_t j = 0; j < c.dotsX.size(); ++j) {
            EXPECT_FLOAT_EQ(layer_->getPageButton()->getObjectAtIndex<Node>(j)->getPositionX(), c.dotsX[j]);
        }
        // Tags run from 1 in list order, and the selected upgrade is compared with these tags.
        for (size_t k = 0; k < c.cards; ++k) EXPECT_EQ(card(k)->getTag(), static_cast<int>(k) + 1);
    }
}

TEST_F(UpgradeLayerTest, SixCardsFillAPageAndTheSeventhStartsTheNext) {
    pick(FINGER_ID);
    // Columns are 130 apart and the second row lies 160 below the first. The seventh card is back
    // in the top row at x 450, which is 60 + 390, so one page is 390 wide.
    const Vec2 expected[] = {{60, 300},  {190, 300}, {320, 300}, {60, 140},
                             {190, 140}, {320, 140}, {450, 300}};
    for (size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(card(k)->getPosition().x, expected[k].x) << k;
        EXPECT_EQ(card(k)->getPosition().y, expected[k].y) << k;
    }
}

TEST_F(UpgradeLayerTest, AvatarColumnReadsMachineFingerThenStaffFromTheTop) {
    engine::Dictionary* avatars = layer_->getAvatarDict();
    // Eleven entries are the machine, the finger and the nine staff with ids 0 to 8.
    ASSERT_EQ(avatars->count(), 11u);
    std::vector<int> top = {ATM_ID, FINGER_ID, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    for (size_t i = 1; i < top.size(); ++i) {
        auto* upper = avatars->getObjectForKey<Node>(top[i - 1]);
        auto* lower = avatars->getObjectForKey<Node>(top[i]);
        ASSERT_TRUE(upper && lower);
        EXPECT_EQ(upper->getTag(), top[i - 1]);
        // Compares neighbours only; since each one lies strictly above the next, the order of the
        // whole column follows.
        EXPECT_GT(upper->getPositionY(), lower->getPositionY()) << top[i];
    }
}

TEST_F(UpgradeLayerTest, PickingAnotherTargetRebuildsAndReturnsToTheFirstCard) {
    pick(FINGER_ID);
    // Card 7 is on the second page, so both the selection and the page are away from their
    // starting values before the target changes.
    layer_->setSelectedUpgrade(7);
    // Swipe to page 1.
    touch(TouchPhase::BEGAN, onBoard(Vec2(400, 220)));
    // The quarter second passes between the two touches: 150 points in 0.25 s is 600 points a
    // second, quick enough to turn the page.
    refresh(0.25f);
    touch(TouchPhase::ENDED, onBoard(Vec2(250, 220)));
    // A page move ends on its fifth frame, so six frames leave the cards at rest.
    refresh(1.0f / 60, 6);
    ASSERT_EQ(layer_->getCurrentPage(), 1);

    pick(2);
    EXPECT_EQ(layer_->getCardArray()->count(), 4u);
    EXPECT_EQ(layer_->getPageButton()->count(), 1u);
    EXPECT_EQ(layer_->getCurrentPage(), 0);
    EXPECT_EQ(layer_->getSelectedUpgrade(), 1);
    EXPECT_EQ(layer_->getCardScrollView()->getContentOffset().x, 0);
    EXPECT_EQ(frameOf(card(0)), "upgrade_selected.png");
}

TEST_F(UpgradeLayerTest, NotificationsLightAndClearTheAvatarIcon) {
    // On an avatar's frame, child 1 is the news icon and child 0 the portrait.
    Node* icon = layer_->getAvatarDict()->getObjectForKey<Node>(3)->getChildByTag(1);
    EXPECT_FALSE(icon->isVisible());
    model_->fireShowNotification(3);
    EXPECT_TRUE(icon->isVisible());
    // The neighbour stays dark, so the id in the event picks one avatar and does not light them
    // all.
    EXPECT_FALSE(layer_->getAvatarDict()->getObjectForKey<Node>(4)->getChildByTag(1)->isVisible());
    model_->fireRemoveNotification(3);
    EXPECT_FALSE(icon->isVisible());
}

TEST_F(UpgradeLayerTest, ABoardThatIsGoneHearsNoMoreNews) {
    const size_t before = model_->getListeners()->count();
    {
        // This second board joins no scene, so the pool holds its last reference. When the block
        // ends the board is destroyed, which is the moment its listener records have to go.
        engine::ScopedAutoreleasePool pool;
        UpgradeLayer::create();
        // Each board registers two records, counted on top of those of the fixture's own board.
        ASSERT_EQ(model_->getListeners()->count(), before + 2);
    }
    EXPECT_EQ(model_->getListeners()->count(), before) << "both records of the board that went leave with it";
    int records = 0;
    for (engine::Ref* object : *model_->getListeners()) {
        // Records are matched by the object they call. The board that went must take its own two
        // and leave those of layer_, although both boards are of the same class.
        records += static_cast<orbix::OXListener*>(object)->getHandlerObj() == layer_;
    }
    // The live board keeps both of its records.
    EXPECT_EQ(records, 2);
    // Both kinds of news are fired once more: a record left behind would now call into a destroyed
    // board.
    model_->fireShowNotification(3);
    model_->fireChangeCharacter();
    EXPECT_TRUE(layer_->getAvatarDict()->getObjectForKey<Node>(3)->getChildByTag(1)->isVisible());
}

// --- refresh

TEST_F(UpgradeLayerTest, BoardShowsOnlyOnTheUpgradeState) {
    refresh();
    EXPECT_TRUE(layer_->getBoardLayer()->isVisible());
    EXPECT_TRUE(layer_->getDimLayer()->isVisible());
    // The state is set back without any call to the board, so hiding is the work of the refresh as
    // well.
    model_->setGameState(GAME_STATE_PLAYING);
    refresh();
    EXPECT_FALSE(layer_->getBoardLayer()->isVisible());
    EXPECT_FALSE(layer_->getDimLayer()->isVisible());
    EXPECT_FALSE(layer_->getAvatarLayer()->isVisible());
}

// A closed board is not refreshed; the frame that opens it shows the figures of that moment.
TEST_F(UpgradeLayerTest, TheFrameThatOpensTheBoardShowsTheFiguresOfThatMoment) {
    model_->setScore(num("1234"));
    pick(FINGER_ID);
    model_->setGameState(GAME_STATE_PLAYING);
    refresh();
    model_->setScore(num("98765"));
    model_->getFinger()->setLevel(9);
    // Three frames pass with the board closed, then a single one opens it. That one frame has to
    // bring both the money and the level up to date.
    refresh(1.0f / 60, 3);
    model_->setGameState(GAME_STATE_UPGRADE_BOARD);
    refresh();
    EXPECT_TRUE(layer_->getBoardLayer()->isVisible());
    EXPECT_EQ(layer_->getCurrentMoneyLabel()->getString(), "$ 98,765");
    EXPECT_EQ(layer_->getLevelLabel()->getString(), "9");
}

TEST_F(UpgradeLayerTest, AStaffMemberNotYetHiredOffersOnlyTheHire) {
    // Target 0 is current from the start, so no pick is needed before the refresh.
    hire(0, 0, 0);
    refresh();
    EXPECT_TRUE(layer_->getHireButton()->isVisible());
    EXPECT_TRUE(layer_->getHireButton()->isEnabled());
    EXPECT_FALSE(layer_->getLevelUpButton()->isVisible());
    EXPECT_FALSE(layer_->getClockLabel()->isVisible());
    EXPECT_EQ(layer_->getTimeBar()->getPercentage(), 0);
    EXPECT_EQ(layer_->getCharacterMpsLabel()->getString(), "Mps: $ 0");
    EXPECT_FALSE(layer_->getPurchaseButton()->isVisible());
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_STREQ(UpgradeLayer::cardState(card(k)), UpgradeLayer::CARD_LOCKED);
        // On a card, child 0 is the tag that names its state and child 1 the picture, which stays
        // hidden until the upgrade is bought.
        EXPECT_EQ(frameOf(card(k)->getChildByTag(0)), "locked-tag.png");
        EXPECT_FALSE(card(k)->getChildByTag(1)->isVisible()) << k;
    }
    // The frame of a staff member not yet hired is empty; the current target's frame is lit.
    Node* frame = layer_->getAvatarDict()->getObjectForKey<Node>(0);
    EXPECT_FALSE(frame->getChildByTag(0)->isVisible());
    EXPECT_EQ(frameOf(frame), "character_locked.png");
    EXPECT_EQ(frameOf(layer_->getAvatarDict()->getObjectForKey<Node>(1)), "character_locked2.png");
}

TEST_F(UpgradeLayerTest, TheCardAfterTheBoughtOnesIsAvailableOnlyWhileTheModelSaysSo) {
    // With one look bought, card 0 is purchased and card 1 is next in line. The level alone does
    // not put it on offer; that hangs on the flag set below.
    Character* character = hire(0, 12, 1);
    character->setUpgradeAvailable(true);
    // Selected upgrades count from 1, so 2 is card(1), the one on offer.
    layer_->setSelectedUpgrade(2);
    refresh();
    EXPECT_STREQ(UpgradeLayer::cardState(card(0)), UpgradeLayer::CARD_PURCHASED);
    EXPECT_TRUE(card(0)->getChildByTag(1)->isVisible());
    EXPECT_STREQ(UpgradeLayer::cardState(card(1)), UpgradeLayer::CARD_AVAILABLE);
    EXPECT_EQ(frameOf(card(1)->getChildByTag(0)), "avainable-tag.png");
    EXPECT_FALSE(card(1)->getChildByTag(1)->isVisible());
    EXPECT_STREQ(UpgradeLayer::cardState(card(2)), UpgradeLayer::CARD_LOCKED);
    EXPECT_TRUE(layer_->getPurchaseButton()->isVisible());
    EXPECT_TRUE(layer_->getUpgradeEarnLabel()->isVisible());
    // The selected card's tag is its place in the character's list of looks.
    EXPECT_EQ(layer_->getUpgradeEarnLabel()->getString(), "$ 20,000");
    EXPECT_EQ(layer_->getUpgradeNameLabel()->getString(), "Bingo Grandma");
    EXPECT_FALSE(layer_->getRequiredLevelLabel()->isVisible());

    // Level, looks and selection stay as they were, so the flag alone takes the offer back.
    character->setUpgradeAvailable(false);
    refresh();
    EXPECT_STREQ(UpgradeLayer::cardState(card(1)), UpgradeLayer::CARD_LOCKED);
    EXPECT_FALSE(layer_->getPurchaseButton()->isVisible());
}

TEST_F(UpgradeLayerTest, ALockedSelectedCardShowsItsRequirementLowerOnTheBoard) {
    struct Case {
        int id;
        float effectY;
        std::string required;
    };
    // Level 5 is below the 10 the first look asks for, and the finger's level 1 is below its 5, so
    // the first card stays locked for both.
    hire(0, 5, 0);
    model_->getFinger()->setLevel(1);
    // Moved below the requirement's two lines (they hang from y 330), where it no longer overlaps.
    for (const Case& c : {Case{0, 232, "Required Level: 10"}, Case{FINGER_ID, 232, "Level required: 5"},
                          Case{ATM_ID, 232, "Required Total Get Money: \n$ "}}) {
        SCOPED_TRACE(c.id);
        pick(c.id);
        EXPECT_EQ(layer_->getUpgradeNameLabel()->getString(), "Locked Upgrade");
        // The backslashes keep two question marks and a dash from standing together, which older
        // C++ standards read as a trigraph for a tilde. The label's text is three question marks,
        // a dash and three more.
        EXPECT_EQ(layer_->getUpgradeEffectLabel()->getString(), "?\?\?-?\?\?");
        EXPECT_EQ(layer_->getUpgradeEffectLabel()->getPositionY(), c.effectY);
        EXPECT_TRUE(layer_->getRequiredLevelLabel()->isVisible());
        // Matches the start of the text only, because the sum after the machine's "$ " comes from
        // the data tables.
        EXPECT_EQ(layer_->getRequiredLevelLabel()->getString().rfind(c.required, 0), 0u)
            << layer_->getRequiredLevelLabel()->getString();
        EXPECT_FALSE(layer_->getUpgradeDescLabel()->isVisible());
        EXPECT_FALSE(layer_->getPurchaseButton()->isVisible());
    }
}

TEST_F(UpgradeLayerTest, TargetFiguresReadFromTheModel) {
    model_->setScore(num("1234"));
    pick(ATM_ID);
    EXPECT_EQ(layer_->getCurrentMoneyLabel()->getString(), "$ 1,234");
    EXPECT_EQ(layer_->getCharacterNameLabel()->getString(), "ATM");
    EXPECT_TRUE(layer_->getTotalAtmBonusLabel()->isVisible());
    // The machine has no level to buy and no wait to skip, so the hire, level and skip buttons all
    // stay hidden for it.
    EXPECT_FALSE(layer_->getHireButton()->isVisible());
    EXPECT_FALSE(layer_->getLevelUpButton()->isVisible());
    EXPECT_FALSE(layer_->getCharacterEarnLabel()->isVisible());
    EXPECT_FALSE(layer_->getSkipButton()->isVisible());
    // The machine's starting bonus counts as bought: its picture is not on a card, the first is.
    EXPECT_FALSE(card(0)->getChildByTag(1)->isVisible());
    model_->getAtm()->setBonusLevel(1);
    refresh();
    EXPECT_TRUE(card(0)->getChildByTag(1)->isVisible());

    model_->getFinger()->setLevel(3);
    pick(FINGER_ID);
    EXPECT_EQ(layer_->getCharacterNameLabel()->getString(), "Finger");
    EXPECT_EQ(layer_->getLevelLabel()->getString(), "3");
    // The amount after the prefix depends on the finger's tables and is left out of the check.
    EXPECT_EQ(layer_->getCharacterMpsLabel()->getString().rfind("Money per hit: $ ", 0), 0u);
    EXPECT_FALSE(layer_->getTotalAtmBonusLabel()->isVisible());
    EXPECT_TRUE(layer_->getLevelUpButton()->isVisible());
}

TEST_F(UpgradeLayerTest, TheLevelBadgeShowsTheLevelOfTheTargetShown) {
    model_->getFinger()->setLevel(5);
    hire(2, 7, 0);
    model_->getAtm()->setBonusLevel(2);
    const struct {
        int id;
        std::string level;
    } visits[] = {{FINGER_ID, "5"}, {ATM_ID, "2"}, {2, "7"}, {ATM_ID, "2"}, {FINGER_ID, "5"}};
    // The visits return to the machine and the finger after other targets, so a badge that kept
    // the previous target's level would be caught. For the machine the badge shows its bonus
    // level.
    for (const auto& visit : visits) {
        pick(visit.id);
        EXPECT_EQ(layer_->getLevelLabel()->getString(), visit.level) << "target " << visit.id;
    }
    model_->getAtm()->setBonusLevel(3);
    // The machine is picked again after its bonus rose, so a repeated visit has to read the model
    // afresh.
    pick(ATM_ID);
    EXPECT_EQ(layer_->getLevelLabel()->getString(), "3");
}

TEST_F(UpgradeLayerTest, TheWaitingClockAndBarFollowTheRemainingTime) {
    Character* character = hire(0, 12, 3);  // the third look waits 40 minutes
    character->setTimeToNextUpgrade(600);
    refresh();
    EXPECT_TRUE(layer_->getClockLabel()->isVisible());
    EXPECT_EQ(layer_->getClockLabel()->getString(), "10:00");
    // The bar shows the share of the wait already over: 40 minutes are 2400 s, 600 are left, and
    // (2400 - 600) / 2400 gives 75 percent.
    EXPECT_FLOAT_EQ(layer_->getTimeBar()->getPercentage(), 75);
    EXPECT_TRUE(layer_->getSkipButton()->isVisible());
    character->setTimeToNextUpgrade(0);
    refresh();
    EXPECT_EQ(layer_->getClockLabel()->getString(), "READY!");
    EXPECT_FALSE(layer_->getSkipButton()->isVisible());

    // The last look has no wait at all: the bar is full rather than undefined.
    hire(0, 12, 4)->setTimeToNextUpgrade(0);
    refresh();
    EXPECT_FLOAT_EQ(layer_->getTimeBar()->getPercentage(), 100);
}

TEST(UpgradeClockTest, MinutesAndSecondsArePaddedToTwoDigits) {
    struct Case {
        float remaining;
        const char* text;
    };
    // Whole seconds are split into minutes and rest: 605.9 becomes 605, which is 10 minutes and 5
    // seconds. 9.5 gives 00:09, so fractions are cut off. 599 and 600 sit on either side of the
    // step to a two-digit minute, and zero or less reads READY!
    for (const Case& c : {Case{605.9f, "10:05"}, Case{65, "01:05"}, Case{9.5f, "00:09"}, Case{599, "09:59"},
                          Case{600, "10:00"}, Case{0, "READY!"}, Case{-3, "READY!"}}) {
        EXPECT_EQ(UpgradeLayer::clockText(c.remaining), c.text) << c.remaining;
    }
}

TEST_F(UpgradeLayerTest, LookingAtTheNextUpgradeOfATargetWithNewsClearsIt) {
    // One look is bought, so the next upgrade is number 2. Looking at number 3 first shows that
    // other cards leave the news alone.
    Character* character = hire(0, 12, 1);
    character->setHasNoti(true);
    layer_->setSelectedUpgrade(3);
    refresh(1.0f / 60, 3);
    EXPECT_EQ(count(EVT_CLEAR_NOTIFICATION), 0);
    EXPECT_TRUE(character->getHasNoti());

    layer_->setSelectedUpgrade(2);
    // Several frames run so that a board which posted on every refresh would be seen to count more
    // than 1.
    refresh(1.0f / 60, 3);
    // The controller clears the news at the first post, so it is posted once.
    EXPECT_EQ(count(EVT_CLEAR_NOTIFICATION), 1);
    EXPECT_FALSE(character->getHasNoti());
}

// --- pop-ups

TEST_F(UpgradeLayerTest, MoneyEqualToThePriceOffersThePurchaseAndOkBuysIt) {
    Character* character = hire(1, 0, 0);
    pick(1);
    // The score is built from the text of the cost, so it equals the price exactly and is a number
    // of its own. This is the edge of what can be afforded: equal is enough.
    model_->setScore(num(text(character->getCost())));
    // Called directly instead of through the hire button. The refresh that follows comes before
    // the checks on texts and buttons.
    layer_->showLevelUpPopUp(nullptr);
    refresh();
    ASSERT_TRUE(layer_->isPopUpShown());
    EXPECT_TRUE(layer_->isCanAfford());
    EXPECT_EQ(popUpText(UpgradeLayer::POPUP_MESSAGE_TAG), "Are you sure to spend");
    EXPECT_EQ(popUpText(UpgradeLayer::POPUP_DESCRIPTION_TAG).rfind("Kid gain +", 0), 0u);
    EXPECT_TRUE(layer_->getCancelButton()->isVisible());
    // The board's own buttons rest while the pop-up is open, but the one level button shown stays.
    EXPECT_TRUE(layer_->getOkButton()->isEnabled());
    EXPECT_FALSE(layer_->getPurchaseButton()->isEnabled());
    EXPECT_FALSE(layer_->getContinueButton()->isEnabled());
    EXPECT_TRUE(layer_->getHireButton()->isEnabled());

    tapNode(layer_->getOkButton());
    EXPECT_FALSE(layer_->isPopUpShown());
    EXPECT_EQ(count(EVT_LEVEL_UP_CHARACTER), 1);
    // The event alone would not prove a purchase; the level and the emptied score show that the
    // model carried it out and charged the full price.
    EXPECT_EQ(character->getLevel(), 1);
    EXPECT_EQ(text(model_->getScore()), "0");
}

TEST_F(UpgradeLayerTest, TooLittleMoneyShowsSorryAndOkOnlyCloses) {
    pick(FINGER_ID);
    model_->setScore(num("0"));
    layer_->showLevelUpPopUp(nullptr);
    refresh();
    EXPECT_FALSE(layer_->isCanAfford());
    EXPECT_EQ(popUpText(UpgradeLayer::POPUP_MESSAGE_TAG),
              "Sorry! Don't have enough money to upgrade this. You need: ");
    // There is nothing to decline here, so the one button left is OK, which now merely closes the
    // pop-up.
    EXPECT_FALSE(layer_->getCancelButton()->isVisible());
    EXPECT_FALSE(layer_->getPopUp()->getChildByTag(UpgradeLayer::POPUP_DESCRIPTION_TAG)->isVisible());
    // The level is noted just before the tap, so the test does not depend on the level the finger
    // starts with.
    const int level = model_->getFinger()->getLevel();
    tapNode(layer_->getOkButton());
    EXPECT_FALSE(layer_->isPopUpShown());
    EXPECT_EQ(count(EVT_LEVEL_UP_FINGER), 0);
    EXPECT_EQ(model_->getFinger()->getLevel(), level);
}

TEST_F(UpgradeLayerTest, TheUpgradeOfferPostsTheTargetsPurchase) {
    struct Case {
        int id;
        int event;
    };
    // The character needs its flag set by hand, while the finger gets a level high enough for its
    // first upgrade.
    hire(2, 50, 0)->setUpgradeAvailable(true);
    model_->getFinger()->setLevel(50);
    for (const Case& c : {Case{ATM_ID, EVT_BUY_ATM_BONUS}, Case{FINGER_ID, EVT_UPGRADE_FINGER},
                          Case{2, EVT_UPGRADE_CHARACTER}}) {
        SCOPED_TRACE(c.id);
        // Each purchase lowers the score, so it is filled up again before the next target.
        model_->setScore(num("999999999999999"));
        pick(c.id);
        layer_->showUpgradePopUp(nullptr);
        refresh();
        ASSERT_TRUE(layer_->isCanAfford());
        tapNode(layer_->getOkButton());
        // Events add up over the rounds, but each target posts a different one, so 1 is right in
        // every round.
        EXPECT_EQ(count(c.event), 1);
    }
    EXPECT_EQ(model_->getAtm()->getBonusLevel(), 1);
    EXPECT_EQ(model_->getFinger()->getUpgradeLevel(), 1);
    EXPECT_EQ(model_->getCharacter(2)->getUpgradeLevel(), 1);
}

TEST_F(UpgradeLayerTest, SkippingChargesAMilliardPerMinuteOfTheWait) {
    struct Case {
        int id;
        const char* left;
    };
    // A wait of 150 s: the finger pays for two whole minutes, a character for two and a half.
    hire(0, 30, 3);
    model_->getFinger()->setLevel(40);
    model_->getFinger()->setUpgradeLevel(9);
    // The wait is stored at the index equal to the upgrade level set above: 9 for the finger, 3
    // for the character.
    model_->getFingerInformation()->getUpgradeInfo()->getObjectAtIndex<FingerUpgrade>(9)->setTimeWaiting(150);
    model_->getEntityCharacter(0)->getAvatars()->getObjectAtIndex<EntityCharacterAvatar>(3)->setTimeWaiting(
        150);
    // From 5,000,000,000 the finger pays for 150 / 60 cut to 2 minutes and keeps 3,000,000,000.
    // The character pays for 2.5 minutes and keeps 2,500,000,000.
    for (const Case& c : {Case{FINGER_ID, "3000000000"}, Case{0, "2500000000"}}) {
        SCOPED_TRACE(c.id);
        model_->setScore(num("5000000000"));
        pick(c.id);
        // The time left, 100 s or 30 s, only has to be above zero for the skip button to show. The
        // price follows from the full 150 s wait, not from these figures.
        if (c.id == FINGER_ID)
            model_->getFinger()->setTimeToNextUpgrade(100);
        else
            model_->getCharacter(0)->setTimeToNextUpgrade(30);
        refresh();
        ASSERT_TRUE(layer_->getSkipButton()->isVisible());
        tapNode(layer_->getSkipButton());
        ASSERT_TRUE(layer_->isSkipPopUpShown());
        refresh();
        tapNode(layer_->getOkButton());
        EXPECT_EQ(text(model_->getScore()), c.left);
        // A paid skip ends the wait at once; no frame is needed between the tap and this check.
        EXPECT_EQ(c.id == FINGER_ID ? model_->getFinger()->getTimeToNextUpgrade()
                                    : model_->getCharacter(0)->getTimeToNextUpgrade(),
                  0);
    }
    EXPECT_EQ(count(EVT_SKIP_FINGER_WAIT), 1);
    EXPECT_EQ(count(EVT_SKIP_CHARACTER_WAIT), 1);
}

TEST_F(UpgradeLayerTest, ACancelledSkipGivesUpItsPrice) {
    model_->setScore(num("999999999999"));
    pick(FINGER_ID);
    model_->getFinger()->setUpgradeLevel(1);
    model_->getFinger()->setTimeToNextUpgrade(100);
    refresh();
    layer_->showSkipTimePopUp(nullptr);
    refresh();
    BigNumber* price = layer_->getSkipPrice();
    ASSERT_NE(price, nullptr);
    // The test takes a reference of its own, so the number is still there to be counted after the
    // board has let go.
    price->retain();
    const unsigned held = price->getReferenceCount();
    tapNode(layer_->getCancelButton());
    EXPECT_FALSE(layer_->isPopUpShown());
    // The count falls by exactly one: the board gives back its single reference, neither keeping
    // it nor releasing it twice.
    EXPECT_EQ(price->getReferenceCount(), held - 1);
    EXPECT_EQ(layer_->getSkipPrice(), nullptr);
    price->release();
}

TEST_F(UpgradeLayerTest, LeavingTheStageWithASkipOfferOpenGivesUpItsPrice) {
    model_->setScore(num("999999999999"));
    pick(FINGER_ID);
    model_->getFinger()->setUpgradeLevel(1);
    model_->getFinger()->setTimeToNextUpgrade(100);
    refresh();
    layer_->showSkipTimePopUp(nullptr);
    BigNumber* price = layer_->getSkipPrice();
    ASSERT_NE(price, nullptr);
    price->retain();
    const unsigned held = price->getReferenceCount();
    // Held here so that removeFromParent does not destroy the board. The price must be given up on
    // leaving the stage, not only when the board itself goes.
    layer_->retain();
    layer_->removeFromParent();
    EXPECT_EQ(price->getReferenceCount(), held - 1);
    layer_->release();
    // The fixture's pointer is a plain one and the board may be gone after the release, so it is
    // cleared.
    layer_ = nullptr;
    price->release();
}

TEST_F(UpgradeLayerTest, AnOpenSkipOfferClosesWhenTheWaitRunsOut) {
    pick(FINGER_ID);
    model_->getFinger()->setUpgradeLevel(2);
    model_->getFinger()->setTimeToNextUpgrade(1);
    refresh();
    layer_->showSkipTimePopUp(nullptr);
    refresh();
    EXPECT_TRUE(layer_->isPopUpShown());
    // The wait ends while the offer is on screen, with no tap on any button; the refresh has to
    // notice it and close the pop-up.
    model_->getFinger()->setTimeToNextUpgrade(0);
    refresh();
    EXPECT_FALSE(layer_->isPopUpShown());
    EXPECT_FALSE(layer_->getPopUp()->isVisible());
}

TEST_F(UpgradeLayerTest, ContinueGoesBackToPlay) {
    refresh();
    tapNode(layer_->getContinueButton());
    EXPECT_EQ(count(EVT_RESUME_PLAY), 1);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);
    // The state has already changed, but the board is hidden by this refresh. The second tap then
    // falls on a hidden button and the count stays at 1.
    refresh();
    // Hidden now: its buttons no longer answer.
    tapNode(layer_->getContinueButton());
    EXPECT_EQ(count(EVT_RESUME_PLAY), 1);
}

// --- touches

TEST_F(UpgradeLayerTest, ASwipeTurnsThePageOnlyWhenFastAndLongEnough) {
    struct Case {
        float distance;
        float seconds;
        int page;
    };
    // 200 points a second turns; 100 a second does not; under 70 points never does.
    for (const Case& c : {Case{100, 0.5f, 1}, Case{100, 1.0f, 0}, Case{60, 0.1f, 0}}) {
        SCOPED_TRACE(c.seconds);
        // Every round picks the finger again, which brings the board back to its first page
        // whatever the round before did.
        pick(FINGER_ID);
        touch(TouchPhase::BEGAN, onBoard(Vec2(350, 220)));
        // The length of the swipe is measured by the dt handed to the board, not by a real clock,
        // so the speeds are exact.
        refresh(c.seconds);
        touch(TouchPhase::ENDED, onBoard(Vec2(350 - c.distance, 220)));
        EXPECT_EQ(layer_->getCurrentPage(), c.page);
    }
}

TEST_F(UpgradeLayerTest, APageMoveTakesFourStepsAndASnap) {
    pick(FINGER_ID);
    touch(TouchPhase::BEGAN, onBoard(Vec2(350, 220)));
    refresh(0.25f);
    touch(TouchPhase::ENDED, onBoard(Vec2(200, 220)));
    // The move is 1 while going to the next page, 2 while going back and 0 at rest. The page
    // number changes as the touch ends, before the cards have moved.
    ASSERT_EQ(layer_->getPageMove(), 1);
    refresh(1.0f / 60, 4);
    // Four steps reach -392, or 98 a step, just past the page width of 390. The move is still
    // under way then; one more frame finishes it.
    EXPECT_EQ(layer_->getCardScrollView()->getContentOffset().x, -392);
    EXPECT_EQ(layer_->getPageMove(), 1);
    refresh();
    EXPECT_EQ(layer_->getPageMove(), 0);
    EXPECT_EQ(frameOf(layer_->getPageButton()->getObjectAtIndex<Node>(1)), "page-chose.png");

    // Already on the last page: a further left swipe stays; a right one goes back.
    touch(TouchPhase::BEGAN, onBoard(Vec2(350, 220)));
    refresh(0.25f);
    touch(TouchPhase::ENDED, onBoard(Vec2(200, 220)));
    EXPECT_EQ(layer_->getCurrentPage(), 1);
    touch(TouchPhase::BEGAN, onBoard(Vec2(100, 220)));
    // Swiping to the right covers the same 150 points in the same time, so only the direction
    // differs from the swipe before.
    refresh(0.25f);
    touch(TouchPhase::ENDED, onBoard(Vec2(250, 220)));
    EXPECT_EQ(layer_->getCurrentPage(), 0);
    EXPECT_EQ(layer_->getPageMove(), 2);
}

TEST_F(UpgradeLayerTest, ATapSelectsACardButADragDoesNot) {
    pick(FINGER_ID);
    // The point is worked out before the tap, while the cards of the first page are in place.
    const Vec2 third = worldOf(card(2));
    tap(third);
    EXPECT_EQ(layer_->getSelectedUpgrade(), 3);

    const Vec2 fifth = worldOf(card(4));
    touch(TouchPhase::BEGAN, fifth);
    // The touch ends exactly where it began, so the 60 points travelled in between are the one
    // thing that marks it as a drag.
    touch(TouchPhase::MOVED, fifth + Vec2(0, 60));
    touch(TouchPhase::ENDED, fifth);
    EXPECT_EQ(layer_->getSelectedUpgrade(), 3);

    // The board takes no touches while another state is shown.
    model_->setGameState(GAME_STATE_PLAYING);
    tap(fifth);
    EXPECT_EQ(layer_->getSelectedUpgrade(), 3);
}

TEST_F(UpgradeLayerTest, TappingAnAvatarPicksItsTargetOnlyWhenTheTouchBeganOnIt) {
    refresh();
    std::vector<Node*> shown;
    for (const auto& entry : layer_->getAvatarDict()->entries()) {
        auto* frame = static_cast<Node*>(entry.object);
        // Target 0 is left out because it is already the current one. Avatars scrolled out of view
        // are left out too, as the touches have to land on ones that are shown.
        if (entry.key.getIntKey() != 0 && layer_->getAvatarScrollView()->isNodeVisible(frame))
            shown.push_back(frame);
    }
    ASSERT_GE(shown.size(), 2u);
    touch(TouchPhase::BEGAN, worldOf(shown[0]));
    touch(TouchPhase::ENDED, worldOf(shown[1]));
    EXPECT_EQ(count(EVT_CHANGE_CHARACTER), 0);
    // A touch that began on one avatar and ended on another picks neither, so the starting target
    // remains.
    EXPECT_EQ(layer_->getCurrentId(), 0);

    tap(worldOf(shown[1]));
    EXPECT_EQ(count(EVT_CHANGE_CHARACTER), 1);
    EXPECT_EQ(layer_->getCurrentId(), shown[1]->getTag());
}

TEST_F(UpgradeLayerTest, ScrollButtonsStepTheAvatarColumnWithinItsBounds) {
    refresh();
    const float start = layer_->getAvatarLayer()->getPositionY();
    tapNode(layer_->getScrollButtonDown());
    // The down button raises the layer by 31.7, which brings avatars from further down into view;
    // the up button takes the same step back.
    EXPECT_FLOAT_EQ(layer_->getAvatarLayer()->getPositionY(), start + 31.7f);
    tapNode(layer_->getScrollButtonUp());
    EXPECT_FLOAT_EQ(layer_->getAvatarLayer()->getPositionY(), start);
    // Thirty presses would add 30 x 31.7 = 951 points. The layer must stop below a single step
    // above zero instead.
    for (int i = 0; i < 30; ++i) tapNode(layer_->getScrollButtonDown());
    EXPECT_LT(layer_->getAvatarLayer()->getPositionY(), 31.7f);
}

}  // namespace

namespace {

// For people to look at: the board on a hired character with a card on offer, then the pop-up.
TEST_F(UpgradeLayerTest, ScreenshotsOfTheBoardAndItsPopUp) {
    // The same set-up as in the test of the available card: one look bought and the second on
    // offer and selected, so the purchase button is in the picture.
    hire(0, 12, 1)->setUpgradeAvailable(true);
    model_->setScore(num("123456789"));
    layer_->setSelectedUpgrade(2);
    refresh();
    EXPECT_TRUE(screenshot("upgrade-board.png"));
    layer_->showUpgradePopUp(nullptr);
    refresh();
    EXPECT_TRUE(screenshot("upgrade-popup.png"));
    // The pop-up is closed before the next target is picked, and the refresh inside pick() brings
    // the board up to date for the last picture.
    layer_->cancelPopUp(nullptr);
    pick(ATM_ID);
    EXPECT_TRUE(screenshot("upgrade-atm.png"));
}

}  // namespace
