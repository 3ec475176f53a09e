#include <cmath>
#include <string>

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "data/Settings.h"
#include "engine/Label.h"
#include "model/Coin.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "screens/GameScene.h"
#include "screens/ScreenFixture.h"
#include "world/Face.h"
#include "world/RectBody.h"

namespace {

// What moves on the play screen after one paid hit, with reduced motion off and on.
class ReducedMotionTest : public screentest::ScreenTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SettingsStore::forget();
        SettingsStore::current().reducedMotion = reduced();
        model_->setSavedGame(true);
        scene_ = GameScene::create();
        show(scene_);
        model_->setGameState(GAME_STATE_PLAYING);
    }
    void TearDown() override {
        SettingsStore::forget();
        ScreenTest::TearDown();
    }
    bool reduced() const { return GetParam(); }
    engine::Label* amountLabel() {
        for (engine::Node* child : scene_->getMachineLayer()->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child);
                label && label->getString().rfind("+", 0) == 0)
                return label;
        return nullptr;
    }

    GameScene* scene_ = nullptr;
};

TEST_P(ReducedMotionTest, CoinsLandWithoutBouncingAndHoldStillToTheEnd) {
    BigNumber* paid = BigNumber::create();
    paid->initialize("5");
    model_->createCoins(paid, 0);
    ASSERT_EQ(model_->getCoins()->count(), 1u);
    engine::RefPtr<Coin> coin = model_->getCoins()->getObjectAtIndex<Coin>(0);
    Face* main = coin->getFace("main");
    ASSERT_NE(main, nullptr);
    // Thrown straight up, so that it stays on the screen to the end rather than flying out sideways.
    b2Body* physics = coin->getB2Body();
    ASSERT_NE(physics, nullptr);
    physics->SetLinearVelocity(b2Vec2(0, std::abs(physics->GetLinearVelocity().y)));
    // Times the coin turned from falling to rising: a bounce.
    int bounces = 0;
    float last = coin->getBody()->getPosition().y;
    bool falling = false;
    bool dimmed = false, blinkTime = false;
    for (int f = 0; f < 60 * 5; ++f) {
        step(1.0f / 60);
        if (model_->getCoins()->count() == 0) break;
        const float y = coin->getBody()->getPosition().y;
        if (y < last - 0.01f) falling = true;
        if (falling && y > last + 0.5f) {
            ++bounces;
            falling = false;
        }
        last = y;
        dimmed = dimmed || main->getOpacity() < 255;
        blinkTime = blinkTime || coin->getExistingTime() < Coin::COIN_BLINK_TIME - 0.5f;
    }
    ASSERT_TRUE(blinkTime) << "the coin left before its blink";
    EXPECT_EQ(bounces > 0, !reduced()) << bounces << " bounces";
    EXPECT_EQ(dimmed, !reduced()) << "the blink before a coin goes";
}

TEST_P(ReducedMotionTest, ThePaidAmountHoldsStillInsteadOfDriftingAndFading) {
    BigNumber* paid = BigNumber::create();
    paid->initialize("5");
    model_->createCoins(paid, 0);
    engine::Label* label = amountLabel();
    ASSERT_NE(label, nullptr);
    const engine::Vec2 start = label->getPosition();
    step(1.0f / 60, 60);
    ASSERT_EQ(amountLabel(), label);
    EXPECT_EQ(label->getPosition() == start, reduced());
    EXPECT_EQ(label->getOpacity() == 255, reduced());
    // Gone as before, once its time is up.
    step(1.0f / 60, 100);
    EXPECT_EQ(amountLabel(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothMotionSettings, ReducedMotionTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "ReducedMotion" : "FullMotion"; });

}  // namespace

namespace {

TEST(ReducedMotionSettingTest, FollowsTheSystemUntilThePlayerChooses) {
    for (bool system : {false, true}) {
        SettingsStore::setSystemReducedMotion(system);
        Settings read;
        ASSERT_TRUE(SettingsStore::parseText(R"({"bestBuyHint":true})", read));
        EXPECT_EQ(read.reducedMotion, system);
        EXPECT_FALSE(read.reducedMotionChosen);
        EXPECT_EQ(SettingsStore::buildText(read).find("reducedMotion"), std::string::npos);
        // A choice wins over the system, either way, and is kept.
        ASSERT_TRUE(SettingsStore::parseText(
            system ? R"({"reducedMotion":false})" : R"({"reducedMotion":true})", read));
        EXPECT_EQ(read.reducedMotion, !system);
        EXPECT_TRUE(read.reducedMotionChosen);
        Settings again;
        ASSERT_TRUE(SettingsStore::parseText(SettingsStore::buildText(read), again));
        EXPECT_EQ(again.reducedMotion, !system);
    }
    SettingsStore::setSystemReducedMotion(false);
}

}  // namespace
