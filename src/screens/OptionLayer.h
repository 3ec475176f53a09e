#pragma once

#include <vector>

#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"
#include "screens/AbstractLayer.h"
#include "world/Face.h"

class GameModel;
class SoundModel;

// The options board: two volume sliders (effects and music) whose knobs the player drags along
// their bars, and two locked items. The knobs drive the sound model's volumes every frame; they
// are not saved, so each run starts with both knobs in the middle.
class OptionLayer : public AbstractLayer {
public:
    static OptionLayer* create();

    OptionLayer();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    virtual engine::Layer* getMainLayer() const { return mainLayer_; }
    virtual void setMainLayer(engine::Layer* layer) { mainLayer_ = layer; }
    virtual engine::ProgressTimer* getSfxBar() const { return sfxBar_; }
    virtual void setSfxBar(engine::ProgressTimer* bar) { sfxBar_ = bar; }
    virtual engine::ProgressTimer* getBgmBar() const { return bgmBar_; }
    virtual void setBgmBar(engine::ProgressTimer* bar) { bgmBar_ = bar; }
    virtual engine::MenuItemSprite* getResetButton() const { return resetButton_; }
    virtual void setResetButton(engine::MenuItemSprite* button) { resetButton_ = button; }

    // Close button: back to the pause menu.
    void onCloseOptionBoard(engine::Ref* sender);

    Face* getBoard() const { return board_; }
    Face* getSfxBarBackground() const { return sfxBarBackground_; }
    Face* getBgmBarBackground() const { return bgmBarBackground_; }
    Face* getSfxKnob() const { return sfxKnob_; }
    Face* getBgmKnob() const { return bgmKnob_; }
    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    bool isDraggingSfx() const { return draggingSfx_; }
    bool isDraggingBgm() const { return draggingBgm_; }

private:
    void initialize();
    void createLayers();
    void createLayersContent();
    // Builds one slider on the board; returns its fill.
    engine::ProgressTimer* createSlider(float y, float percentage, engine::RefPtr<Face>& background,
                                        engine::RefPtr<Face>& knob);
    // A touch's location in the space of a bar background (origin at its lower-left corner).
    engine::Vec2 toBarSpace(const engine::Touch* touch, const Face* background) const;
    bool touchesKnob(const engine::Touch* touch, const Face* background, const Face* knob) const;
    void dragKnob(const engine::Touch* touch, const Face* background, Face* knob) const;
    static float fillPercentage(const Face* background, const Face* knob);

    engine::RefPtr<engine::Layer> mainLayer_;
    engine::RefPtr<engine::ProgressTimer> sfxBar_;
    engine::RefPtr<engine::ProgressTimer> bgmBar_;
    engine::RefPtr<engine::MenuItemSprite> resetButton_;
    bool draggingSfx_ = false;
    bool draggingBgm_ = false;
    engine::RefPtr<Face> sfxBarBackground_;
    engine::RefPtr<Face> bgmBarBackground_;
    engine::RefPtr<Face> sfxKnob_;
    engine::RefPtr<Face> bgmKnob_;
    GameModel* gameModel_ = nullptr;
    SoundModel* soundModel_ = nullptr;
    engine::RefPtr<Face> board_;
    engine::RefPtr<engine::LayerColor> dimLayer_;
};
