/*
 * Registers two makers that call the scene's create() when run, so no scene is built here.
 */
#include "app/SceneMakers.h"

#include "app/GameController.h"
#include "screens/GameScene.h"
#include "screens/HomeScene.h"

void installSceneMakers() {
    GameController::setHomeSceneMaker([] { return static_cast<engine::Scene*>(HomeScene::create()); });
    GameController::setGameSceneMaker([] { return static_cast<engine::Scene*>(GameScene::create()); });
}
