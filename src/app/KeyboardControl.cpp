#include "app/KeyboardControl.h"

#include "engine/Director.h"
#include "engine/KeyFocus.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "screens/GameScene.h"
#include "world/Face.h"

void KeyboardControl::install() {
    engine::KeyDispatcher::getInstance()->setHandler(&KeyboardControl::handleKey);
}

bool KeyboardControl::tapMachine() {
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (!scene || !scene->getAtmFace()) return false;
    if (GameModel::getInstance()->getGameState() != GAME_STATE_PLAYING) return false;
    // The board just closed by a key in this frame still shows, and would take the tap.
    scene->updateBoards();
    const engine::Rect box = engine::KeyFocus::worldBox(scene->getAtmFace());
    engine::KeyFocus::tapAt(engine::Vec2(box.getMidX(), box.getMidY()));
    return true;
}

bool KeyboardControl::handleKey(const engine::KeyEvent& event) {
    engine::KeyFocus* focus = engine::KeyFocus::getInstance();
    switch (event.key) {
        case engine::Key::TAB:
            return event.shift ? focus->focusPrevious() : focus->focusNext();
        case engine::Key::LEFT:
            return focus->nudgeFocused(-1) || focus->focusToward(-1, 0);
        case engine::Key::RIGHT:
            return focus->nudgeFocused(1) || focus->focusToward(1, 0);
        case engine::Key::UP:
            return focus->focusToward(0, 1);
        case engine::Key::DOWN:
            return focus->focusToward(0, -1);
        case engine::Key::PAGE_UP:
            return focus->swipePage(-1);
        case engine::Key::PAGE_DOWN:
            return focus->swipePage(1);
        case engine::Key::ESCAPE:
            return !event.repeat && focus->pressBack();
        case engine::Key::SPACE:
            // The tapping key, and only that: on a board it would press a button unasked.
            return !event.repeat && tapMachine();
        case engine::Key::ENTER:
            if (event.repeat) return false;
            if (focus->getFocused()) return focus->pressFocused();
            // Nothing focused: tap the machine while playing, else show where the focus starts.
            return tapMachine() || focus->focusNext();
        default:
            return false;
    }
}
