#include <string>

#include "ScreenFixture.h"
#include "data/AbstractAchievement.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "model/GameConstants.h"
#include "screens/AchievementLayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"

namespace {

using apptest::num;
using screentest::showsFrame;
using screentest::textOf;

// With 21 cards to a page, index 21 is the lone card of page two. The expected dots, card
// positions and percentage below all depend on this number.
constexpr int CARDS = 22;  // two pages: a full one and a single card on the second

// Holds a board that is open and already updated once, with card 0 selected and the first page
// showing, so tests can tap right away.
class AchievementLayerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Array* list = model_->getAchievements();
        // A shorter list could not be trimmed to size and would leave no second page to test.
        ASSERT_GE(list->count(), size_t(CARDS));
        while (list->count() > size_t(CARDS)) list->removeLastObject();
        // The list is cut before the board is created, so the board is built for 22 cards.
        engine::Scene* scene = engine::Scene::create();
        board_ = AchievementLayer::create();
        ASSERT_NE(board_, nullptr);
        scene->addChild(board_);
        show(scene);
        // The board takes touches only in this state, and update(0) refreshes it without letting
        // time pass.
        model_->setGameState(GAME_STATE_ACHIEVEMENT_BOARD);
        board_->update(0);
    }
    // Drops the fixture's reference first, so the layer is not kept alive by it while the base
    // class takes the app down.
    void releaseApp() override {
        board_ = nullptr;
        ScreenTest::releaseApp();
    }
    AbstractAchievement* achievement(int k) {
        return model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(k);
    }
    engine::Sprite* card(int k) { return achievement(k)->getFace(); }
    // Gives null when the tag is absent or belongs to something other than a label. Tag 1 is the
    // message, 2 the amount, and 3 a line shown only when the price can be paid.
    engine::Label* popUpLabel(int tag) {
        return dynamic_cast<engine::Label*>(board_->getPopUp()->getChildByTag(tag));
    }
    // A point of the board (from its lower-left corner) on the screen.
    engine::Vec2 onBoard(float x, float y) {
        return board_->getBoard()->convertToWorldSpace(engine::Vec2(x, y));
    }
    // Converts through the node's own space, so the point follows a card that has scrolled with
    // its page.
    engine::Vec2 middleOf(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // A finger put down, moved by `by` over `seconds` (the board counting the time), and lifted.
    void swipe(const engine::Vec2& from, const engine::Vec2& by, float seconds) {
        // The update between BEGAN and MOVED is what gives the swipe its duration: 100 points with
        // 0.1 seconds is 1000 points a second, with 1.0 second just 100.
        auto* touches = engine::TouchDispatcher::getInstance();
        touches->dispatchTouch(engine::TouchPhase::BEGAN, 0, from);
        board_->update(seconds);
        touches->dispatchTouch(engine::TouchPhase::MOVED, 0, from + by);
        touches->dispatchTouch(engine::TouchPhase::ENDED, 0, from + by);
    }
    // Lets the page move run to its end.
    void settle() {
        // The limit of ten updates keeps a move that never ends from hanging the test; the checks
        // after it fail instead. The last update(0) refreshes the board once the page has arrived.
        for (int i = 0; i < 10 && board_->getPageMove() != 0; ++i) board_->update(1.0f / 60);
        board_->update(0);
    }

    engine::RefPtr<AchievementLayer> board_;
};

TEST_F(AchievementLayerTest, ShowsItselfOnlyInTheAchievementState) {
    // SetUp leaves the board open, so the first state proves that it hides and the last that it
    // comes back.
    for (int state : {GAME_STATE_PLAYING, GAME_STATE_PAUSE_MENU, GAME_STATE_STATISTICS_BOARD,
                      GAME_STATE_ACHIEVEMENT_BOARD}) {
        model_->setGameState(state);
        board_->update(0);
        EXPECT_EQ(board_->getBoard()->isVisible(), state == GAME_STATE_ACHIEVEMENT_BOARD) << state;
        EXPECT_EQ(board_->getDimLayer()->isVisible(), state == GAME_STATE_ACHIEVEMENT_BOARD) << state;
    }
}

TEST_F(AchievementLayerTest, CardsFillPagesOfSevenByThreeWithOneDotAPage) {
    // Cards are 110 points apart: card k of a page sits at x = 53 + 110 * (k % 7), y = 325 - 110 *
    // (k / 7). Card 20 is column 6, row 2, giving 713 and 105; card 21 starts the next page 770
    // points to the right, at 823.
    EXPECT_EQ(card(0)->getPosition(), engine::Vec2(53, 325));
    EXPECT_EQ(card(6)->getPosition(), engine::Vec2(53 + 660, 325));
    EXPECT_EQ(card(7)->getPosition(), engine::Vec2(53, 215));
    EXPECT_EQ(card(20)->getPosition(), engine::Vec2(713, 105));
    EXPECT_EQ(card(21)->getPosition(), engine::Vec2(823, 325));
    for (int k : {0, 21}) EXPECT_EQ(card(k)->getParent(), board_->getCardsLayer()) << k;

    engine::Array* dots = board_->getPageButtons();
    ASSERT_EQ(dots->count(), 2u);
    // Two dots 40 points apart, centred on x 425. The picture page-chose.png marks the current
    // page.
    EXPECT_FLOAT_EQ(dots->getObjectAtIndex<engine::Node>(0)->getPositionX(), 405);
    EXPECT_FLOAT_EQ(dots->getObjectAtIndex<engine::Node>(1)->getPositionX(), 445);
    EXPECT_TRUE(showsFrame(dots->getObjectAtIndex<engine::Sprite>(0), "page-chose.png"));
    EXPECT_TRUE(showsFrame(dots->getObjectAtIndex<engine::Sprite>(1), "page-chose2.png"));
}

TEST_F(AchievementLayerTest, PanelHidesALockedAchievementAndShowsItOnceRevealedOrUnlocked) {
    AbstractAchievement* first = achievement(0);
    // Type and percent are set by hand so the effect text does not depend on the packaged tables.
    first->setEffectType(0);
    first->setEffectPercent(0.1f);
    board_->update(0);
    EXPECT_EQ(textOf(board_->getCurrentName()), "Locked Achievement");
    EXPECT_EQ(textOf(board_->getCurrentDesc()), "?\?\?-?\?\?");
    EXPECT_EQ(textOf(board_->getCurrentEffectLabel()), "Effect: Increase 10.00 % DPS of all characters");
    EXPECT_TRUE(board_->getShowButton()->isVisible());
    EXPECT_TRUE(board_->getShowCostLabel()->isVisible());
    EXPECT_EQ(textOf(board_->getShowCostLabel()), "$ 1 billion");
    // Card 0 is selected from the start, so it wears the selected variant of the frame while card
    // 1 has the plain one.
    EXPECT_TRUE(showsFrame(card(0), "achievement/locked_sellected.png"));
    EXPECT_TRUE(showsFrame(card(1), "achievement/locked.png"));
    EXPECT_TRUE(showsFrame(board_->getAchievementBadge(), "achievement/locked.png"));

    first->setStatus(ACHIEVEMENT_STATUS_REVEALED);
    board_->update(0);
    EXPECT_EQ(textOf(board_->getCurrentName()), first->getName());
    EXPECT_EQ(textOf(board_->getCurrentDesc()), "Description: " + first->getDescription());
    EXPECT_FALSE(board_->getShowButton()->isVisible());
    EXPECT_FALSE(board_->getShowCostLabel()->isVisible());
    EXPECT_TRUE(showsFrame(card(0), "achievement/buyed_sellected.png"));
    // The child with tag 0 is the achievement's own picture, which stays hidden until the status
    // is unlocked; revealing gives away the name and description but not the picture.
    EXPECT_FALSE(card(0)->getChildByTag(0)->isVisible());
    EXPECT_TRUE(showsFrame(board_->getAchievementBadge(), "achievement/buyed.png"));
    EXPECT_FALSE(board_->getAchievementBadge()->getChildByTag(0)->isVisible());

    first->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    achievement(1)->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    board_->update(0);
    EXPECT_TRUE(showsFrame(card(0), "achievement/unlocked_sellected.png"));
    EXPECT_TRUE(showsFrame(card(1), "achievement/unlocked.png"));
    EXPECT_TRUE(card(0)->getChildByTag(0)->isVisible());
    EXPECT_TRUE(showsFrame(board_->getAchievementBadge(), "achievement/unlocked.png"));
    // This pointer is used again after another card is chosen, which relies on the badge changing
    // the frame of the same sprite instead of replacing it.
    auto* badgePicture = dynamic_cast<engine::Sprite*>(board_->getAchievementBadge()->getChildByTag(0));
    EXPECT_TRUE(badgePicture->isVisible());
    EXPECT_TRUE(
        showsFrame(badgePicture, "achievement/" + std::to_string(first->getAchievementID()) + ".png"));

    // The large picture follows the achievement's id, not its place in the list.
    achievement(1)->setAchievementID(17);
    // Card 1 now has id 17 at list index 1, so a picture picked by index could not pass.
    tap(middleOf(card(1)));
    board_->update(0);
    EXPECT_TRUE(showsFrame(badgePicture, "achievement/17.png"));
}

TEST_F(AchievementLayerTest, EffectLineNamesWhoseIncomeItRaises) {
    const struct {
        int type;
        float percent;
        const char* text;
    } cases[] = {
        {0, 0.05f, "Effect: Increase 5.00 % DPS of all characters"},
        {1, 0.25f, "Effect: Increase 25.00 % DPS of Grandma"},
        {2, 1.5f, "Effect: Increase 150.00 % DPS of Game Designer"},
        {7, 0.5f, ""},
    };
    for (const auto& c : cases) {
        achievement(0)->setEffectType(c.type);
        achievement(0)->setEffectPercent(c.percent);
        board_->update(0);
        EXPECT_EQ(textOf(board_->getCurrentEffectLabel()), c.text) << c.type;
    }
}

TEST_F(AchievementLayerTest, TitleShowsTheWholePercentDoneAndTheMoneyBarTheScore) {
    EXPECT_EQ(textOf(board_->getAchievementTitle()), "Achievement - 0%");
    achievement(3)->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    achievement(4)->setStatus(ACHIEVEMENT_STATUS_REVEALED);
    // The share done is recounted here, before the update that prints it. The revealed achievement
    // must not count: two of 22 would read 9%.
    model_->examineAchievements();
    model_->setScore(num("42"));
    board_->update(0);
    // 1 of 22 is 4.5 %, shown as 4.
    EXPECT_EQ(textOf(board_->getAchievementTitle()), "Achievement - 4%");
    EXPECT_EQ(textOf(board_->getCurrentMoneyLabel()), "$ 42");
}

TEST_F(AchievementLayerTest, RevealIsOfferedFromExactlyThePriceAndGoesThroughTheController) {
    // One short of the price of 1,000,000,000, so the pop-up must take the form that cannot be
    // paid.
    model_->setScore(num("999999999"));
    board_->showInfoPopUp(nullptr);
    EXPECT_TRUE(board_->isPopUpShown());
    EXPECT_TRUE(board_->getPopUp()->isVisible());
    EXPECT_FALSE(board_->isCanAfford());
    EXPECT_EQ(textOf(popUpLabel(1)), "Sorry! Don't have enough money to show this. You need: ");
    EXPECT_EQ(textOf(popUpLabel(2)), "$ 1,000 Millions");
    EXPECT_FALSE(popUpLabel(3)->isVisible());
    EXPECT_FALSE(board_->getCancelButton()->isVisible());
    // With Cancel hidden, OK sits at x 200; when both buttons show, it moves to 125 to make room.
    EXPECT_EQ(board_->getOkButton()->getPosition(), engine::Vec2(200, 50));
    // The lone OK only closes.
    tapNode(board_->getOkButton());
    EXPECT_FALSE(board_->isPopUpShown());
    EXPECT_FALSE(board_->getPopUp()->isVisible());
    EXPECT_TRUE(recorder_->events.empty());

    // Exactly the price is enough. This time the pop-up is opened through the button, so the
    // button's wiring is tested too.
    model_->setScore(num("1000000000"));
    tapNode(board_->getShowButton());
    EXPECT_TRUE(board_->isCanAfford());
    EXPECT_EQ(textOf(popUpLabel(1)), "Are you sure to spend");
    EXPECT_TRUE(popUpLabel(3)->isVisible());
    EXPECT_TRUE(board_->getCancelButton()->isVisible());
    EXPECT_EQ(board_->getOkButton()->getPosition(), engine::Vec2(125, 50));

    tapNode(board_->getCancelButton());
    EXPECT_FALSE(board_->isPopUpShown());
    EXPECT_EQ(achievement(0)->getStatus(), ACHIEVEMENT_STATUS_LOCKED);

    tapNode(board_->getShowButton());
    tapNode(board_->getOkButton());
    EXPECT_FALSE(board_->isPopUpShown());
    // Still a single event after two openings and a cancel, so only the confirmed OK reports to
    // the controller.
    ASSERT_EQ(recorder_->events.size(), 1u);
    EXPECT_EQ(recorder_->events[0], std::make_pair(EVT_REVEAL_ACHIEVEMENT, EVT_TYPE_BUTTON));
    EXPECT_EQ(achievement(0)->getStatus(), ACHIEVEMENT_STATUS_REVEALED);
    // The whole price was taken: 1,000,000,000 less 1,000,000,000 leaves zero.
    EXPECT_TRUE(model_->getScore()->equalToZero());
}

TEST_F(AchievementLayerTest, CloseReturnsToThePauseMenuUnlessThePopUpIsOpen) {
    board_->showInfoPopUp(nullptr);
    tapNode(board_->getCloseButton());
    // The tap on the close button must be swallowed while the pop-up is open; the same tap works
    // once it is cancelled.
    EXPECT_TRUE(recorder_->events.empty());
    board_->cancelPopUp(nullptr);
    tapNode(board_->getCloseButton());
    EXPECT_EQ(recorder_->ids(), std::vector<int>{EVT_OPEN_PAUSE_MENU});
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
}

TEST_F(AchievementLayerTest, TappingACardSelectsItButADraggedFingerDoesNot) {
    tap(middleOf(card(9)));
    board_->update(0);
    EXPECT_EQ(board_->getSelectedAchievement(), 9);
    EXPECT_TRUE(showsFrame(card(9), "achievement/locked_sellected.png"));
    EXPECT_TRUE(showsFrame(card(0), "achievement/locked.png"));

    // Down on card 3, wandering more than 50 points, back up on card 3: no choice.
    auto* touches = engine::TouchDispatcher::getInstance();
    // The finger ends where it began, so comparing start and end would show no movement. The 60
    // points travelled in between must be remembered, and being vertical they cannot count as a
    // page swipe.
    const engine::Vec2 at = middleOf(card(3));
    touches->dispatchTouch(engine::TouchPhase::BEGAN, 0, at);
    touches->dispatchTouch(engine::TouchPhase::MOVED, 0, at + engine::Vec2(0, 60));
    touches->dispatchTouch(engine::TouchPhase::ENDED, 0, at);
    EXPECT_EQ(board_->getSelectedAchievement(), 9);
}

TEST_F(AchievementLayerTest, TouchesAreIgnoredWhileClosedOrWithThePopUpOpen) {
    board_->showInfoPopUp(nullptr);
    tap(middleOf(card(5)));
    EXPECT_EQ(board_->getSelectedAchievement(), 0);
    board_->cancelPopUp(nullptr);

    // The pop-up is closed by now, so the game state alone must refuse the tap. No update runs in
    // between, so the refusal cannot depend on one.
    model_->setGameState(GAME_STATE_PLAYING);
    tap(middleOf(card(5)));
    EXPECT_EQ(board_->getSelectedAchievement(), 0);
}

TEST_F(AchievementLayerTest, AFastSwipeLongerThanSeventyPointsTurnsThePage) {
    const engine::Vec2 start = onBoard(600, 220);
    // Exactly 70 points is not enough. At 700 points a second the speed is ample, so the length
    // alone decides.
    swipe(start, engine::Vec2(-70, 0), 0.1f);
    EXPECT_EQ(board_->getCurrentPage(), 0);
    EXPECT_EQ(board_->getPageMove(), 0);

    // Long enough but slower than 150 points a second.
    swipe(start, engine::Vec2(-100, 0), 1.0f);
    EXPECT_EQ(board_->getCurrentPage(), 0);

    // Towards the previous page from the first one: nothing.
    swipe(start, engine::Vec2(100, 0), 0.1f);
    EXPECT_EQ(board_->getCurrentPage(), 0);

    swipe(start, engine::Vec2(-71, 0), 0.1f);
    // The page number changes as the finger lifts, while the cards still have to travel.
    // getPageMove() is 1 on the way to the next page, 2 to the previous one and 0 at rest.
    EXPECT_EQ(board_->getCurrentPage(), 1);
    EXPECT_EQ(board_->getPageMove(), 1);
    // Four steps of 193 points and a snap onto the page.
    for (int i = 1; i <= 4; ++i) {
        board_->update(1.0f / 60);
        // The fourth step already reaches 4 * 193 = 772 points, yet the move counts as running
        // until one more update ends it, which is why the tap below is ignored.
        EXPECT_FLOAT_EQ(board_->getCardScrollView()->getContentOffset().x, -193.0f * i);
    }
    // Touches wait until the page has arrived.
    tap(middleOf(card(21)));
    EXPECT_EQ(board_->getSelectedAchievement(), 0);
    settle();
    EXPECT_FLOAT_EQ(board_->getCardScrollView()->getContentOffset().x, -772);
    EXPECT_TRUE(showsFrame(board_->getPageButtons()->getObjectAtIndex<engine::Sprite>(1), "page-chose.png"));
    EXPECT_TRUE(showsFrame(board_->getPageButtons()->getObjectAtIndex<engine::Sprite>(0), "page-chose2.png"));

    // The last page has no next one.
    swipe(start, engine::Vec2(-200, 0), 0.1f);
    EXPECT_EQ(board_->getCurrentPage(), 1);

    // The same tap that was ignored during the move now selects the card.
    tap(middleOf(card(21)));
    EXPECT_EQ(board_->getSelectedAchievement(), 21);

    swipe(start, engine::Vec2(200, 0), 0.1f);
    EXPECT_EQ(board_->getPageMove(), 2);
    settle();
    EXPECT_EQ(board_->getCurrentPage(), 0);
    EXPECT_FLOAT_EQ(board_->getCardScrollView()->getContentOffset().x, 0);
}

TEST_F(AchievementLayerTest, OpenBoardDrawsTheGridThePanelAndThePopUp) {
    // Together with the locked card 0 this puts all three statuses into one picture.
    achievement(1)->setStatus(ACHIEVEMENT_STATUS_UNLOCKED);
    achievement(2)->setStatus(ACHIEVEMENT_STATUS_REVEALED);
    board_->update(0);
    EXPECT_TRUE(screenshot("achievement-board.png"));
    // Enough money for the price, so the picture shows the pop-up with both buttons.
    model_->setScore(num("1000000000"));
    board_->showInfoPopUp(nullptr);
    EXPECT_TRUE(screenshot("achievement-popup.png"));
}

// The board as the player reaches it: inside the game scene, from the pause menu, on a screen of
// the design's shape and on a wider one.
class AchievementBoardInGameTest : public screentest::ScreenTest,
                                   public ::testing::WithParamInterface<engine::Size> {
protected:
    engine::Size frameSize() const override { return GetParam(); }
};

TEST_P(AchievementBoardInGameTest, OpensFromThePauseMenuKeepsItsChoiceAndClosesBackToIt) {
    GameScene* scene = GameScene::create();
    show(scene);
    AchievementLayer* board = scene->getAchievementLayer();
    ASSERT_NE(board, nullptr);
    model_->setGameState(GAME_STATE_PAUSE_MENU);
    // The whole scene is stepped here, not the board by hand, so this also proves that the scene
    // updates the board.
    step(1.0f / 60);
    EXPECT_FALSE(board->getBoard()->isVisible());

    tapNode(scene->getMenuLayer()->getAchievementButton());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_ACHIEVEMENT_BOARD);
    step(1.0f / 60);
    EXPECT_TRUE(board->getBoard()->isVisible());

    // The card is reached through the model, since an achievement owns the face that the board
    // displays.
    engine::Sprite* card = model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(2)->getFace();
    const engine::Size size = card->getContentSize();
    tap(card->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    EXPECT_EQ(board->getSelectedAchievement(), 2);
    step(1.0f / 60);
    EXPECT_TRUE(screenshot("achievement-in-game-" + std::to_string(int(GetParam().width)) + ".png"));

    tapNode(board->getCloseButton());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    step(1.0f / 60);
    EXPECT_FALSE(board->getBoard()->isVisible());

    tapNode(scene->getMenuLayer()->getAchievementButton());
    step(1.0f / 60);
    // Closing hides the board without resetting it, so the choice made before is still there on
    // reopening.
    EXPECT_EQ(board->getSelectedAchievement(), 2);
}

// Both screens are 640 high, so the width alone is enough to tell the pictures apart.
INSTANTIATE_TEST_SUITE_P(Screens, AchievementBoardInGameTest,
                         ::testing::Values(engine::Size(960, 640), engine::Size(1136, 640)));

}  // namespace
