#include <algorithm>
#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "app/SceneMakers.h"
#include "bridge/HostBridge.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "numeric/BigNumber.h"
#include "screens/GameScene.h"
#include "screens/HomeScene.h"
#include "sound/SoundModel.h"

namespace {

using apptest::num;

class HomeSceneTest : public screentest::ScreenTest {
protected:
    // The launch's own way in: the controller shows the home scene for the first event.
    HomeScene* showHome() {
        installSceneMakers();
        controller_->notify(EVT_SHOW_HOME, EVT_TYPE_SYSTEM, nullptr, 0, nullptr);
        step(1.0f / 60);
        // The cast gives null when some other scene is running, so a caller should check the
        // result before using it.
        return dynamic_cast<HomeScene*>(engine::Director::getInstance()->getRunningScene());
    }
    int count(const std::vector<int>& ids, int id) { return int(std::count(ids.begin(), ids.end(), id)); }
};

TEST_F(HomeSceneTest, ShowsStartForANewPlayerAndContinueWithASave) {
    for (bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "with a save" : "first start");
        model_->setSavedGame(saved);
        HomeScene* home = showHome();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->getPlayButton()->isVisible(), !saved);
        // Checked apart from visibility because the two buttons share one place: a hidden but
        // enabled one could still take the tap.
        EXPECT_EQ(home->getPlayButton()->isEnabled(), !saved);
        EXPECT_EQ(home->getContinueButton()->isVisible(), saved);
        EXPECT_EQ(home->getContinueButton()->isEnabled(), saved);
        // Both share the one place between the share and rate buttons.
        EXPECT_EQ(home->getPlayButton()->getPosition(), home->getContinueButton()->getPosition());
        EXPECT_LT(home->getFacebookButton()->getPosition().x, home->getContinueButton()->getPosition().x);
        EXPECT_GT(home->getRateButton()->getPosition().x, home->getContinueButton()->getPosition().x);
    }
}

TEST_F(HomeSceneTest, OnlyOneOfStartAndContinueIsThereBeforeTheFirstFrame) {
    model_->setSavedGame(true);
    // Built directly, with no controller and no frame, so the right button must already be chosen
    // during creation. The RefPtr keeps the scene alive, as no director holds it.
    engine::RefPtr<HomeScene> home = HomeScene::create();
    EXPECT_FALSE(home->getPlayButton()->isVisible());
    EXPECT_TRUE(home->getContinueButton()->isVisible());
}

TEST_F(HomeSceneTest, StartingTwiceBuildsOneGameScene) {
    HomeScene* home = showHome();
    ASSERT_NE(home, nullptr);
    tapNode(home->getPlayButton());
    // No frame passes between the taps, so the second one reaches the same button again.
    tapNode(home->getPlayButton());
    EXPECT_EQ(count(recorder_->ids(), EVT_START_GAME), 1);
    // Read before the next frame, because home is a plain pointer and the scene change may free
    // it.
    EXPECT_TRUE(home->isStarted());
    step(1.0f / 60);
    EXPECT_NE(dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene()), nullptr);
}

TEST_F(HomeSceneTest, ContinueStartsTheGameToo) {
    model_->setSavedGame(true);
    HomeScene* home = showHome();
    tapNode(home->getContinueButton());
    EXPECT_EQ(recorder_->ids(), (std::vector<int>{EVT_SHOW_HOME, EVT_START_GAME}));
}

TEST_F(HomeSceneTest, ShareSendsTheTotalEverEarnedAndRateOpensTheStoreWithoutAnEvent) {
    model_->getCounter()->setTotalMoney(num("1234567"));
    // The score differs from the total, so sharing the wrong one would change the expected text.
    model_->setScore(num("5"));
    HomeScene* home = showHome();
    char* shown = num("1234567")->display();
    const std::string expected = std::string("getURL :callFacebook:") + shown;
    // The caller owns the array from display(), so it is freed once expected holds a copy.
    delete[] shown;
    host_->clearCalls();

    tapNode(home->getFacebookButton());
    tapNode(home->getRateButton());
    EXPECT_EQ(host_->calls(), (std::vector<std::string>{expected, "openURL :callStore:"}));
    EXPECT_EQ(recorder_->ids(), std::vector<int>{EVT_SHOW_HOME});
}

TEST_F(HomeSceneTest, OnTheDesktopShareSaysWhatItCopiedAndRateShowsOnlyWithAPage) {
    std::vector<std::string> copied, opened;
    const DesktopHostBridge::Means means{[&](const std::string& text) {
                                             copied.push_back(text);
                                             return true;
                                         },
                                         [&](const std::string& url) {
                                             opened.push_back(url);
                                             return true;
                                         }};
    model_->getCounter()->setTotalMoney(num("1234567"));
    HostBridge::setInstance(std::make_unique<DesktopHostBridge>("", means));
    HomeScene* home = showHome();
    EXPECT_FALSE(home->getRateButton()->isVisible());
    EXPECT_FALSE(home->isNoticeShown());
    tapNode(home->getFacebookButton());
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_TRUE(home->isNoticeShown());
    EXPECT_EQ(home->getNoticeLabel()->getString(), DesktopHostBridge::COPIED_NOTICE + copied[0]);
    step(1.0f, int(HomeScene::NOTICE_SECONDS) + 1);
    EXPECT_FALSE(home->isNoticeShown()) << "a short notice";

    HostBridge::setInstance(std::make_unique<DesktopHostBridge>("https://cash.example/game", means));
    home = HomeScene::create();
    show(home);
    ASSERT_TRUE(home->getRateButton()->isVisible());
    tapNode(home->getRateButton());
    EXPECT_EQ(opened, std::vector<std::string>{"https://cash.example/game"});
}

// A host with nowhere to send the store command (the browser built without the game's page).
TEST_F(HomeSceneTest, AHostWithoutAStoreGetsNoRateButton) {
    struct NoStore : RecordingHostBridge {
        bool canCallStore() const override { return false; }
    };
    HostBridge::setInstance(std::make_unique<NoStore>());
    HomeScene* home = showHome();
    EXPECT_FALSE(home->getRateButton()->isVisible());
    EXPECT_FALSE(home->getRateButton()->isEnabled());
    EXPECT_TRUE(home->getFacebookButton()->isVisible());
}

TEST_F(HomeSceneTest, HomeMusicPlaysWhileTheModelIsNotRunning) {
    showHome();
    step(1.0f / 60, 10);
    const std::string music = SoundModel::getSoundFilePath(SOUND_HOME_MUSIC) + " loop";
    const auto& calls = audio_->calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [&](const std::string& c) {
                                // rfind with position 0 matches only at the start of the string.
                                return c.rfind("playBackgroundMusic ", 0) == 0 &&
                                       c.find(music) != std::string::npos;
                            }))
        << "no home music among " << ::testing::PrintToString(calls);
    EXPECT_EQ(model_->getCounter()->getTimeSession(), 0);
}

TEST_F(HomeSceneTest, ScreenshotOfTheTitle) {
    showHome();
    EXPECT_TRUE(screenshot("home-scene.png"));
}

}  // namespace
