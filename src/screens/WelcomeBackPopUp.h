#pragma once

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "world/Face.h"

class GameModel;

// "Welcome back": when offline earnings are on, the game scene's first frame and the first frame
// after coming back from the background pay the time away (OfflineEarnings) and this pop-up says
// how long the player was gone and what the staff earned. The money is already paid when it
// shows; OK only closes it.
class WelcomeBackPopUp : public engine::Layer {
public:
    static WelcomeBackPopUp* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onOk(engine::Ref* sender);

    // "2 h 05 min", "12 min 30 s", "45 s".
    static std::string awayText(long long seconds);

    Face* getPopUp() const { return popUp_; }
    engine::Label* getAwayLabel() const { return away_; }
    engine::Label* getAmountLabel() const { return amount_; }
    engine::MenuItemSprite* getOkButton() const { return ok_; }

protected:
    WelcomeBackPopUp() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    GameModel* gameModel_ = nullptr;
    Face* popUp_ = nullptr;
    engine::Label* away_ = nullptr;
    engine::Label* amount_ = nullptr;
    engine::MenuItemSprite* ok_ = nullptr;
};
