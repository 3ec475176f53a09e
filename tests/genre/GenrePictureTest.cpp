#include <string>

#include "model/GameConstants.h"
#include "screens/GameScene.h"
#include "screens/ScreenFixture.h"

namespace {

class GenrePictureTest : public screentest::ScreenTest {};

TEST_F(GenrePictureTest, UpgradeBoard) {
    show(GameScene::create());
    model_->setGameState(GAME_STATE_UPGRADE_BOARD);
    step(0.016f, 2);
    EXPECT_TRUE(screenshot("genre-upgrade.png"));
}

}  // namespace
