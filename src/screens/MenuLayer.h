/*
 * Declares a layer that owns the pause board and hands out its buttons, so that the game scene can
 * attach its own handling. The order of use is create, which runs init and builds everything, then
 * the getters, then update on every frame. The children stay referenced by the RefPtr members even
 * after onExit has removed them from the layer.
 */
#pragma once

#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "screens/AbstractLayer.h"
#include "world/Face.h"

// The pause menu: a dimmed play area under a column of large buttons. It shows itself only in
// the pause state; the game scene turns the buttons' presses into events.
class MenuLayer : public AbstractLayer {
public:
    static MenuLayer* create();
    bool init() override;

    void onExit() override;
    void update(float dt) override;

    virtual engine::Layer* getMainLayer() const { return mainLayer_; }
    // Replaces only the stored reference: the old layer stays a child, while update shows and
    // hides the new one. The button setters below work the same way and do not touch the menu.
    virtual void setMainLayer(engine::Layer* layer) { mainLayer_ = layer; }
    virtual engine::MenuItemSprite* getResumeButton() const { return resumeButton_; }
    virtual void setResumeButton(engine::MenuItemSprite* button) { resumeButton_ = button; }
    virtual engine::MenuItemSprite* getAchievementButton() const { return achievementButton_; }
    virtual void setAchievementButton(engine::MenuItemSprite* button) { achievementButton_ = button; }
    virtual engine::MenuItemSprite* getStatButton() const { return statButton_; }
    virtual void setStatButton(engine::MenuItemSprite* button) { statButton_ = button; }
    virtual engine::MenuItemSprite* getOptionButton() const { return optionButton_; }
    virtual void setOptionButton(engine::MenuItemSprite* button) { optionButton_ = button; }
    virtual engine::MenuItemSprite* getConversionButton() const { return conversionButton_; }
    virtual void setConversionButton(engine::MenuItemSprite* button) { conversionButton_ = button; }
    // Despite its name, this is the button captioned "Auto Click" that carries the lock picture.
    virtual engine::MenuItemSprite* getResetButton() const { return resetButton_; }
    virtual void setResetButton(engine::MenuItemSprite* button) { resetButton_ = button; }

    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    Face* getPauseBoard() const { return pauseBoard_; }

    // The board's menu is its child with this tag.
    static constexpr int MENU_TAG = 0;

private:
    // Called from init after the base class has succeeded; it runs the two steps below in that
    // order, as the content needs mainLayer_.
    void initialize();
    void createLayers();
    void createLayersContent();

    engine::RefPtr<engine::Layer> mainLayer_;
    engine::RefPtr<engine::MenuItemSprite> resumeButton_;
    engine::RefPtr<engine::MenuItemSprite> achievementButton_;
    engine::RefPtr<engine::MenuItemSprite> statButton_;
    engine::RefPtr<engine::MenuItemSprite> optionButton_;
    engine::RefPtr<engine::MenuItemSprite> conversionButton_;
    engine::RefPtr<engine::MenuItemSprite> resetButton_;
    engine::RefPtr<Face> pauseBoard_;
    // Kept apart from mainLayer_, so update has to switch the visibility of both.
    engine::RefPtr<engine::LayerColor> dimLayer_;
};
