#include "app/KeyboardControl.h"

#include "app/SpeechControl.h"
#include "data/Settings.h"
#include "engine/Director.h"
#include "engine/KeyFocus.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "screens/BuyManyChooser.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/MenuLayer.h"
#include "screens/UpgradeLayer.h"
#include "world/Face.h"

namespace {

GameScene* runningGame() {
    return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
}

int gameState() {
    return GameModel::getInstance()->getGameState();
}

// Presses a button of the game scene through the touch path, after bringing the boards up to date
// (a board a key opened or closed this frame has not been shown or hidden yet).
bool pressButton(GameScene* scene, engine::MenuItem* button) {
    if (!scene || !button) return false;
    scene->updateBoards();
    return engine::KeyFocus::press(button);
}

// A pause-menu board's button, from play as well: the pause button first, then the board's.
bool openFromPauseMenu(engine::MenuItem* (*button)(MenuLayer*)) {
    GameScene* scene = runningGame();
    if (!scene || !scene->getMenuLayer() || !scene->getGuiLayer()) return false;
    if (gameState() == GAME_STATE_PLAYING && !pressButton(scene, scene->getGuiLayer()->getPauseButton()))
        return false;
    if (gameState() != GAME_STATE_PAUSE_MENU) return false;
    return pressButton(scene, button(scene->getMenuLayer()));
}

bool togglePause() {
    GameScene* scene = runningGame();
    if (!scene || !scene->getGuiLayer() || !scene->getMenuLayer()) return false;
    if (gameState() == GAME_STATE_PLAYING) return pressButton(scene, scene->getGuiLayer()->getPauseButton());
    if (gameState() == GAME_STATE_PAUSE_MENU)
        return pressButton(scene, scene->getMenuLayer()->getResumeButton());
    return false;
}

bool openStaffBoard() {
    GameScene* scene = runningGame();
    if (!scene || !scene->getGuiLayer() || gameState() != GAME_STATE_PLAYING) return false;
    return pressButton(scene, scene->getGuiLayer()->getCharacterButton());
}

// The next buy-many choice of the upgrade board (x1, x10, x100, Max, x1...).
bool nextBuyMany() {
    GameScene* scene = runningGame();
    if (!scene || gameState() != GAME_STATE_UPGRADE_BOARD) return false;
    BuyManyChooser* chooser = BuyManyChooser::of(scene->getUpgradeLayer());
    if (!chooser) return false;
    size_t at = 0;
    for (size_t i = 0; i < BuyManyChooser::CHOICES.size(); ++i)
        if (BuyManyChooser::CHOICES[i] == chooser->getChoice()) at = i;
    return pressButton(scene, chooser->getButton((at + 1) % BuyManyChooser::CHOICES.size()));
}

}  // namespace

void KeyboardControl::install() {
    engine::KeyDispatcher::getInstance()->setHandler(&KeyboardControl::handleKey);
}

bool KeyboardControl::tapMachine() {
    GameScene* scene = runningGame();
    if (!scene || !scene->getAtmFace()) return false;
    if (gameState() != GAME_STATE_PLAYING) return false;
    // The board just closed by a key in this frame still shows, and would take the tap.
    scene->updateBoards();
    const engine::Rect box = engine::KeyFocus::worldBox(scene->getAtmFace());
    engine::KeyFocus::tapAt(engine::Vec2(box.getMidX(), box.getMidY()));
    return true;
}

bool KeyboardControl::handleKey(const engine::KeyEvent& event) {
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();
    focus->setThickFrame(SettingsStore::current().thickFocusFrame);
    KeyAction action;
    if (!SettingsStore::current().keys.actionFor(event, action)) return false;
    // Held keys repeat only the focus moves and the page turns: a held tap key is one tap, not an
    // auto-clicker.
    switch (action) {
        case KeyAction::NEXT:
            return focus->focusNext();
        case KeyAction::PREVIOUS:
            return focus->focusPrevious();
        case KeyAction::LEFT:
            return focus->nudgeFocused(-1) || focus->focusToward(-1, 0);
        case KeyAction::RIGHT:
            return focus->nudgeFocused(1) || focus->focusToward(1, 0);
        case KeyAction::UP:
            return focus->scrollFocused(1) || focus->focusToward(0, 1);
        case KeyAction::DOWN:
            return focus->scrollFocused(-1) || focus->focusToward(0, -1);
        case KeyAction::PAGE_PREVIOUS:
            return focus->swipePage(-1);
        case KeyAction::PAGE_NEXT:
            return focus->swipePage(1);
        default:
            break;
    }
    if (event.repeat) return false;
    switch (action) {
        case KeyAction::BACK:
            return focus->pressBack();
        case KeyAction::TAP:
            // The tapping key, and only that: on a board it would press a button unasked.
            return tapMachine();
        case KeyAction::PRESS:
            if (focus->getFocused()) return focus->pressFocused();
            // Nothing focused: tap the machine while playing, else show where the focus starts.
            return tapMachine() || focus->focusNext();
        case KeyAction::STAFF_BOARD:
            return openStaffBoard();
        case KeyAction::PAUSE:
            return togglePause();
        case KeyAction::BUY_MANY:
            return nextBuyMany();
        case KeyAction::ACHIEVEMENTS:
            return openFromPauseMenu(
                [](MenuLayer* menu) -> engine::MenuItem* { return menu->getAchievementButton(); });
        case KeyAction::STATISTICS:
            return openFromPauseMenu(
                [](MenuLayer* menu) -> engine::MenuItem* { return menu->getStatButton(); });
        case KeyAction::LEGEND:
            return openFromPauseMenu(
                [](MenuLayer* menu) -> engine::MenuItem* { return menu->getConversionButton(); });
        case KeyAction::OPTIONS:
            return openFromPauseMenu(
                [](MenuLayer* menu) -> engine::MenuItem* { return menu->getOptionButton(); });
        case KeyAction::SAY_MONEY:
            return SpeechControl::sayMoney();
        default:
            return false;
    }
}
