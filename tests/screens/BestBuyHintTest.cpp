// The best-buy hint on the upgrade board: off by default, and when on, the badge on the target
// whose purchase pays for itself soonest and the payback line in that purchase's pop-up.

#include <gtest/gtest.h>

#include "UpgradeBoardFixture.h"
#include "data/Settings.h"
#include "engine/Dictionary.h"
#include "model/Character.h"
#include "model/Payback.h"
#include "screens/BestBuyHint.h"

namespace {

using apptest::num;
using screentest::textOf;

class BestBuyHintTest : public screentest::UpgradeBoardTest {
protected:
    void SetUp() override {
        UpgradeBoardTest::SetUp();
        model_->setScore(num("1000000"));
        for (int id : {0, 2}) {
            Character* c = model_->getCharacter(id);
            c->upLevel(model_->getEntityCharacter(id), 5, 0);
        }
        model_->update(0);
        hint_ = BestBuyHint::of(layer_);
        ASSERT_NE(hint_, nullptr);
    }
    void TearDown() override {
        SettingsStore::current().bestBuyHint = false;
        UpgradeBoardTest::TearDown();
    }
    // Frames of the board, as the game scene gives them.
    void refresh(float dt = 0, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            layer_->update(dt);
            step(dt);
        }
    }
    bool badged(engine::Node* node) {
        engine::Node* badge = node ? node->getChildByTag(BestBuyHint::BADGE_TAG) : nullptr;
        return badge && badge->isVisible();
    }
    int badgedFrames() {
        int count = 0;
        for (const auto& entry : layer_->getAvatarDict()->entries())
            count += badged(dynamic_cast<engine::Node*>(entry.object));
        return count;
    }
    BestBuyHint* hint_ = nullptr;
};

TEST_F(BestBuyHintTest, OffByDefaultNothingIsMarkedOrWorkedOut) {
    EXPECT_FALSE(SettingsStore::current().bestBuyHint);
    refresh(0.6f, 2);
    EXPECT_TRUE(hint_->getOrder().empty());
    EXPECT_EQ(badgedFrames(), 0);
    layer_->showLevelUpPopUp(nullptr);
    refresh(0);
    EXPECT_FALSE(hint_->getLine()->isVisible());
}

TEST_F(BestBuyHintTest, OnItMarksTheSoonestPaybackAndItsPopUpSaysWhen) {
    SettingsStore::current().bestBuyHint = true;
    refresh(0);
    ASSERT_FALSE(hint_->getOrder().empty());
    const PaybackOption best = hint_->getOrder().front();
    // The same order as the model's, at the board's buy-many choice and the player's pace.
    const auto order = paybackOrder(*model_, 1, recentTapsPerSecond(model_->getHistory()));
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front().target, best.target);
    EXPECT_EQ(badgedFrames(), 1);
    EXPECT_TRUE(badged(layer_->getAvatarDict()->getObjectForKey<engine::Node>(best.target)));

    layer_->setCurrentId(best.target);
    model_->fireChangeCharacter();
    refresh(0);
    if (best.kind == PurchaseKind::LEVEL_UP)
        layer_->showLevelUpPopUp(nullptr);
    else
        layer_->showUpgradePopUp(nullptr);
    refresh(0);
    ASSERT_TRUE(hint_->getLine()->isVisible());
    EXPECT_EQ(textOf(hint_->getLine()), "Best buy: pays for itself in " + paybackText(best.seconds));
    layer_->cancelPopUp(nullptr);
    refresh(0);
    EXPECT_FALSE(hint_->getLine()->isVisible());

    // Another purchase that pays back says so without the "best".
    for (const PaybackOption& option : hint_->getOrder()) {
        if (option.target == best.target || option.kind != PurchaseKind::LEVEL_UP) continue;
        layer_->setCurrentId(option.target);
        model_->fireChangeCharacter();
        refresh(0);
        layer_->showLevelUpPopUp(nullptr);
        refresh(0);
        EXPECT_EQ(textOf(hint_->getLine()).rfind("Pays for itself in ", 0), 0u) << textOf(hint_->getLine());
        layer_->cancelPopUp(nullptr);
        break;
    }

    // Turned off, the marks go.
    SettingsStore::current().bestBuyHint = false;
    refresh(0);
    EXPECT_EQ(badgedFrames(), 0);
    EXPECT_TRUE(hint_->getOrder().empty());
}

TEST_F(BestBuyHintTest, AClosedBoardWorksNothingOut) {
    SettingsStore::current().bestBuyHint = true;
    model_->setGameState(GAME_STATE_PLAYING);
    refresh(0.6f, 3);
    EXPECT_TRUE(hint_->getOrder().empty());
}

}  // namespace
