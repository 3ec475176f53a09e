// The banner and the note the player sees about the save files, in the running game scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppDelegate.h"
#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "engine/LayerColor.h"
#include "model/GameConstants.h"
#include "screens/GameScene.h"
#include "screens/SaveNotice.h"
#include "screens/ScreenFixture.h"

namespace {

namespace fs = std::filesystem;

// Looks at the scene's direct children and gives back the first SaveNotice, or null when there is
// none, so a notice nested deeper in the scene would not be found.
SaveNotice* findNotice(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* notice = dynamic_cast<SaveNotice*>(child)) return notice;
    return nullptr;
}

// The strip's box in scene points; the label must sit inside it and the strip inside the screen.
void expectInside(engine::Node* strip, const engine::Size& visible) {
    // Stops here when the strip has no child, because front() on an empty list is undefined.
    ASSERT_FALSE(strip->getChildren().empty());
    engine::Node* label = strip->getChildren().front();
    const engine::Size box = strip->getContentSize();
    const engine::Size text = label->getContentSize();
    EXPECT_LE(text.width, box.width);
    EXPECT_LE(text.height, box.height);
    const engine::Vec2 at = strip->getPosition();
    EXPECT_GE(at.x, 0);
    // The right and top edges get half a point of tolerance for fractional sizes; the left and
    // bottom edges must not go below zero at all.
    EXPECT_LE(at.x + box.width, visible.width + 0.5f);
    EXPECT_LE(at.y + box.height, visible.height + 0.5f);
    EXPECT_GE(at.y, 0);
}

class SaveNoticeTest : public screentest::ScreenTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    engine::Size frameSize() const override { return GetParam(); }
    std::string sizeName() const {
        return std::to_string(int(GetParam().width)) + "x" + std::to_string(int(GetParam().height));
    }
    // Called by the test rather than from SetUp, so that a test can prepare the model before the
    // scene is created.
    void startGame() {
        scene_ = GameScene::create();
        show(scene_);
        notice_ = findNotice(scene_);
        ASSERT_NE(notice_, nullptr);
    }
    engine::RefPtr<GameScene> scene_;
    SaveNotice* notice_ = nullptr;
};

TEST_P(SaveNoticeTest, BannerShowsWhileSavingFailsAndGoesWithTheNextGoodSave) {
    startGame();
    step(1.0f / 60);
    EXPECT_FALSE(notice_->isProblemShown());
    EXPECT_FALSE(notice_->isRestoredShown());

    // A folder under the save file's name makes the save fail with a predictable reason, without
    // having to fill the disk or change permissions.
    fs::remove(writable_.file("user.dat"));
    fs::create_directory(writable_.file("user.dat"));
    model_->saveGame();
    step(1.0f / 60);
    ASSERT_TRUE(notice_->isProblemShown());
    EXPECT_EQ(notice_->getProblemText(), "Progress can't be saved: user.dat is not a regular file");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    expectInside(notice_->getChildren().front(), visible);
    EXPECT_TRUE(screenshot("save-banner-" + sizeName() + ".png"));
    // Over a board too, which it must not cover beyond its own strip.
    model_->setGameState(GAME_STATE_UPGRADE_BOARD);
    step(1.0f / 60, 3);
    EXPECT_TRUE(notice_->isProblemShown());
    EXPECT_TRUE(screenshot("save-banner-board-" + sizeName() + ".png"));
    model_->setGameState(GAME_STATE_PLAYING);

    // Removing the empty folder clears the way for a regular file, so the next save succeeds and
    // the following step must take the banner down.
    fs::remove(writable_.file("user.dat"));
    model_->saveGame();
    step(1.0f / 60);
    EXPECT_FALSE(notice_->isProblemShown());
}

TEST_P(SaveNoticeTest, RestoredNoteShowsForAFewSecondsBelowTheBanner) {
    // Set before startGame, since the note is expected as soon as the scene is shown, before any
    // step.
    model_->setSaveRestored(true);
    startGame();
    EXPECT_TRUE(notice_->isRestoredShown());
    // Both at once: the banner at the bottom, the note over it, neither off the screen.
    fs::remove(writable_.file("counter.dat"));
    fs::create_directory(writable_.file("counter.dat"));
    model_->saveCounter();
    step(1.0f / 60);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The notice's children are read by position: the banner is 0 and the note is 1, so adding
    // them in another order would swap the two checks.
    engine::Node* banner = notice_->getChildren().at(0);
    engine::Node* note = notice_->getChildren().at(1);
    expectInside(banner, visible);
    expectInside(note, visible);
    // Positions are lower-left corners with y growing upwards: a banner at y 0 and 40 high needs
    // the note at 39.5 or more.
    EXPECT_GE(note->getPosition().y + 0.5f, banner->getPosition().y + banner->getContentSize().height);
    EXPECT_TRUE(screenshot("save-restored-" + sizeName() + ".png"));
    // The cast drops any fraction and the extra step makes up for it: 5.5 seconds would give
    // int(5.5) + 1 = 6 steps of one second.
    step(1.0f, int(SaveNotice::RESTORED_SECONDS) + 1);
    EXPECT_FALSE(notice_->isRestoredShown());
}

// A damaged file with no good copy is said once, for longer: which, what the game starts from,
// where the bytes are kept.
TEST_P(SaveNoticeTest, ADamagedFileWithNoGoodCopyIsNamedWithWhatTheGameStartsFrom) {
    testenv::writeFile(writable_.file("user.dat"),
                       Utils::encrypt("{\"characters\": {}, \"money\": \"777000000\"}"));
    testenv::writeFile(writable_.file("counter.dat"), "garbage");
    // The model reads the folder again, as at a start.
    controller_ = nullptr;
    GameModel::destroyInstance();
    model_ = GameModel::getInstance();
    const AppDelegate::ScreenFit fit = AppDelegate::fitFrame(frameSize());
    model_->setDisplayResolutionSize(fit.visibleSize);
    model_->initialize();
    model_->setVectorMove(fit.vectorMove);
    controller_ = GameController::create();
    startGame();
    step(1.0f / 60);
    ASSERT_TRUE(notice_->isRestoredShown());
    const std::string& text = notice_->getRestoredText();
    EXPECT_NE(
        text.find("user.dat was damaged (\"characters\" is not a list), with no earlier copy; a new game "
                  "starts. The damaged file is kept as user.dat.damaged."),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("counter.dat was damaged"), std::string::npos) << text;
    expectInside(notice_->getChildren().at(1), engine::Director::getInstance()->getVisibleSize());
    EXPECT_TRUE(screenshot("save-damaged-" + sizeName() + ".png"));
    step(1.0f, int(SaveNotice::RESTORED_SECONDS) + 1);
    EXPECT_TRUE(notice_->isRestoredShown());
    step(1.0f, int(SaveNotice::DAMAGE_SECONDS - SaveNotice::RESTORED_SECONDS));
    EXPECT_FALSE(notice_->isRestoredShown());
}

TEST_P(SaveNoticeTest, AReadOnlyGameSaysSoForAsLongAsItRuns) {
    SaveCodec::setReadOnly(true);
    startGame();
    step(1.0f / 60);
    EXPECT_TRUE(notice_->isProblemShown());
    EXPECT_EQ(notice_->getProblemText(), SaveNotice::READ_ONLY_TEXT);
    EXPECT_TRUE(screenshot("save-read-only-" + sizeName() + ".png"));
    model_->saveGame();
    SaveCodec::setReadOnly(false);
    // A first start leaves an empty file for the save to come; none came.
    EXPECT_EQ(testenv::readFile(writable_.file("user.dat")), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveNoticeTest,
                         ::testing::Values(engine::Size(960, 640), engine::Size(1920, 1080),
                                           engine::Size(640, 960), engine::Size(800, 600),
                                           engine::Size(1024, 768), engine::Size(2560, 1080)));

}  // namespace
