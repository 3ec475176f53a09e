#pragma once

// The upgrade board alone in a running scene, open, as the game scene shows it.
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "model/GameConstants.h"
#include "screens/ScreenFixture.h"
#include "screens/UpgradeLayer.h"

namespace screentest {

class UpgradeBoardTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        layer_ = UpgradeLayer::create();
        ASSERT_NE(layer_, nullptr);
        scene->addChild(layer_, 7);
        show(scene);
        model_->setGameState(GAME_STATE_UPGRADE_BOARD);
    }
    void releaseApp() override {
        layer_ = nullptr;
        ScreenTest::releaseApp();
    }

    UpgradeLayer* layer_ = nullptr;
};

}  // namespace screentest
