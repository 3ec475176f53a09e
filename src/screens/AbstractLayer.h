#pragma once

#include "engine/Layer.h"
#include "orbix/OXView.h"

// Base of every board and overlay: an engine layer that can post events to the shared notifier.
// Boards do not schedule their own update; the game scene calls update(dt) from its frame step.
class AbstractLayer : public engine::Layer, public orbix::OXView {
public:
    AbstractLayer();
    ~AbstractLayer() override;
};
