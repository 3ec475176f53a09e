#pragma once

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "model/ListenerSubscription.h"
#include "screens/AbstractScene.h"

class Face;
class GameModel;
class Obj;
class BigNumber;
class GUILayer;
class MenuLayer;
class AchievementLayer;
class UpgradeLayer;
class OptionLayer;
class StatisticsLayer;
class ConversionLayer;
namespace orbix {
class OXLayer;
class OXLayerColor;
}  // namespace orbix

// The play screen. It owns the frame of the whole game: the model's step, then every board's.
// Taps on the machine and presses of the HUD and pause-menu buttons become events for the
// controller; coins, amounts, hit effects and the machine's new face come back from the model.
class GameScene : public AbstractScene {
public:
    // Z orders of the scene's children, back to front.
    enum Z {
        Z_BACKGROUND = 1,
        Z_BACK_OBJECTS,
        Z_FOREGROUND,
        Z_MACHINE,
        Z_FRONT_OBJECTS,
        Z_HUD,
        Z_UPGRADE_BOARD,
        Z_PAUSE_MENU,
        Z_ACHIEVEMENT_BOARD,
        Z_OPTIONS,
        Z_STATISTICS_BOARD,
        Z_NUMBER_LEGEND,
        Z_DIM,
        Z_TUTORIAL,
    };
    // Every fourth counted press of the character or pause button shows a full-screen ad.
    static constexpr int AD_EVERY = 4;

    static GameScene* create();
    GameScene();
    ~GameScene() override;
    bool init() override;

    virtual Face* getAtmFace() const { return atmFace_; }
    virtual void setAtmFace(Face* face);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Every board shows or hides itself by the game state now, not at the next frame: a key
    // pressed in the same frame as the one that closed a board must not land on it.
    void updateBoards(float dt = 0);

    void onButtonClick(engine::Ref* sender);
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    // The model's news (dictionaries as the model sends them).
    void onCoinAppear(engine::Ref* news);
    void onCoinOut(engine::Ref* news);
    void onUpgradeAtmFace(engine::Ref* news);
    void onEffectAppear(engine::Ref* news);

    void addObject(Obj* obj, int z, engine::Node* layer);
    void removeObject(Obj* obj);
    void fadeObject(int opacity, Obj* obj);
    void addCharacter();
    void processPointFly(BigNumber* amount, int id);
    void callbackDelEffect(engine::Node* node);
    void delFuncCallback(engine::Node* node);

    // What a player sees, for the tests and the boards.
    engine::Node* getBackgroundLayer() const;
    engine::Node* getMachineLayer() const;
    engine::Node* getBackObjectLayer() const;
    engine::Node* getFrontObjectLayer() const;
    engine::Node* getDimLayer() const;
    engine::Node* getTutorialLayer() const;
    bool isTouched() const { return touched_; }
    int getAdCounter() const { return adCounter_; }
    GUILayer* getGuiLayer() const { return guiLayer_; }
    MenuLayer* getMenuLayer() const { return menuLayer_; }
    AchievementLayer* getAchievementLayer() const { return achievementLayer_; }
    UpgradeLayer* getUpgradeLayer() const { return upgradeLayer_; }
    OptionLayer* getOptionLayer() const { return optionLayer_; }
    StatisticsLayer* getStatisticsLayer() const { return statisticsLayer_; }
    ConversionLayer* getConversionLayer() const { return conversionLayer_; }

private:
    // The buttons of the HUD and the pause menu that the scene answers.
    struct Buttons {
        engine::MenuItem* character = nullptr;
        engine::MenuItem* pause = nullptr;
        engine::MenuItem* resume = nullptr;
        engine::MenuItem* achievement = nullptr;
        engine::MenuItem* statistics = nullptr;
        engine::MenuItem* option = nullptr;
        engine::MenuItem* conversion = nullptr;
    };

    void createLayers();
    // The HUD and every board, each added at its own z and hooked to onButtonClick
    // (GameSceneBoards.cpp).
    void createBoards();
    void addBoard(engine::Node* board, int z);
    void listenTo(engine::MenuItem* button);
    void createLayersContent();
    void initGame();
    std::string atmFaceFrameName() const;
    // A floating amount label showing text: a pooled one when there is, else a new one.
    engine::Label* amountLabel(const std::string& text);
    engine::Label* takeFromPool(size_t index);

    GameModel* gameModel_ = nullptr;
    engine::RefPtr<Face> atmFace_;
    engine::RefPtr<orbix::OXLayer> backgroundLayer_;
    engine::RefPtr<orbix::OXLayer> backObjectLayer_;
    engine::RefPtr<orbix::OXLayer> foregroundLayer_;
    engine::RefPtr<orbix::OXLayer> machineLayer_;
    engine::RefPtr<orbix::OXLayer> frontObjectLayer_;
    engine::RefPtr<orbix::OXLayerColor> dimLayer_;
    engine::RefPtr<orbix::OXLayer> tutorialLayer_;
    // The boards by z, updated in the order the HUD, pause menu, achievement board, upgrade
    // board, options, statistics board and number legend.
    std::vector<engine::RefPtr<engine::Node>> boards_;
    GUILayer* guiLayer_ = nullptr;
    MenuLayer* menuLayer_ = nullptr;
    AchievementLayer* achievementLayer_ = nullptr;
    UpgradeLayer* upgradeLayer_ = nullptr;
    OptionLayer* optionLayer_ = nullptr;
    StatisticsLayer* statisticsLayer_ = nullptr;
    ConversionLayer* conversionLayer_ = nullptr;
    Buttons buttons_;
    ListenerSubscription gameSubscription_;
    engine::RefPtr<engine::TouchListener> touchListener_;
    int adCounter_ = 0;
    bool touched_ = false;
    // Floating amounts that have finished, kept for reuse: making and laying out a new label
    // for every coin was most of a tap's cost.
    std::vector<engine::RefPtr<engine::Label>> amountPool_;
};
