#pragma once

#include "engine/Layer.h"
#include "engine/TouchListener.h"
#include "orbix/OXView.h"

// Base of every board and overlay: an engine layer that can post events to the shared notifier.
// Boards do not schedule their own update; the game scene calls update(dt) from its frame step.
class AbstractLayer : public engine::Layer, public orbix::OXView {
public:
    AbstractLayer();
    ~AbstractLayer() override;

protected:
    // Hands this layer the touches no menu claims. The dispatcher drops the registration when the
    // layer leaves the stage, so a board calls this from each onEnter.
    void listenForTouches(engine::TouchListener::Callback began, engine::TouchListener::Callback moved,
                          engine::TouchListener::Callback ended,
                          engine::TouchListener::Callback cancelled = nullptr);

private:
    engine::RefPtr<engine::TouchListener> touchListener_;
};
