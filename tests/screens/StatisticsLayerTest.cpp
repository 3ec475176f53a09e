#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "app/Version.h"
#include "engine/KeyFocus.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "screens/GameScene.h"
#include "screens/HistoryPanel.h"
#include "screens/IncomePanel.h"
#include "screens/MenuLayer.h"
#include "screens/ScreenUtils.h"
#include "screens/StatisticsLayer.h"

namespace {

using apptest::num;
using screentest::showsFrame;
using screentest::textOf;

// Gives the text the board is expected to print for a number. display() hands over a new array
// that the caller must release with delete[], so the text is copied into the string before the
// array goes.
std::string shown(const BigNumber* n) {
    char* text = n->display();
    std::string result = text;
    delete[] text;
    return result;
}

// Holds a board in an otherwise empty scene. The RefPtr keeps its own reference, so the board
// outlives the scene until the fixture lets go of it.
class StatisticsLayerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        board_ = StatisticsLayer::create();
        ASSERT_NE(board_, nullptr);
        scene->addChild(board_);
        show(scene);
    }
    // The fixture's reference is dropped before the base class takes the app down; otherwise the
    // board would still be held during that teardown.
    void releaseApp() override {
        board_ = nullptr;
        ScreenTest::releaseApp();
    }
    // Opens the board as the pause menu does and lets the board refresh.
    void open() {
        // Setting the state alone leaves the labels as they were; it is the update that follows
        // which fills them.
        model_->setGameState(GAME_STATE_STATISTICS_BOARD);
        board_->update(0);
    }
    engine::Sprite* tab(int index) { return board_->getAvatarDict()->getObjectForKey<engine::Sprite>(index); }

    engine::RefPtr<StatisticsLayer> board_;
};

TEST_F(StatisticsLayerTest, ShowsItselfOnlyInTheStatisticsState) {
    // The statistics state is neither first nor last in the list, so the board is checked while
    // still closed, when it opens and when it closes again.
    for (int state : {GAME_STATE_PLAYING, GAME_STATE_PAUSE_MENU, GAME_STATE_ACHIEVEMENT_BOARD,
                      GAME_STATE_STATISTICS_BOARD, GAME_STATE_OPTIONS}) {
        model_->setGameState(state);
        board_->update(0);
        const bool expected = state == GAME_STATE_STATISTICS_BOARD;
        EXPECT_EQ(board_->getBoardLayer()->isVisible(), expected) << state;
        EXPECT_EQ(board_->getDimLayer()->isVisible(), expected) << state;
    }
}

TEST_F(StatisticsLayerTest, GeneralRowsShowTheModelsTotalsAndFollowThemWhileOpen) {
    Counter* counter = model_->getCounter();
    model_->setScore(num("1234"));
    counter->setTotalMoney(num("98765432"));
    // 3725.9 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02:05: the fraction is
    // dropped, not rounded up.
    counter->setTimeSession(3725.9);
    // One second past a hundred hours shows as 100:00:01, so the hours may grow to three digits
    // and do not roll over into days.
    counter->setTimePlay(100 * 3600 + 1);
    counter->setTotalSpeed(num("77"));
    counter->setMoneyPerTouch(num("5"));
    counter->setTouchNumbers(num("4321"));
    counter->setTouchMoney(num("600"));
    counter->setTotalBonusPercentATM(12.5f);
    // Levels 3 and 4 add up to the "7 levels" of row 4, which also relies on the other characters
    // adding nothing.
    model_->getCharacter(0)->setLevel(3);
    model_->getCharacter(1)->setLevel(4);
    model_->getAtm()->setBonusLevel(2);

    // Before the first refresh the rows hold their placeholders.
    EXPECT_EQ(textOf(board_->getGeneralValue(0)), "1234.567B");
    EXPECT_EQ(textOf(board_->getGeneralValue(7)), "999 hours ago");

    open();
    const struct {
        int tag;
        std::string text;
    } rows[] = {
        {0, "$ " + shown(num("1234"))},
        {1, "$ " + shown(num("98765432"))},
        {2, "01:02:05"},
        {3, "100:00:01"},
        {4, "7 levels"},
        {5, "$ 77"},
        {6, "$ 5"},
        {7, shown(num("4321")) + " times"},
        {8, "$ 600"},
        {9, "0 levels"},
        {10, "0"},
        {11, "2 levels"},
        {12, "12.50 %"},
    };
    for (const auto& row : rows) EXPECT_EQ(textOf(board_->getGeneralValue(row.tag)), row.text) << row.tag;

    // A second change while the board stays open shows that the rows are rewritten by later
    // updates too, not just by the one that opened it.
    model_->setScore(num("99"));
    board_->update(0);
    EXPECT_EQ(textOf(board_->getGeneralValue(0)), "$ 99");
}

// A closed board is not refreshed, but the frame that opens it brings every row up to date
// before anything is drawn.
TEST_F(StatisticsLayerTest, AClosedBoardCatchesUpOnTheFrameItOpens) {
    // The board is opened once first, so row 0 already holds an older figure. The score then
    // changes while the board is closed, and the single update inside the second open() has to
    // replace that figure.
    open();
    model_->setGameState(GAME_STATE_PLAYING);
    model_->setScore(num("4242"));
    board_->update(0);
    open();
    EXPECT_EQ(textOf(board_->getGeneralValue(0)), "$ " + shown(num("4242")));
}

TEST_F(StatisticsLayerTest, GeneralRowsStackDownwardsWithValuesBesideTheirTitles) {
    engine::Label* first = board_->getGeneralValue(0);
    engine::Label* second = board_->getGeneralValue(1);
    engine::Label* last = board_->getGeneralValue(12);
    ASSERT_TRUE(first && second && last);
    EXPECT_FLOAT_EQ(first->getPositionY(), 485);
    EXPECT_FLOAT_EQ(second->getPositionY(), 460);
    // Rows are 25 points apart, counted down from 485: row 1 lies at 460 and row 12 at 485 - 300 =
    // 185.
    EXPECT_FLOAT_EQ(last->getPositionY(), 485 - 25 * 12);
    EXPECT_GT(first->getPositionX(), 55);
    // Anchored at the left edge and half the height, a value grows to the right, so a longer
    // number does not run back into its title.
    EXPECT_EQ(first->getAnchorPoint(), engine::Vec2(0, 0.5f));
}

TEST_F(StatisticsLayerTest, OpensOnGeneralAndTapsOnATabSwitchIt) {
    open();
    EXPECT_EQ(board_->getTypeInfo(), StatisticsLayer::TAB_GENERAL);
    EXPECT_EQ(textOf(board_->getTitleLabel()), "GENERAL");
    EXPECT_TRUE(board_->getGeneralLayer()->isVisible());
    EXPECT_FALSE(board_->getScrollView()->isVisible());
    // The chosen tab wears character_locked.png and the other one character_locked2.png; the two
    // frames trade places when the tab changes.
    EXPECT_TRUE(showsFrame(tab(0), "character_locked.png"));
    EXPECT_TRUE(showsFrame(tab(1), "character_locked2.png"));

    // A tap beside both tabs changes nothing.
    const engine::Vec2 onTab1 =
        tab(1)->convertToWorldSpace(engine::Vec2(tab(1)->getContentSize().width / 2, 5));
    // The point lies 5 above the tab's lower edge, and moving it up by 100 puts it clear of both
    // tabs.
    tap(onTab1 + engine::Vec2(0, 100));
    board_->update(0);
    EXPECT_EQ(board_->getTypeInfo(), StatisticsLayer::TAB_GENERAL);

    tap(onTab1);
    board_->update(0);
    EXPECT_EQ(board_->getTypeInfo(), StatisticsLayer::TAB_CHARACTERS);
    EXPECT_EQ(textOf(board_->getTitleLabel()), "CHARACTERS");
    // The longer title has to fit on one line; a wrapped one would report two.
    EXPECT_EQ(board_->getTitleLabel()->getLayout().getLines().size(), 1u);
    EXPECT_TRUE(showsFrame(board_->getBoardFace(), "characterBoard.png"));
    EXPECT_FALSE(board_->getGeneralLayer()->isVisible());
    EXPECT_TRUE(board_->getScrollView()->isVisible());
    EXPECT_TRUE(showsFrame(tab(1), "character_locked.png"));
    EXPECT_TRUE(showsFrame(tab(0), "character_locked2.png"));

    tapNode(tab(0));
    board_->update(0);
    EXPECT_EQ(board_->getTypeInfo(), StatisticsLayer::TAB_GENERAL);
    EXPECT_TRUE(showsFrame(board_->getBoardFace(), "generalBoard.png"));
}

TEST_F(StatisticsLayerTest, TabsIgnoreTapsWhileTheBoardIsClosed) {
    model_->setGameState(GAME_STATE_PLAYING);
    tapNode(tab(1));
    // The tap comes without an update after it, so this reads the tab straight after the touch was
    // refused.
    EXPECT_EQ(board_->getTypeInfo(), StatisticsLayer::TAB_GENERAL);
}

TEST_F(StatisticsLayerTest, EveryCharacterHasAPanelWithItsOwnFigures) {
    engine::Dictionary* characters = model_->getCharacters();
    // Panels and characters must match in number, or a character would have no place for its
    // figures.
    ASSERT_EQ(board_->getCharactersDict()->count(), characters->count());
    Character* kid = model_->getCharacter(1);
    kid->setLevel(12);
    kid->setCharacterMoney(num("5000"));
    kid->setMoneyPerSec(num("321"));
    kid->setDps(num("17"));
    // Before the first refresh the label still holds its placeholder, although the model already
    // says 12. This proves that the value checked below comes from the update.
    EXPECT_EQ(textOf(board_->getCharacterValue(1, 0)), "250");

    open();
    EXPECT_EQ(textOf(board_->getCharacterValue(1, 0)), "12");
    EXPECT_EQ(textOf(board_->getCharacterValue(1, 1)), "$ " + shown(num("5000")));
    EXPECT_EQ(textOf(board_->getCharacterValue(1, 2)), "$ 321");
    EXPECT_EQ(textOf(board_->getCharacterValue(1, 3)), "$ 17");
    EXPECT_EQ(textOf(board_->getCharacterValue(0, 0)), std::to_string(model_->getCharacter(0)->getLevel()));

    for (int id : {0, 8}) {
        auto* panel = board_->getCharactersDict()->getObjectForKey<engine::Node>(id);
        ASSERT_NE(panel, nullptr);
        // Panels are 140 apart with the first one on top: id 0 sits at 1120 and id 8 at 1120 -
        // 1120 = 0, the bottom of the list.
        EXPECT_EQ(panel->getPosition(), engine::Vec2(50, 1120 - 140 * id));
    }
    // The list was made lower to keep off the panel's border; it still opens at its top.
    EXPECT_EQ(board_->getScrollView()->getContentOffset(), engine::Vec2(0, 430 - 1250));
}

// The largest money stays readable: long amounts wrap onto more lines and the rows below move
// down, never shrinking below 9 points (pixels on a 960 x 640 window) nor running into a neighbour.
TEST_F(StatisticsLayerTest, TheLargestAmountsWrapInsteadOfShrinkingOutOfSight) {
    const std::string most(99, '9');
    model_->setScore(num(most.c_str()));
    Counter* counter = model_->getCounter();
    counter->setTotalMoney(num(most.c_str()));
    counter->setTouchMoney(num(most.c_str()));
    counter->setTouchNumbers(num(most.c_str()));
    for (int id = 0; id < 9; ++id) {
        model_->getCharacter(id)->setCharacterMoney(num(most.c_str()));
        model_->getCharacter(id)->setMoneyPerSec(num(most.c_str()));
    }
    std::function<void(engine::Node*, std::vector<engine::Label*>&)> labels =
        [&](engine::Node* node, std::vector<engine::Label*>& out) {
            if (!node->isVisible()) return;
            if (auto* label = dynamic_cast<engine::Label*>(node)) out.push_back(label);
            for (engine::Node* child : node->getChildren()) labels(child, out);
        };
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        model_->setGameState(GAME_STATE_STATISTICS_BOARD);
        board_->setTypeInfo(tab);
        board_->update(0);
        std::vector<engine::Label*> shown;
        labels(board_->getBoardLayer(), shown);
        ASSERT_GT(shown.size(), 10u);
        for (engine::Label* label : shown) EXPECT_GE(label->getShownFontSize(), 9) << label->getString();
        // No two texts of the rows overlap (a title's box takes in its trailing blank, which the
        // value beside it may cover).
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const engine::Rect a = engine::KeyFocus::worldBox(shown[i]);
                const engine::Rect b = engine::KeyFocus::worldBox(shown[j]);
                const float blank = 14;
                const bool apart = a.getMaxX() <= b.getMinX() + blank || b.getMaxX() <= a.getMinX() + blank ||
                                   a.getMaxY() <= b.getMinY() + 1 || b.getMaxY() <= a.getMinY() + 1;
                EXPECT_TRUE(apart) << shown[i]->getString() << " / " << shown[j]->getString();
            }
    }
}

TEST_F(StatisticsLayerTest, TheVersionShownIsTheGamesOwn) {
    std::vector<std::string> versions;
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node);
            label && label->getString().rfind("Version ", 0) == 0)
            versions.push_back(label->getString());
        for (engine::Node* child : node->getChildren()) find(child);
    };
    find(board_->getBoardLayer());
    EXPECT_EQ(versions, std::vector<std::string>{std::string("Version ") + gameVersion()});
}

TEST_F(StatisticsLayerTest, ShareSendsTheLifetimeTotalAndCloseReturnsToThePauseMenu) {
    // The score and the lifetime total differ on purpose, so the shared text shows which of the
    // two was sent.
    model_->setScore(num("10"));
    model_->getCounter()->setTotalMoney(num("4567"));
    open();
    // Calls made to the host up to here are dropped, since the next check compares the whole list.
    host_->clearCalls();
    tapNode(board_->getFacebookButton());
    EXPECT_EQ(host_->calls(), std::vector<std::string>{"getURL :callFacebook:" + shown(num("4567"))});

    tapNode(board_->getCloseButton());
    EXPECT_EQ(recorder_->ids(), std::vector<int>{EVT_OPEN_PAUSE_MENU});
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);

    // Closed, its buttons are out of reach.
    board_->update(0);
    // The close tap left its event in the recorder; it is cleared so that an empty list means the
    // two taps below did nothing.
    recorder_->events.clear();
    host_->clearCalls();
    tapNode(board_->getFacebookButton());
    tapNode(board_->getCloseButton());
    EXPECT_TRUE(host_->calls().empty());
    EXPECT_TRUE(recorder_->events.empty());
}

TEST_F(StatisticsLayerTest, OpenBoardDrawsBothTabs) {
    model_->getCharacter(0)->setLevel(5);
    open();
    EXPECT_TRUE(screenshot("statistics-general.png"));
    // The tab is set directly instead of by a tap, so an update is needed before the picture shows
    // the characters.
    board_->setTypeInfo(StatisticsLayer::TAB_CHARACTERS);
    board_->update(0);
    EXPECT_TRUE(screenshot("statistics-characters.png"));
}

// The board as the player reaches it: inside the game scene, from the pause menu, on a wide screen.
class StatisticsBoardInGameTest : public screentest::ScreenTest {
protected:
    engine::Size frameSize() const override { return engine::Size(1136, 640); }
};

TEST_F(StatisticsBoardInGameTest, OpensFromThePauseMenuSwitchesTabsAndClosesBackToIt) {
    GameScene* scene = GameScene::create();
    show(scene);
    StatisticsLayer* board = scene->getStatisticsLayer();
    ASSERT_NE(board, nullptr);
    model_->setGameState(GAME_STATE_PAUSE_MENU);
    // Here the scene's own frame drives the board, where the tests above call its update
    // themselves. A tap changes the game state at once, but the board's visibility follows on the
    // next step.
    step(1.0f / 60);

    tapNode(scene->getMenuLayer()->getStatButton());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_STATISTICS_BOARD);
    step(1.0f / 60);
    EXPECT_TRUE(board->getBoardLayer()->isVisible());

    tapNode(board->getAvatarDict()->getObjectForKey<engine::Node>(StatisticsLayer::TAB_CHARACTERS));
    EXPECT_EQ(board->getTypeInfo(), StatisticsLayer::TAB_CHARACTERS);
    step(1.0f / 60);
    EXPECT_TRUE(screenshot("statistics-in-game-1136.png"));

    tapNode(board->getCloseButton());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    step(1.0f / 60);
    EXPECT_FALSE(board->getBoardLayer()->isVisible());
}

}  // namespace

namespace {

HistorySample pastSample(std::int64_t time, int session, const std::string& money, int purchases) {
    HistorySample s;
    s.time = time;
    s.session = session;
    s.money = money;
    s.income = "12";
    s.purchases = purchases;
    return s;
}

TEST_F(StatisticsLayerTest, HistoryTabDrawsTheChosenSpanOfSamples) {
    History& history = model_->getHistory();
    static constexpr std::int64_t now = 1'900'000'000;
    history.setClock([] { return now; });
    // Two days ago in session 1, the last hour in session 2 (this one): three with purchases.
    std::vector<HistorySample> samples = {pastSample(now - 2 * 86400, 1, "5", 1),
                                          pastSample(now - 2 * 86400 + 60, 1, "50", 0)};
    for (int i = 60; i >= 1; --i)
        samples.push_back(pastSample(now - i * 60, 2, std::to_string(1000 * i), i % 30 == 0));
    history.setSamples(samples, 2);
    open();
    tapNode(tab(StatisticsLayer::TAB_HISTORY));
    board_->update(0);
    ASSERT_EQ(board_->getTypeInfo(), StatisticsLayer::TAB_HISTORY);
    EXPECT_EQ(textOf(board_->getTitleLabel()), "HISTORY");
    HistoryPanel* panel = board_->getHistoryPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(board_->getGeneralLayer()->isVisible());

    const struct {
        int span;
        size_t points;
        size_t ticks;
    } cases[] = {
        {HistoryPanel::SPAN_SESSION, 60, 2},
        {HistoryPanel::SPAN_DAY, 60, 2},
        {HistoryPanel::SPAN_MONTH, 62, 3},
        {HistoryPanel::SPAN_ALL, 62, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        tapNode(panel->getSpanButton(c.span));
        board_->update(0);
        EXPECT_EQ(panel->getSpan(), c.span);
        EXPECT_EQ(panel->getMoneyPointCount(), c.points);
        EXPECT_EQ(panel->getIncomePointCount(), c.points);
        EXPECT_EQ(panel->getTickCount(), c.ticks);
        EXPECT_FALSE(panel->getEmptyLabel()->isVisible());
        EXPECT_GT(panel->getGraph()->getTriangleCount(), c.points);
    }
    // The amounts' decades label the axis, lowest first, in the chosen notation.
    EXPECT_EQ(textOf(panel->getAxisLabels().front()), "$ 1");
}

TEST_F(StatisticsLayerTest, HistoryTabSaysSoWhenTheSpanHoldsNothing) {
    model_->getHistory().setSamples({}, 1);
    open();
    board_->setTypeInfo(StatisticsLayer::TAB_HISTORY);
    board_->update(0);
    EXPECT_TRUE(board_->getHistoryPanel()->getEmptyLabel()->isVisible());
    EXPECT_EQ(board_->getHistoryPanel()->getMoneyPointCount(), 0u);
}

TEST_F(StatisticsLayerTest, IncomeTabShowsEachHiredMembersIncomeBiggestFirst) {
    for (int id : {1, 4}) {
        Character* c = model_->getCharacter(id);
        c->upLevel(model_->getEntityCharacter(id), id == 1 ? 3 : 40, 0);
    }
    // The second frame pays what the achievements the first unlocked add.
    model_->update(0);
    model_->update(0);
    open();
    tapNode(tab(StatisticsLayer::TAB_INCOME));
    board_->update(0);
    ASSERT_EQ(board_->getTypeInfo(), StatisticsLayer::TAB_INCOME);
    IncomePanel* panel = board_->getIncomePanel();
    ASSERT_EQ(panel->getStaffRowCount(), 2u);
    const std::string first = "$ " + Utils::displayText(model_->getCharacter(4)->getMoneyPerSec());
    EXPECT_EQ(textOf(panel->getStaffMoney(0)), first);
    EXPECT_EQ(textOf(panel->getStaffMoney(1)),
              "$ " + Utils::displayText(model_->getCharacter(1)->getMoneyPerSec()));
    // The last tap row is what a tap pays.
    EXPECT_EQ(textOf(panel->getTapMoney(panel->getTapRowCount() - 1)),
              "$ " + Utils::displayText(model_->getCounter()->getMoneyPerTouch()));
}

}  // namespace
