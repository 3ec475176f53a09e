// The HUD and the boards over the play area. Each one is made once with the scene, added at its
// own z, and its buttons handed to onButtonClick; the scene calls its update every frame.
#include "screens/AchievementLayer.h"
#include "screens/ConversionLayer.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/KeysLayer.h"
#include "screens/MenuLayer.h"
#include "screens/OptionLayer.h"
#include "screens/RestoreLayer.h"
#include "screens/SettingsLayer.h"
#include "screens/StatisticsLayer.h"
#include "screens/UpgradeLayer.h"
#include "screens/WelcomeBackPopUp.h"

void GameScene::createBoards() {
    if ((guiLayer_ = GUILayer::create())) {
        buttons_.character = guiLayer_->getCharacterButton();
        buttons_.pause = guiLayer_->getPauseButton();
        addBoard(guiLayer_, Z_HUD);
    }

    if ((upgradeLayer_ = UpgradeLayer::create())) addBoard(upgradeLayer_, Z_UPGRADE_BOARD);

    if ((menuLayer_ = MenuLayer::create())) {
        buttons_.resume = menuLayer_->getResumeButton();
        buttons_.achievement = menuLayer_->getAchievementButton();
        buttons_.statistics = menuLayer_->getStatButton();
        buttons_.option = menuLayer_->getOptionButton();
        buttons_.conversion = menuLayer_->getConversionButton();
        addBoard(menuLayer_, Z_PAUSE_MENU);
    }

    if ((achievementLayer_ = AchievementLayer::create())) addBoard(achievementLayer_, Z_ACHIEVEMENT_BOARD);
    if ((optionLayer_ = OptionLayer::create())) addBoard(optionLayer_, Z_OPTIONS);
    if ((statisticsLayer_ = StatisticsLayer::create())) addBoard(statisticsLayer_, Z_STATISTICS_BOARD);
    if ((conversionLayer_ = ConversionLayer::create())) addBoard(conversionLayer_, Z_NUMBER_LEGEND);
    // The settings board and the welcome-back pop-up run their own frame step.
    if (SettingsLayer* settings = SettingsLayer::create()) addChild(settings, Z_OPTIONS);
    if (RestoreLayer* restore = RestoreLayer::create()) addChild(restore, Z_OPTIONS);
    if (KeysLayer* keys = KeysLayer::create()) addChild(keys, Z_OPTIONS);
    if (WelcomeBackPopUp* welcome = WelcomeBackPopUp::create()) addChild(welcome, Z_TUTORIAL + 1);

    for (engine::MenuItem* button :
         {buttons_.character, buttons_.pause, buttons_.resume, buttons_.achievement, buttons_.statistics,
          buttons_.option, buttons_.conversion})
        listenTo(button);
}
