/*
 * Launches the real application with its real scenes and follows a player's first steps: the home
 * scene, the play button, the game scene and a tap on the machine. Input goes in through the
 * TouchDispatcher singleton and frames are stepped by hand through the Director. The outcome is
 * then read from the running scene, the recorded audio calls and the game model.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "app/AppFixture.h"
#include "app/SceneMakers.h"
#include "engine/TouchDispatcher.h"
#include "engine/View.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "screens/GameScene.h"
#include "screens/HomeScene.h"
#include "world/Face.h"

namespace {

// The program's own start-up with the real scenes plugged in.
class StartUpTest : public apptest::AppTest {
protected:
    void releaseApp() override {
        engine::TouchDispatcher::destroyInstance();
        app_.reset();
    }
    // The scene makers and the view are in place before the delegate launches. ASSERT_TRUE returns
    // from this helper only, so a test that calls it must still check that a scene is running.
    void launch() {
        installSceneMakers();
        engine::View* view = engine::View::create("test");
        view->setFrameSize(engine::Size(960, 640));
        engine::Director::getInstance()->setView(view);
        ASSERT_TRUE(app_->applicationDidFinishLaunching());
    }
    engine::Scene* running() const { return engine::Director::getInstance()->getRunningScene(); }
    // Half the content size is the centre in the node's own space, while the dispatcher is given
    // world coordinates. Both phases share touch id 0 and one point, so nothing moves in between.
    void tapCentre(engine::Node* node) {
        const engine::Size size = node->getContentSize();
        const engine::Vec2 at = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        engine::TouchDispatcher::getInstance()->dispatchTouch(engine::TouchPhase::BEGAN, 0, at);
        engine::TouchDispatcher::getInstance()->dispatchTouch(engine::TouchPhase::ENDED, 0, at);
    }

    std::unique_ptr<AppDelegate> app_ = std::make_unique<AppDelegate>();
};

TEST_F(StartUpTest, OpensOnTheHomeSceneAndStartsTheGameWithItsMusic) {
    launch();
    auto* home = dynamic_cast<HomeScene*>(running());
    ASSERT_NE(home, nullptr) << "the home scene runs when the launch returns";
    engine::Director::getInstance()->stepFrame(1.0f / 60);

    tapCentre(home->getPlayButton());
    engine::Director::getInstance()->stepFrame(1.0f / 60);
    auto* game = dynamic_cast<GameScene*>(running());
    ASSERT_NE(game, nullptr);
    const std::string music = SoundModel::getSoundFilePath(SOUND_GAME_MUSIC);
    const auto& calls = audio_->calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [&](const std::string& c) {
        // rfind with position 0 is a starts-with test; the path may stand anywhere after the
        // call's name.
        return c.rfind("playBackgroundMusic", 0) == 0 && c.find(music) != std::string::npos;
    })) << ::testing::PrintToString(calls);

    // The model runs from the game scene's frame now: a tap on the machine earns money.
    tapCentre(game->getAtmFace());
    engine::Director::getInstance()->stepFrame(1.0f / 60);
    EXPECT_GT(GameModel::getInstance()->getCounter()->getTotalMoney()->compare(apptest::num("0")), 0);
    EXPECT_GT(GameModel::getInstance()->getCounter()->getTimeSession(), 0);
}

}  // namespace
