/*
 * Drives the application delegate through launch, screen fitting, backgrounding, return and
 * quitting, and checks what each leaves in the director, the model, the recorded audio and
 * analytics calls and the saved files. The fixture makes one delegate per test, before its set-up
 * runs, and drops it in the tear-down while the singletons still exist. A test that cares about
 * the frame installs a view before launching, because the launch makes its own view when the
 * director has none. The design table test needs no launch and spoils a freshly loaded model for
 * each case.
 */
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.h"
#include "app/DesignCheck.h"
#include "data/AbstractAchievement.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityRepository.h"
#include "data/FingerInformation.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "model/Counter.h"
#include "model/GameConstants.h"

namespace {

using apptest::num;
using engine::ResolutionPolicy;

class AppDelegateTest : public apptest::AppTest {
protected:
    // The tear-down calls this before it destroys the model, sound and director singletons, so the
    // delegate never outlives them.
    void releaseApp() override { app_.reset(); }
    void useFrame(float width, float height) {
        engine::View* view = engine::View::create("test");
        view->setFrameSize(engine::Size(width, height));
        engine::Director::getInstance()->setView(view);
    }
    // Matches the whole recorded call, so it suits calls recorded without a file name. It sees
    // only what was recorded since the last clearCalls.
    bool audioCalled(const std::string& call) {
        const auto& calls = audio_->calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    std::unique_ptr<AppDelegate> app_ = std::make_unique<AppDelegate>();
};

TEST(ScreenFitTest, WideFramesKeepTheHeightAndTallFramesTheWidth) {
    // The design is 960 x 640, a ratio of 1.5. A 1920 x 1080 frame is wider, so the height stays
    // 640, the width grows to about 1137.78 and half the surplus, 88.89, is the move. A 1024 x 768
    // frame is narrower: the width stays 960, the height becomes 720 and the move is 40. An equal
    // ratio counts as wide, and an empty frame falls back to the design size.
    const struct {
        float width, height;
        ResolutionPolicy policy;
        float visibleWidth, visibleHeight, moveX, moveY;
    } cases[] = {
        {1920, 1080, ResolutionPolicy::FIXED_HEIGHT, 640.0f * 16 / 9, 640, (640.0f * 16 / 9 - 960) / 2, 0},
        {960, 640, ResolutionPolicy::FIXED_HEIGHT, 960, 640, 0, 0},
        {1024, 768, ResolutionPolicy::FIXED_WIDTH, 960, 720, 0, 40},
        {0, 0, ResolutionPolicy::FIXED_HEIGHT, 960, 640, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const AppDelegate::ScreenFit fit = AppDelegate::fitFrame(engine::Size(c.width, c.height));
        EXPECT_EQ(fit.policy, c.policy);
        EXPECT_FLOAT_EQ(fit.visibleSize.width, c.visibleWidth);
        EXPECT_FLOAT_EQ(fit.visibleSize.height, c.visibleHeight);
        // Subtracting 960 from 1137.78 keeps the rounding error of the larger number, which can be
        // several float steps of the small result, so the move gets an absolute tolerance.
        EXPECT_NEAR(fit.vectorMove.x, c.moveX, 1e-3);
        EXPECT_NEAR(fit.vectorMove.y, c.moveY, 1e-3);
    }
}

TEST_F(AppDelegateTest, LaunchSetsUpTheModelAndShowsTheHomeScene) {
    engine::RefPtr<engine::Scene> home = engine::Scene::create();
    // The maker refers to a local of this test, so it is good only until the body ends; the
    // tear-down clears it.
    GameController::setHomeSceneMaker([&] { return home.get(); });
    useFrame(1920, 1080);
    ASSERT_TRUE(app_->applicationDidFinishLaunching());

    engine::Director* director = engine::Director::getInstance();
    EXPECT_EQ(engine::FileUtils::getInstance()->getSearchPaths(),
              (std::vector<std::string>{"xhdpi", "sound"}));
    EXPECT_EQ(director->getView()->getDesignResolutionSize(), engine::Size(960, 640));
    EXPECT_EQ(director->getView()->getResolutionPolicy(), ResolutionPolicy::FIXED_HEIGHT);
    GameModel* model = GameModel::getInstance();
    EXPECT_FLOAT_EQ(model->getDisplayResolutionSize().width, 640.0f * 16 / 9);
    EXPECT_FLOAT_EQ(model->getDisplayResolutionSize().height, 640);
    EXPECT_NEAR(model->getVectorMove().x, (640.0f * 16 / 9 - 960) / 2, 1e-3);
    EXPECT_EQ(model->getVectorMove().y, 0);
    EXPECT_EQ(model->getGameState(), GAME_STATE_PLAYING);
    EXPECT_NE(model->getWorld(), nullptr);
    ASSERT_NE(app_->getGameController(), nullptr);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_EQ(director->getRunningScene(), home.get());
    // Sounds wait in the queue until the sound model updates, which soundsPlayed does. The launch
    // must have queued the home music and nothing else.
    const std::vector<std::string> sounds = soundsPlayed();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_NE(sounds[0].find("sound-2."), std::string::npos);
}

TEST_F(AppDelegateTest, LaunchWithoutAViewMakesOne) {
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    ASSERT_NE(engine::Director::getInstance()->getView(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getView()->getName(), "My Game");
}

TEST_F(AppDelegateTest, LaunchStopsWithOneMessageWhenTheDesignTablesAreMissing) {
    testenv::TempDir empty;
    engine::FileUtils::getInstance()->setResourceRoot(empty.path());
    engine::LogCapture log;
    EXPECT_FALSE(app_->applicationDidFinishLaunching());
    EXPECT_EQ(app_->getGameController(), nullptr);
    EXPECT_EQ(log.count("The design table character.dat has no character 0"), 1u);
    // Going to the background after a failed start has nothing to save.
    app_->applicationDidEnterBackground();
    EXPECT_EQ(savedText("user.dat"), "");
}

TEST_F(AppDelegateTest, DesignCheckNamesTheTableThatFallsShort) {
    const struct {
        const char* file;
        std::function<void(GameModel*)> spoil;
    } cases[] = {
        {"character.dat has no character 4",
         [](GameModel* m) { m->getEttRepository()->getCharacterList()->removeObjectForKey(4); }},
        {"character.dat has 1 upgrade steps for character 2",
         [](GameModel* m) {
             engine::Array* steps = m->getEntityCharacter(2)->getAvatars();
             while (steps->count() > 1) steps->removeLastObject();
         }},
        {"fingers.dat has 1 finger upgrades",
         [](GameModel* m) {
             engine::Array* steps = m->getFingerInformation()->getUpgradeInfo();
             while (steps->count() > 1) steps->removeLastObject();
         }},
        {"atm.dat has 0 machine bonuses",
         [](GameModel* m) { m->getAtmInformation()->getBonusInfo()->removeAllObjects(); }},
        {"achievement.dat has 0 achievements",
         [](GameModel* m) { m->getAchievements()->removeAllObjects(); }},
    };
    // The packaged tables must pass first, so that a problem reported below can come only from the
    // spoiling.
    EXPECT_EQ(findDesignTableProblem(GameModel::getInstance()), "");
    for (const auto& c : cases) {
        // Without a new model the damage of the previous case would remain and could be the one
        // reported.
        GameModel::destroyInstance();
        GameModel* model = GameModel::getInstance();
        c.spoil(model);
        EXPECT_NE(findDesignTableProblem(model).find(c.file), std::string::npos)
            << findDesignTableProblem(model);
    }
}

TEST_F(AppDelegateTest, BackgroundPausesReportsAndSavesAndForegroundResumes) {
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    EXPECT_EQ(analytics_->calls(), (std::vector<std::string>{"startSession"}));
    engine::Director::getInstance()->stepFrame(0);
    GameModel* model = GameModel::getInstance();
    model->update(0.25f);
    // The values are set after the update, so nothing it does can alter the exact texts looked for
    // in the files.
    model->setScore(num("4242"));
    model->getCounter()->setTouchNumbers(num("17"));
    model->getAchievements()->getObjectAtIndex<AbstractAchievement>(0)->setStatus(2);
    // The launch has already recorded music and a session start, which must not count towards the
    // background checks.
    audio_->clearCalls();
    analytics_->clearCalls();

    app_->applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audioCalled("pauseBackgroundMusic"));
    EXPECT_TRUE(audioCalled("pauseAllEffects"));
    EXPECT_EQ(analytics_->calls(), (std::vector<std::string>{"endSession"}));
    EXPECT_NE(savedText("user.dat").find("\"money\": \"4242\""), std::string::npos);
    EXPECT_NE(savedText("counter.dat").find("\"touchNumbers\":\"17\""), std::string::npos);
    // The first 21 characters end just after the first status and its line break, so this reads
    // achievement 0 alone.
    EXPECT_EQ(savedText("statusAchievement.dat").substr(0, 21), "{\"achievements\": [2,\n");

    audio_->clearCalls();
    analytics_->clearCalls();
    app_->applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::getInstance()->isAnimating());
    EXPECT_TRUE(audioCalled("resumeBackgroundMusic"));
    EXPECT_TRUE(audioCalled("resumeAllEffects"));
    EXPECT_EQ(analytics_->calls(), (std::vector<std::string>{"startSession"}));
}

TEST_F(AppDelegateTest, QuittingSavesWhatWasPlayedSinceTheLastAutosave) {
    ASSERT_TRUE(app_->applicationDidFinishLaunching());
    // Leaving from the home screen before any play keeps a first start a new game.
    app_->applicationWillTerminate();
    app_->applicationDidEnterBackground();
    EXPECT_EQ(savedText("user.dat"), "");
    GameModel::getInstance()->update(0.25f);
    // The score is set after the update, so a save made during the update could not contain 99.
    // Finding it in the file shows that terminating writes.
    GameModel::getInstance()->setScore(num("99"));
    app_->applicationWillTerminate();
    EXPECT_NE(savedText("user.dat").find("\"money\": \"99\""), std::string::npos);
    EXPECT_NE(savedText("counter.dat"), "");
}

}  // namespace
