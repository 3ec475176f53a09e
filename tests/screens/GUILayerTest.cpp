#include <string>

#include "ScreenFixture.h"
#include "data/AbstractAchievement.h"
#include "data/Settings.h"
#include "engine/Array.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Value.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "screens/GUILayer.h"
#include "screens/StatusBar.h"

namespace {

using apptest::num;

class GUILayerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        hud_ = GUILayer::create();
        // After a fatal failure in SetUp GoogleTest skips the test body, so the tests can use hud_
        // without checking it.
        ASSERT_NE(hud_, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(hud_);
        show(scene);
    }
    void releaseApp() override {
        hud_ = nullptr;
        ScreenTest::releaseApp();
    }
    // A combo that has finished its warm-up taps and stands at the value.
    void setCombo(float value) {
        // A new combo for each call keeps the values of successive cases from adding up.
        Combo* combo = Combo::create();
        for (int i = 0; i < Combo::COMBO_WARM_UP_TAPS; ++i) combo->raise(1);
        combo->raise(value);
        model_->setCombo(combo);
    }
    engine::Node* badge() const { return hud_->getCharacterButton()->getChildByTag(GUILayer::BADGE_TAG); }
    std::string label(engine::Node* node, int tag) const {
        auto* l = dynamic_cast<engine::Label*>(node->getChildByTag(tag));
        return l ? l->getString() : "<none>";
    }
    // The close button of a notice, found as the game builds it: in the notice's menu, tag 3.
    engine::Node* closeButton(engine::Node* notice) const {
        // The button sits two levels down, so the search goes through the children of each child;
        // null means that none of them holds it.
        for (engine::Node* child : notice->getChildren())
            if (engine::Node* button = child->getChildByTag(3)) return button;
        return nullptr;
    }
    AbstractAchievement* achievement(int index) const {
        return model_->getAchievements()->getObjectAtIndex<AbstractAchievement>(index);
    }

    engine::RefPtr<GUILayer> hud_;
};

TEST_F(GUILayerTest, ScoreLabelShowsTheMoneyAndIsLeftAloneWhileItDoesNotChange) {
    model_->setScore(num("1234567"));
    hud_->update(0);
    // The part below a thousand is cut off and not rounded: 1234567 gives 1,234, where rounding
    // would give 1,235.
    EXPECT_EQ(hud_->getCurrentScoreLabel()->getString(), "1,234 Thousands");

    // Same value in a new number: the label is not rewritten.
    hud_->getCurrentScoreLabel()->setString("untouched");
    model_->setScore(num("1234567"));
    hud_->update(0);
    // Had update written the label again, the marker text would have been replaced by the amount.
    EXPECT_EQ(hud_->getCurrentScoreLabel()->getString(), "untouched");

    model_->setScore(num("12"));
    hud_->update(0);
    EXPECT_EQ(hud_->getCurrentScoreLabel()->getString(), "12");
}

TEST_F(GUILayerTest, ScoreLabelFollowsANewNotationInTheSameFrame) {
    model_->setScore(num("1234567"));
    hud_->update(0);
    const struct {
        Notation notation;
        const char* shown;
    } cases[] = {
        {Notation::LETTERS, "1.23M"}, {Notation::SCIENTIFIC, "1.23e6"}, {Notation::WORDS, "1,234 Thousands"}};
    for (const auto& c : cases) {
        SettingsStore::current().notation = c.notation;
        SettingsStore::noteChanged();
        hud_->update(0);
        EXPECT_EQ(hud_->getCurrentScoreLabel()->getString(), c.shown) << "the money did not change";
    }
}

TEST_F(GUILayerTest, ScoreLabelKeepsItsOwnCopyOfTheShownValue) {
    // The model replaces its number on every payment; a kept pointer would compare against
    // whatever the old number became, so the shown value must be a copy.
    model_->setScore(num("500"));
    hud_->update(0);
    model_->setScore(num("0"));
    hud_->update(0);
    EXPECT_EQ(hud_->getCurrentScoreLabel()->getString(), "0");
}

TEST_F(GUILayerTest, MoneyPerSecondShowsTheCountersTotalSpeed) {
    model_->getCounter()->setTotalSpeed(num("2500"));
    hud_->update(0);
    EXPECT_EQ(hud_->getMoneyPerSecondLabel()->getString(), "$2,500 per sec");
}

TEST_F(GUILayerTest, ComboLabelShowsTheMultiplierAndTheBarTheWayToTheNext) {
    // The bar carries the fraction towards the next multiplier: 2.5 reads x3 with the bar half
    // full, and a whole 5.0 reads x5 with it empty. The label does not fall below x1, even for a
    // combo of 0.
    const struct {
        float combo;
        const char* label;
        float bar;
    } cases[] = {{5.0f, "x5", 0.0f}, {2.5f, "x3", 0.5f}, {0.25f, "x1", 0.25f}, {0.0f, "x1", 0.0f}};
    for (const auto& c : cases) {
        setCombo(c.combo);
        hud_->update(0);
        EXPECT_EQ(hud_->getCurrentComboLabel()->getString(), c.label) << c.combo;
        EXPECT_FLOAT_EQ(hud_->getComboBar()->getValue(), c.bar) << c.combo;
        StatusBar* bar = hud_->getComboBar();
        // The bar is filled by widening the part of the texture that is shown, so the width of
        // that rectangle is what the player sees. At 0.25 it is a quarter of the full picture.
        EXPECT_NEAR(bar->getFillFace()->getTextureRect().size.width, c.bar * bar->getFullSize().width, 0.01f)
            << c.combo;
    }
}

TEST_F(GUILayerTest, BadgeShowsThePendingNotificationsAndHidesWithNone) {
    model_->setNumberOfNoti(12);
    hud_->update(0);
    ASSERT_NE(badge(), nullptr);
    EXPECT_TRUE(badge()->isVisible());
    EXPECT_EQ(label(badge(), GUILayer::BADGE_LABEL_TAG), "12");

    model_->setNumberOfNoti(0);
    hud_->update(0);
    // The badge is hidden and not removed, so the lookup still finds it after the count has
    // dropped to zero.
    EXPECT_FALSE(badge()->isVisible());
}

TEST_F(GUILayerTest, ButtonsWorkOnlyInPlayAndStayOffOnBoardsOpenedFromThePauseMenu) {
    // The order matters. Statistics, legend and options follow the pause menu with no return to
    // play between them, which would expose buttons that come back on as soon as the pause menu is
    // left. The later returns to play show that they do come back when they should.
    const struct {
        int state;
        bool enabled;
    } steps[] = {
        {GAME_STATE_PLAYING, true},
        {GAME_STATE_PAUSE_MENU, false},
        {GAME_STATE_STATISTICS_BOARD, false},
        {GAME_STATE_NUMBER_LEGEND, false},
        {GAME_STATE_OPTIONS, false},
        {GAME_STATE_PLAYING, true},
        {GAME_STATE_UPGRADE_BOARD, false},
        {GAME_STATE_PLAYING, true},
        {GAME_STATE_ACHIEVEMENT_BOARD, false},
    };
    for (const auto& s : steps) {
        model_->setGameState(s.state);
        hud_->update(0);
        EXPECT_EQ(hud_->getCharacterButton()->isEnabled(), s.enabled) << s.state;
        EXPECT_EQ(hud_->getPauseButton()->isEnabled(), s.enabled) << s.state;
    }
}

TEST_F(GUILayerTest, PauseButtonPressesReachItsHandlerOnlyInPlay) {
    int presses = 0;
    // The lambda refers to the local counter, so the button must not be pressed again once this
    // test body has ended.
    hud_->getPauseButton()->setCallback([&](engine::Ref*) { ++presses; });
    model_->setGameState(GAME_STATE_PAUSE_MENU);
    hud_->update(0);
    tapNode(hud_->getPauseButton());
    EXPECT_EQ(presses, 0);

    model_->setGameState(GAME_STATE_PLAYING);
    hud_->update(0);
    tapNode(hud_->getPauseButton());
    EXPECT_EQ(presses, 1);
}

TEST_F(GUILayerTest, AnUnlockedAchievementDropsANoticeBelowTheScoreBoard) {
    AbstractAchievement* first = achievement(0);
    ASSERT_NE(first, nullptr);
    model_->fireShowAchievementNoti(0);

    // No update is called between the event and this check: the notice has to exist as soon as the
    // model has told its listeners.
    ASSERT_EQ(hud_->getNotiBoards()->count(), 1u);
    auto* notice = hud_->getNotiBoards()->getObjectAtIndex<engine::Node>(0);
    EXPECT_EQ(notice->getParent(), hud_->getNotiLayer());
    EXPECT_EQ(label(notice, 0), "Achievement Unlocked");
    EXPECT_EQ(label(notice, 1), first->getName());
    Face* board = hud_->getScoreBoard();
    const float boardBottom = board->getPositionY() - board->getContentSize().height * 0.5f;
    // Positions are centres here, so adding half the height gives the notice's upper edge, which
    // lies 10 below the lower edge of the board.
    EXPECT_FLOAT_EQ(notice->getPositionY() + notice->getContentSize().height * 0.5f, boardBottom - 10);
}

TEST_F(GUILayerTest, EffectLineNamesWhoseIncomeTheAchievementRaises) {
    const struct {
        int type;
        float percent;
        const char* line;
    } cases[] = {
        {0, 0.05f, "Effect: Increase 5.00 % MPS of all characters"},
        {1, 0.125f, "Effect: Increase 12.50 % MPS of Grandma"},
        {2, 1.0f, "Effect: Increase 100.00 % MPS of Game Designer"},
        {7, 0.5f, ""},
    };
    for (const auto& c : cases) {
        achievement(0)->setEffectType(c.type);
        achievement(0)->setEffectPercent(c.percent);
        hud_->createAchievementNoti(0);
        auto* notice = dynamic_cast<engine::Node*>(hud_->getNotiBoards()->lastObject());
        ASSERT_NE(notice, nullptr);
        // Description and effect line share tag 2; the effect line is the later one.
        std::string effect = "<none>";
        for (engine::Node* child : notice->getChildren())
            if (auto* l = dynamic_cast<engine::Label*>(child); l && l->getTag() == 2) effect = l->getString();
        EXPECT_EQ(effect, c.line) << c.type;
    }
}

TEST_F(GUILayerTest, CloseButtonsAlwaysCloseTheNewestNotice) {
    model_->fireShowAchievementNoti(0);
    model_->fireShowAchievementNoti(1);
    engine::Array* boards = hud_->getNotiBoards();
    ASSERT_EQ(boards->count(), 2u);
    // The counted references keep both notices alive after they are closed, so that their parent
    // can still be read below.
    engine::RefPtr<engine::Node> older = boards->getObjectAtIndex<engine::Node>(0);
    engine::RefPtr<engine::Node> newer = boards->getObjectAtIndex<engine::Node>(1);
    EXPECT_EQ(older->getPosition(), newer->getPosition());
    EXPECT_EQ(label(newer, 1), achievement(1)->getName());

    // The newest is on top, so its button takes the tap; it goes first.
    engine::Node* button = closeButton(newer);
    ASSERT_NE(button, nullptr);
    tapNode(button);
    ASSERT_EQ(boards->count(), 1u);
    EXPECT_EQ(boards->objectAtIndex(0), older.get());
    EXPECT_EQ(newer->getParent(), nullptr);

    // Even a press on the older notice's own button closes the one on top.
    hud_->onCloseNotification(nullptr);
    // The handler was called with a null sender, so closing does not depend on knowing which
    // button was pressed.
    EXPECT_EQ(boards->count(), 0u);
    EXPECT_EQ(older->getParent(), nullptr);
    EXPECT_EQ(hud_->getNotiLayer()->getChildrenCount(), 0u);

    hud_->onCloseNotification(nullptr);  // nothing left: nothing happens
    EXPECT_EQ(boards->count(), 0u);
}

// Stacked notices cover each other exactly: only the top one is drawn, and closing it uncovers
// the one below, which then takes the next tap on its button.
TEST_F(GUILayerTest, OnlyTheTopNoticeOfAStackShows) {
    for (int i = 0; i < 3; ++i) model_->fireShowAchievementNoti(i);
    engine::Array* boards = hud_->getNotiBoards();
    ASSERT_EQ(boards->count(), 3u);
    // Index 2 is the newest of the three; hiding the others keeps them from being drawn beneath
    // it.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(boards->getObjectAtIndex<engine::Node>(i)->isVisible(), i == 2) << i;
    tapNode(closeButton(boards->getObjectAtIndex<engine::Node>(2)));
    ASSERT_EQ(boards->count(), 2u);
    engine::Node* uncovered = boards->getObjectAtIndex<engine::Node>(1);
    EXPECT_TRUE(uncovered->isVisible());
    EXPECT_FALSE(boards->getObjectAtIndex<engine::Node>(0)->isVisible());
    // Stacked notices share one position, so this tap falls on the same spot as the last one and
    // works only if the uncovered button now takes touches.
    tapNode(closeButton(uncovered));
    ASSERT_EQ(boards->count(), 1u);
    EXPECT_TRUE(boards->getObjectAtIndex<engine::Node>(0)->isVisible());
}

TEST_F(GUILayerTest, NoticeForAnUnknownAchievementIsLoggedAndNotShown) {
    engine::LogCapture log;
    // The count is the first index past the end. Together with -1 and the null argument it makes
    // three bad requests, each of which should be logged without adding a notice.
    const int past = static_cast<int>(model_->getAchievements()->count());
    hud_->createAchievementNoti(past);
    hud_->createAchievementNoti(-1);
    hud_->onShowAchievementNoti(nullptr);
    EXPECT_EQ(hud_->getNotiBoards()->count(), 0u);
    EXPECT_EQ(log.count("GUILayer"), 3u);
}

TEST_F(GUILayerTest, AHudThatIsGoneIsNoLongerCalledByTheModel) {
    engine::Array* listeners = model_->getListeners();
    const size_t before = listeners->count();
    {
        // The new HUD has no owner but the pool, so it is destroyed at the end of the block.
        // Without the inner pool it would live on, and the listener count would not have dropped
        // when it is checked.
        engine::ScopedAutoreleasePool pool;
        GUILayer::create();
        ASSERT_EQ(listeners->count(), before + 1);
    }
    EXPECT_EQ(listeners->count(), before) << "its record leaves with it";
    model_->fireShowAchievementNoti(0);  // reaches only the HUD on stage
    EXPECT_EQ(hud_->getNotiBoards()->count(), 1u);
}

TEST_F(GUILayerTest, StatusBarShowsOnlyTheFilledPartOfItsPicture) {
    StatusBar* bar = StatusBar::create();
    ASSERT_TRUE(bar->initWithParameter("special-texture/score-combo.png", "special-texture/combo-bar.png"));
    const float full = bar->getFullSize().width;
    // With a width of zero the comparisons below would hold for any value, so the picture must
    // have a real size.
    ASSERT_GT(full, 0);
    EXPECT_FLOAT_EQ(bar->getValue(), 0);
    EXPECT_FLOAT_EQ(bar->getFillFace()->getTextureRect().size.width, 0);
    // The pictures are centred on the bar's own position.
    EXPECT_FLOAT_EQ(bar->getFillFace()->getPositionX(), -full * 0.5f);

    // The shown part is kept between nothing and the whole picture: 1.5 shows as much as 1.0, and
    // -0.2 shows nothing.
    const struct {
        float value;
        float shown;
    } cases[] = {{0.3f, 0.3f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        bar->setValue(c.value);
        EXPECT_NEAR(bar->getFillFace()->getTextureRect().size.width, c.shown * full, 0.01f) << c.value;
    }
}

}  // namespace
