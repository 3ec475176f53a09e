// The pop-up drawn on top is the one that takes the touches, whatever opened after it.
#include "engine/KeyFocus.h"
#include "engine/TouchDispatcher.h"
#include "model/GameConstants.h"
#include "screens/GameScene.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingsLayer.h"
#include "screens/WelcomeBackPopUp.h"

namespace {

template <class T>
T* childOf(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

class PopUpOrderTest : public screentest::ScreenTest {};

TEST_F(PopUpOrderTest, TheWelcomeBackPopUpTakesTheTouchesOfABoardOpenedAfterIt) {
    model_->setSavedGame(true);
    GameScene* scene = GameScene::create();
    show(scene);
    auto* welcome = childOf<WelcomeBackPopUp>(scene);
    auto* settings = childOf<SettingsLayer>(scene);
    ASSERT_TRUE(welcome && settings);
    welcome->setVisible(true);
    model_->setGameState(GAME_STATE_SETTINGS);
    step(1.0f / 60);
    ASSERT_TRUE(settings->getBoard()->getParent()->isVisible());

    engine::MenuItem* import = settings->getImportButton();
    const engine::Rect box = engine::KeyFocus::worldBox(import);
    EXPECT_NE(engine::TouchDispatcher::getInstance()->itemAt(engine::Vec2(box.getMidX(), box.getMidY())),
              import);
    const std::string before = screentest::textOf(settings->getMessageLabel());
    tapNode(import);
    EXPECT_EQ(screentest::textOf(settings->getMessageLabel()), before) << "no import was started";
    EXPECT_FALSE(settings->getConfirmPopUp()->isVisible());

    tapNode(welcome->getOkButton());
    EXPECT_FALSE(welcome->isVisible());
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->itemAt(engine::Vec2(box.getMidX(), box.getMidY())),
              import)
        << "closed, it lets the board beneath have them again";
}

}  // namespace
