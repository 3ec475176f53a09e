// The HUD and the boards over the play area. Each one is made once with the scene, added at its
// own z, and its buttons handed to onButtonClick; the scene calls its update every frame.
#include "screens/GameScene.h"

void GameScene::createBoards() {}
