#pragma once

#include "engine/Array.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MenuItem.h"
#include "model/ListenerSubscription.h"
#include "numeric/BigNumber.h"
#include "screens/AbstractLayer.h"
#include "screens/StatusBar.h"
#include "world/Face.h"

class GameModel;

// The heads-up display over the play area: the score board with the money, the money per second
// and the combo, the pause and staff buttons beside it, the badge with the pending upgrade
// notifications, and the "Achievement Unlocked" notices that drop in below the board.
// It only reads the model; the game scene attaches the two buttons' handlers.
class GUILayer : public AbstractLayer {
public:
    static GUILayer* create();

    GUILayer();
    ~GUILayer() override;
    bool init() override;

    void onExit() override;
    void update(float dt) override;

    virtual engine::Layer* getHeaderLayer() const { return headerLayer_; }
    virtual void setHeaderLayer(engine::Layer* layer) { headerLayer_ = layer; }
    virtual engine::Layer* getNotiLayer() const { return notiLayer_; }
    virtual void setNotiLayer(engine::Layer* layer) { notiLayer_ = layer; }
    virtual engine::Label* getCurrentScoreLabel() const { return currentScoreLabel_; }
    virtual void setCurrentScoreLabel(engine::Label* label) { currentScoreLabel_ = label; }
    virtual engine::Label* getCurrentComboLabel() const { return currentComboLabel_; }
    virtual engine::MenuItemSprite* getCharacterButton() const { return characterButton_; }
    virtual engine::MenuItemSprite* getPauseButton() const { return pauseButton_; }
    // The notices on screen, oldest first.
    virtual engine::Array* getNotiBoards() const { return notiBoards_; }

    engine::Label* getMoneyPerSecondLabel() const { return moneyPerSecondLabel_; }
    StatusBar* getComboBar() const { return comboBar_; }
    Face* getScoreBoard() const { return scoreBoard_; }

    void updateCurrentScore(BigNumber* score);
    // Model news: the argument is an engine::Integer with the unlocked achievement's index.
    void onShowAchievementNoti(engine::Ref* index);
    void createAchievementNoti(int index);
    // Closes the newest notice, whichever notice's button was pressed.
    void onCloseNotification(engine::Ref* sender);

    static constexpr int BADGE_TAG = 0;
    static constexpr int BADGE_LABEL_TAG = 0;

private:
    void initialize();
    void createLayers();
    void createLayersContent();
    void createButtons();

    engine::RefPtr<engine::Layer> headerLayer_;
    engine::RefPtr<engine::Layer> notiLayer_;
    engine::RefPtr<engine::Label> currentScoreLabel_;
    engine::RefPtr<engine::Label> currentComboLabel_;
    engine::RefPtr<engine::MenuItemSprite> characterButton_;
    engine::RefPtr<engine::MenuItemSprite> pauseButton_;
    engine::RefPtr<engine::Array> notiBoards_;
    GameModel* gameModel_ = nullptr;
    ListenerSubscription guiSubscription_;
    engine::RefPtr<StatusBar> comboBar_;
    engine::RefPtr<Face> scoreBoard_;
    engine::RefPtr<engine::Label> moneyPerSecondLabel_;
    engine::RefPtr<BigNumber> lastShownScore_;
    // The settings' change count the shown score was written under: a new notation rewrites it.
    int lastShownSettings_ = -1;
};
