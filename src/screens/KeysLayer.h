#pragma once

#include <array>
#include <string>

#include "data/KeyMap.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "screens/AbstractLayer.h"
#include "world/Face.h"

class GameModel;

namespace orbix {
class OXView;
}

// Opened by the settings board's "Accessibility" button; closing it goes back to the settings board.
constexpr int EVT_OPEN_KEYS = 27;
// The keys page is open (10 is the settings board, 11 the restore board).
constexpr int GAME_STATE_KEYS = 12;

// The accessibility page: each action's key, chosen by pressing its button and then the new key, the
// switches of the thick focus frame and of reduced motion, and a reset to the default keys. A key another
// action has is refused with a message naming that action. Every change is saved to the settings file at
// once.
class KeysLayer : public AbstractLayer {
public:
    static KeysLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Puts the "Accessibility" button on the settings board.
    static engine::MenuItemSprite* addOpenButton(Face* settingsBoard, orbix::OXView* poster);
    // The action's name as the page shows it.
    static std::string actionLabel(KeyAction action);
    // "Shift+Space" in the player's language ("Umschalt+Leertaste").
    static std::string keyLabel(const KeyBinding& binding);

    void onClose(engine::Ref* sender);
    // Waits for the key of the action (the next key pressed); again on the same button cancels.
    void onChoose(KeyAction action);
    void onThickFrame(engine::Ref* sender);
    void onReducedMotion(engine::Ref* sender);
    void onReset(engine::Ref* sender);
    // The key pressed while waiting; true when it was taken (or refused with a message).
    bool onKey(const engine::KeyEvent& event);

    Face* getBoard() const { return board_; }
    engine::Label* getMessageLabel() const { return message_; }
    engine::MenuItemSprite* getKeyButton(KeyAction action) const { return keyButtons_[size_t(action)]; }
    engine::MenuItemSprite* getThickFrameButton() const { return thickButton_; }
    engine::MenuItemSprite* getReducedMotionButton() const { return motionButton_; }
    engine::MenuItemSprite* getResetButton() const { return resetButton_; }
    bool isWaiting() const { return waiting_; }

protected:
    KeysLayer() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    void createContent();
    void showKeys();
    void stopWaiting();
    void say(const std::string& text);

    GameModel* gameModel_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Layer* mainLayer_ = nullptr;
    Face* board_ = nullptr;
    engine::Label* message_ = nullptr;
    std::array<engine::MenuItemSprite*, KEY_ACTION_COUNT> keyButtons_{};
    engine::MenuItemSprite* thickButton_ = nullptr;
    engine::MenuItemSprite* motionButton_ = nullptr;
    engine::MenuItemSprite* resetButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    bool waiting_ = false;
    KeyAction waitingFor_ = KeyAction::TAP;
};
