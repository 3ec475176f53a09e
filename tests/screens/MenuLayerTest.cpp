/*
 * Tests the pause menu twice: alone in a bare scene, and inside a running game scene. In both,
 * taps change the game state held by the model, and the menu shows or hides itself from that state
 * when it is updated. A test therefore needs an update or a frame between a state change and a
 * visibility check. The first fixture wires the buttons itself where a test needs events, while
 * the second relies on the game scene's own wiring.
 */
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "model/GameConstants.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/OptionLayer.h"
#include "screens/ScreenUtils.h"

namespace {

class MenuLayerTest : public screentest::ScreenTest {
protected:
    // The base set-up comes first, since it prepares the view, the sprite sheets and the model
    // before the layer is created.
    void SetUp() override {
        ScreenTest::SetUp();
        menu_ = MenuLayer::create();
        ASSERT_NE(menu_, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(menu_);
        show(scene);
    }
    // Drops the fixture's reference to the menu before the base class takes the rest down.
    void releaseApp() override {
        menu_ = nullptr;
        ScreenTest::releaseApp();
    }
    void enter(int state) {
        model_->setGameState(state);
        // A zero time step makes the layer take on the new state without advancing time.
        menu_->update(0);
    }
    // The buttons as the game scene wires them: each press posts its event.
    void wireAsTheGameSceneDoes() {
        // Auto Click is left out on purpose, so the layer keeps its own behaviour for that button.
        const std::pair<engine::MenuItemSprite*, int> wiring[] = {
            {menu_->getResumeButton(), EVT_RESUME_PLAY},
            {menu_->getAchievementButton(), EVT_OPEN_ACHIEVEMENT_BOARD},
            {menu_->getStatButton(), EVT_OPEN_STATISTICS_BOARD},
            {menu_->getOptionButton(), EVT_OPEN_OPTIONS},
            {menu_->getConversionButton(), EVT_OPEN_NUMBER_LEGEND},
        };
        // The id is copied into the lambda by an init capture, because C++17 does not let a lambda
        // capture a structured binding by name.
        for (auto [button, id] : wiring)
            button->setCallback(
                [this, id = id](engine::Ref*) { menu_->notify(id, EVT_TYPE_BUTTON, nullptr, 0, nullptr); });
    }
    // Reads the caption from the button's normal image only. A missing child or one that is not a
    // label makes the cast give null, which becomes the marker text instead of a crash.
    static std::string caption(engine::MenuItemSprite* button) {
        auto* label =
            dynamic_cast<engine::Label*>(button->getNormalImage()->getChildByTag(Utils::BUTTON_CAPTION_TAG));
        return label ? label->getString() : "<none>";
    }

    engine::RefPtr<MenuLayer> menu_;
};

TEST_F(MenuLayerTest, ButtonsStandInOneColumnInTheirOrder) {
    engine::MenuItemSprite* column[] = {menu_->getResumeButton(),     menu_->getAchievementButton(),
                                        menu_->getStatButton(),       menu_->getOptionButton(),
                                        menu_->getConversionButton(), menu_->getResetButton()};
    // Runs parallel to column, so the two arrays must keep the same order and length. The reset
    // button is the one captioned "Auto Click".
    const char* captions[] = {"Continue game", "Achievements", "Statistics",
                              "Option",        "Conversion",   "Auto Click"};
    const float middle = menu_->getPauseBoard()->getContentSize().width * 0.5f;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(caption(column[i]), captions[i]);
        EXPECT_FLOAT_EQ(column[i]->getPositionX(), middle) << captions[i];
        // The first button has none above it to measure from. For example, below a button 60 high
        // at y 300 the next is expected at 300 - 60 - 5 = 235, give or take half a point.
        if (i > 0) {
            // One slot lower each: the button above's height and 5 points.
            EXPECT_NEAR(column[i]->getPositionY(),
                        column[i - 1]->getPositionY() - column[i - 1]->getContentSize().height - 5, 0.5f)
                << captions[i];
        }
    }
}

TEST_F(MenuLayerTest, ShowsAndTakesPressesOnlyInThePauseState) {
    int presses = 0;
    menu_->getResumeButton()->setCallback([&](engine::Ref*) { ++presses; });
    for (int state :
         {GAME_STATE_PLAYING, GAME_STATE_UPGRADE_BOARD, GAME_STATE_OPTIONS, GAME_STATE_NUMBER_LEGEND}) {
        enter(state);
        EXPECT_FALSE(menu_->getMainLayer()->isVisible()) << state;
        EXPECT_FALSE(menu_->getDimLayer()->isVisible()) << state;
        // The tap lands where the button would be, so a hidden menu that still took touches would
        // raise the count.
        tapNode(menu_->getResumeButton());
    }
    EXPECT_EQ(presses, 0);

    enter(GAME_STATE_PAUSE_MENU);
    EXPECT_TRUE(menu_->getMainLayer()->isVisible());
    EXPECT_TRUE(menu_->getDimLayer()->isVisible());
    auto* boardMenu = dynamic_cast<engine::Menu*>(menu_->getPauseBoard()->getChildByTag(MenuLayer::MENU_TAG));
    ASSERT_NE(boardMenu, nullptr);
    EXPECT_TRUE(boardMenu->isEnabled());
    // The same tap now counts, which shows that the earlier ones failed because of the state and
    // not because they missed.
    tapNode(menu_->getResumeButton());
    EXPECT_EQ(presses, 1);
}

TEST_F(MenuLayerTest, EachButtonLeadsToItsBoardAndAutoClickToNothing) {
    wireAsTheGameSceneDoes();
    const std::pair<engine::MenuItemSprite*, int> presses[] = {
        {menu_->getResumeButton(), GAME_STATE_PLAYING},
        {menu_->getAchievementButton(), GAME_STATE_ACHIEVEMENT_BOARD},
        {menu_->getStatButton(), GAME_STATE_STATISTICS_BOARD},
        {menu_->getOptionButton(), GAME_STATE_OPTIONS},
        {menu_->getConversionButton(), GAME_STATE_NUMBER_LEGEND},
    };
    for (auto [button, state] : presses) {
        // The previous tap left the model in another state, so the menu has to be opened again
        // before the next button can be pressed.
        enter(GAME_STATE_PAUSE_MENU);
        tapNode(button);
        // The state is checked before the update, so the press itself must have changed it; the
        // layer's visibility is checked only after the update.
        EXPECT_EQ(model_->getGameState(), state);
        menu_->update(0);
        EXPECT_FALSE(menu_->getMainLayer()->isVisible()) << state;
    }

    enter(GAME_STATE_PAUSE_MENU);
    // Forgets the events of the taps above, so that an empty list speaks for the reset button
    // alone.
    recorder_->events.clear();
    tapNode(menu_->getResetButton());
    EXPECT_TRUE(recorder_->events.empty());
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
}

// The pause menu in the running game, its buttons answered by the game scene.
class PauseMenuInGameTest : public screentest::ScreenTest {};

TEST_F(PauseMenuInGameTest, OptionsOpenFromThePauseMenuAndCloseBackToIt) {
    GameScene* scene = GameScene::create();
    ASSERT_NE(scene, nullptr);
    show(scene);
    step(1.0f / 60, 2);
    MenuLayer* menu = scene->getMenuLayer();
    OptionLayer* options = scene->getOptionLayer();
    ASSERT_TRUE(menu && options && scene->getGuiLayer());
    EXPECT_FALSE(menu->getMainLayer()->isVisible());

    // Goes through the game scene's own callbacks. One frame follows each action, giving the
    // layers a chance to read the new state before their visibility is checked.
    tapNode(scene->getGuiLayer()->getPauseButton());
    step(1.0f / 60);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    EXPECT_TRUE(menu->getMainLayer()->isVisible());

    tapNode(menu->getOptionButton());
    step(1.0f / 60);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_OPTIONS);
    EXPECT_FALSE(menu->getMainLayer()->isVisible());
    EXPECT_TRUE(options->getMainLayer()->isVisible());

    // Calls the close handler directly, without a sender, instead of finding and tapping the
    // button.
    options->onCloseOptionBoard(nullptr);
    step(1.0f / 60);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    EXPECT_TRUE(menu->getMainLayer()->isVisible());
    EXPECT_FALSE(options->getMainLayer()->isVisible());

    tapNode(menu->getResumeButton());
    step(1.0f / 60);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PLAYING);
    EXPECT_FALSE(menu->getMainLayer()->isVisible());
}

}  // namespace
