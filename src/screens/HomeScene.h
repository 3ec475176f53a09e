#pragma once

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "screens/AbstractScene.h"

class GameModel;
namespace orbix {
class OXLayer;
}

// The title screen: pictures, the logo, one big button that starts (or, with a save, continues)
// the game, and two small ones to share the player's total and to rate the app. The game model's
// frame step does not run here, so this scene keeps the sound queue going itself.
class HomeScene : public AbstractScene {
public:
    static HomeScene* create();
    HomeScene();
    ~HomeScene() override;
    bool init() override;

    virtual engine::MenuItemSprite* getPlayButton() const { return playButton_; }
    virtual void setPlayButton(engine::MenuItemSprite* button) { playButton_ = button; }
    virtual engine::MenuItemSprite* getContinueButton() const { return continueButton_; }
    virtual void setContinueButton(engine::MenuItemSprite* button) { continueButton_ = button; }
    virtual engine::MenuItemSprite* getRateButton() const { return rateButton_; }
    virtual void setRateButton(engine::MenuItemSprite* button) { rateButton_ = button; }
    virtual engine::MenuItemSprite* getFacebookButton() const { return facebookButton_; }
    virtual void setFacebookButton(engine::MenuItemSprite* button) { facebookButton_ = button; }

    bool isStarted() const { return started_; }
    // What the host said about the last share, shown for a few seconds above the buttons.
    static constexpr float NOTICE_SECONDS = 4;
    engine::Label* getNoticeLabel() const { return noticeLabel_; }
    bool isNoticeShown() const { return notice_ && notice_->isVisible(); }

    void onButtonClick(engine::Ref* sender);
    void update(float dt) override;
    void onExit() override;

private:
    void createLayers();
    void createLayersContent();
    // "Continue game" with a saved game, "Start game" without.
    void showStartOrContinue();

    GameModel* gameModel_ = nullptr;
    bool started_ = false;
    engine::RefPtr<orbix::OXLayer> pictureLayer_;
    engine::RefPtr<orbix::OXLayer> menuLayer_;
    engine::RefPtr<engine::MenuItemSprite> playButton_;
    engine::RefPtr<engine::MenuItemSprite> continueButton_;
    engine::RefPtr<engine::MenuItemSprite> rateButton_;
    engine::RefPtr<engine::MenuItemSprite> facebookButton_;
    engine::RefPtr<engine::LayerColor> notice_;
    engine::RefPtr<engine::Label> noticeLabel_;
    float noticeLeft_ = 0;
    void showNotice(const std::string& text);
};
