#pragma once

#include "engine/Scene.h"
#include "orbix/OXView.h"

// Base of the game's scenes: an engine scene that can post events to the shared notifier.
class AbstractScene : public engine::Scene, public orbix::OXView {
public:
    AbstractScene();
    ~AbstractScene() override;
};
