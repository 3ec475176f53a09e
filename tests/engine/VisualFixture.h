#pragma once

#include <cstdlib>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "support/TestEnv.h"

// Resources come from tests/data, and the texture and frame caches start empty in every test.
class VisualTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        // The test runner is meant to set these; without them SDL would look for real devices.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setResourceRoot(testenv::testDataDir());
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        EngineTest::TearDown();
    }
};
