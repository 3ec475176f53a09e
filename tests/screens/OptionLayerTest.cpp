/*
 * Tests the two volume sliders and the buttons of the options board by sending touches through the
 * dispatcher. A touch moves a knob along its bar, and the layer's update turns the knob's position
 * into a volume in the sound model. That volume is the knob centre's x less half the knob's width,
 * divided by the bar's width. It therefore starts at 0 on the left but stays below 1 on the right,
 * by the knob's share of the bar.
 */
#include "ScreenFixture.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "model/GameConstants.h"
#include "screens/OptionLayer.h"
#include "sound/SoundModel.h"

namespace {

using engine::TouchPhase;

class OptionLayerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        options_ = OptionLayer::create();
        ASSERT_NE(options_, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(options_);
        show(scene);
        open();
        // Both sliders are checked against sizes taken from the effects slider, so the expected
        // values hold for the music slider only while the two are the same size.
        barWidth_ = options_->getSfxBarBackground()->getContentSize().width;
        knobWidth_ = options_->getSfxKnob()->getContentSize().width;
        // The knob needs room to travel, and a positive bar width keeps the divisions in the tests
        // defined.
        ASSERT_GT(barWidth_, knobWidth_);
        ASSERT_GT(knobWidth_, 0);
    }
    void releaseApp() override {
        // Lets go of the layer before the base class releases the controller and recorder.
        options_ = nullptr;
        ScreenTest::releaseApp();
    }
    void open() {
        model_->setGameState(GAME_STATE_OPTIONS);
        options_->update(0);
    }
    // Where a knob is on the screen.
    static engine::Vec2 onScreen(Face* knob) {
        const engine::Size size = knob->getContentSize();
        // Converts the knob's own centre to world coordinates, the ones touches are sent in.
        return knob->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }
    // Plays a whole one-finger drag with a stop halfway. The closing update is needed because
    // volumes are passed on there, so a check made without it could read the old value.
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
        touches->dispatchTouch(TouchPhase::BEGAN, 0, from);
        touches->dispatchTouch(TouchPhase::MOVED, 0, (from + to) * 0.5f);
        touches->dispatchTouch(TouchPhase::MOVED, 0, to);
        touches->dispatchTouch(TouchPhase::ENDED, 0, to);
        options_->update(0);
    }
    float music() const { return SoundModel::getInstance()->getBackgroundMusicVolume(); }
    float effects() const { return SoundModel::getInstance()->getEffectsVolume(); }

    engine::RefPtr<OptionLayer> options_;
    float barWidth_ = 0;
    float knobWidth_ = 0;
};

TEST_F(OptionLayerTest, ANewRunPlaysBothAtTheMiddleKnobsVolume) {
    // With a bar of 200 and a knob of 40, the centred knob gives (100 - 20) / 200 = 0.4, which is
    // 0.5 - 40 / 400.
    const float middle = 0.5f - knobWidth_ / (2 * barWidth_);
    EXPECT_NEAR(music(), middle, 1e-3);
    EXPECT_NEAR(effects(), middle, 1e-3);
    EXPECT_NEAR(options_->getBgmBar()->getPercentage(), middle * 100, 0.1);
    // The volumes follow the knobs in every state, not only while the board is open.
    SoundModel::getInstance()->setEffectsVolume(1);
    model_->setGameState(GAME_STATE_PLAYING);
    options_->update(0);
    // The volume was just set to 1, so the middle value here shows that the update wrote it again.
    EXPECT_NEAR(effects(), middle, 1e-3);
    EXPECT_FALSE(options_->getMainLayer()->isVisible());
    EXPECT_FALSE(options_->getDimLayer()->isVisible());
}

TEST_F(OptionLayerTest, DraggingAKnobPastAnEndLeavesItAtThatEnd) {
    const engine::Vec2 knob = onScreen(options_->getBgmKnob());
    // A thousand points is more than the 960-wide view, so the finger ends beyond the bar wherever
    // it began. The 40 points of height show that straying off the bar does not end the drag.
    drag(knob, knob + engine::Vec2(1000, 40));
    EXPECT_FLOAT_EQ(options_->getBgmKnob()->getPositionX(), barWidth_ - knobWidth_ * 0.5f);
    // With a bar of 200 and a knob of 40, the centre stops at 180 and the volume is (180 - 20) /
    // 200 = 0.8.
    EXPECT_NEAR(music(), 1 - knobWidth_ / barWidth_, 1e-3);
    // The other slider did not move.
    EXPECT_NEAR(effects(), 0.5f - knobWidth_ / (2 * barWidth_), 1e-3);

    // The knob now stands at the right end, so its place must be measured again for the touch to
    // begin on it.
    drag(onScreen(options_->getBgmKnob()), knob - engine::Vec2(1000, 0));
    EXPECT_FLOAT_EQ(options_->getBgmKnob()->getPositionX(), knobWidth_ * 0.5f);
    EXPECT_NEAR(music(), 0, 1e-4);
    EXPECT_FALSE(options_->isDraggingBgm());
}

TEST_F(OptionLayerTest, KnobFollowsTheFingerAlongTheBar) {
    const engine::Vec2 knob = onScreen(options_->getSfxKnob());
    const float start = options_->getSfxKnob()->getPositionX();
    drag(knob, knob + engine::Vec2(30, 0));
    EXPECT_NEAR(options_->getSfxKnob()->getPositionX(), start + 30, 0.01f);
    // With a bar of 200, a knob of 40 and a start at 100, this expects (130 - 20) / 200 = 0.55.
    EXPECT_NEAR(effects(), (start + 30 - knobWidth_ * 0.5f) / barWidth_, 1e-3);
}

TEST_F(OptionLayerTest, TouchesThatDoNotBeginOnAKnobInTheOpenBoardMoveNothing) {
    const engine::Vec2 sfx = onScreen(options_->getSfxKnob());
    const engine::Vec2 bgm = onScreen(options_->getBgmKnob());
    const float sfxStart = options_->getSfxKnob()->getPositionX();
    const float bgmStart = options_->getBgmKnob()->getPositionX();

    // Begins beside the knob on its bar, then slides across it.
    const engine::Vec2 beside = sfx - engine::Vec2(knobWidth_ * 2, 0);
    drag(beside, sfx + engine::Vec2(60, 0));

    // During play the hidden board's knobs are not there to grab.
    model_->setGameState(GAME_STATE_PLAYING);
    options_->update(0);
    drag(bgm, bgm + engine::Vec2(60, 0));

    // Both start positions were taken before the first drag, so these checks cover the two
    // attempts together.
    EXPECT_FLOAT_EQ(options_->getSfxKnob()->getPositionX(), sfxStart);
    EXPECT_FLOAT_EQ(options_->getBgmKnob()->getPositionX(), bgmStart);
}

TEST_F(OptionLayerTest, ACancelledDragLetsGoOfTheKnob) {
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    const engine::Vec2 knob = onScreen(options_->getSfxKnob());
    touches->dispatchTouch(TouchPhase::BEGAN, 0, knob);
    touches->dispatchTouch(TouchPhase::CANCELLED, 0, knob);
    EXPECT_FALSE(options_->isDraggingSfx());

    const float start = options_->getSfxKnob()->getPositionX();
    const engine::Vec2 elsewhere(20, 20);
    // A new finger goes down away from the knob and slides 200 points. If the cancelled drag were
    // still held, this movement could carry the knob along.
    touches->dispatchTouch(TouchPhase::BEGAN, 1, elsewhere);
    touches->dispatchTouch(TouchPhase::MOVED, 1, elsewhere + engine::Vec2(200, 0));
    touches->dispatchTouch(TouchPhase::ENDED, 1, elsewhere + engine::Vec2(200, 0));
    EXPECT_FLOAT_EQ(options_->getSfxKnob()->getPositionX(), start);
}

TEST_F(OptionLayerTest, ResetIsInertAndCloseReturnsToThePauseMenu) {
    tapNode(options_->getResetButton());
    EXPECT_TRUE(recorder_->events.empty());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_OPTIONS);

    engine::Node* close = nullptr;
    // Finds the close button by elimination: the first item of a menu on the board that does not
    // start with the reset button. The emptiness test must come before the index, and if several
    // menus match, the last one wins.
    for (engine::Node* child : options_->getBoard()->getChildren())
        if (dynamic_cast<engine::Menu*>(child) && !child->getChildren().empty() &&
            child->getChildren()[0] != options_->getResetButton())
            close = child->getChildren()[0];
    ASSERT_NE(close, nullptr);
    tapNode(close);
    // Exactly one event also confirms that the earlier tap on reset posted nothing.
    ASSERT_EQ(recorder_->events.size(), 1u);
    EXPECT_EQ(recorder_->events[0], std::make_pair(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON));
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
}

}  // namespace
