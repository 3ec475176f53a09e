#pragma once

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "screens/AbstractLayer.h"
#include "world/Face.h"

// The number legend: a board with the short names of large numbers, from thousand up to
// duodecillion, and a close button back to the pause menu.
class ConversionLayer : public AbstractLayer {
public:
    static ConversionLayer* create();
    bool init() override;

    void onExit() override;
    void update(float dt) override;

    virtual engine::Layer* getMainLayer() const { return mainLayer_; }
    virtual void setMainLayer(engine::Layer* layer) { mainLayer_ = layer; }

    // Close button: back to the pause menu. The achievement board's close button has the same name.
    void onCloseAchievementBoard(engine::Ref* sender);

    Face* getBoard() const { return board_; }
    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    engine::Label* getLegendLabel() const { return legendLabel_; }

    static const char* const LEGEND_TEXT;

private:
    void createLayers();
    void createLayersContent();

    engine::RefPtr<engine::Layer> mainLayer_;
    engine::RefPtr<Face> board_;
    engine::RefPtr<engine::LayerColor> dimLayer_;
    engine::RefPtr<engine::Label> legendLabel_;
};
