/*
 * Checks the number legend: the state in which it is visible, the text it lists, and what its
 * close button does to the game state and the recorded events. The fixture puts one legend layer
 * on the running scene. Tests set the state in the model and then call update, which is where the
 * layer shows or hides itself.
 */
#include <string>

#include <algorithm>
#include "ScreenFixture.h"

#include "engine/Menu.h"
#include "engine/Scene.h"
#include "model/GameConstants.h"
#include "screens/ConversionLayer.h"

namespace {

class ConversionLayerTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        legend_ = ConversionLayer::create();
        ASSERT_NE(legend_, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(legend_);
        show(scene);
    }
    void releaseApp() override {
        legend_ = nullptr;
        ScreenTest::releaseApp();
    }
    engine::RefPtr<ConversionLayer> legend_;
};

TEST_F(ConversionLayerTest, ShowsTheLegendOnlyInItsOwnState) {
    for (int state :
         {GAME_STATE_PLAYING, GAME_STATE_PAUSE_MENU, GAME_STATE_OPTIONS, GAME_STATE_STATISTICS_BOARD}) {
        model_->setGameState(state);
        legend_->update(0);
        EXPECT_FALSE(legend_->getMainLayer()->isVisible()) << state;
        EXPECT_FALSE(legend_->getDimLayer()->isVisible()) << state;
    }
    model_->setGameState(GAME_STATE_NUMBER_LEGEND);
    legend_->update(0);
    EXPECT_TRUE(legend_->getMainLayer()->isVisible());
    EXPECT_TRUE(legend_->getDimLayer()->isVisible());
}

TEST_F(ConversionLayerTest, LegendListsThirteenUnitsFromThousandToDuodecillion) {
    const std::string text = legend_->getLegendLabel()->getString();
    // Covers the lines that are not compared one by one: a change there that alters the length
    // fails here.
    EXPECT_EQ(text.size(), 392u);
    // With a start position of 0, rfind can match at the very beginning alone, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("Legend of Large Numbers\n1K\t=\t1,000\t=\tOne Thousand\n", 0), 0u);
    EXPECT_NE(text.find("1q\t=\t1,000T\t=\tOne Quadrillion\n"), std::string::npos);
    const std::string last = "1D\t=\t1,000U\t=\tOne Duodecillion\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
    // Thirteen units plus the heading make fourteen line ends, as the last line is ended too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 14);
}

TEST_F(ConversionLayerTest, CloseButtonReturnsToThePauseMenu) {
    model_->setGameState(GAME_STATE_NUMBER_LEGEND);
    legend_->update(0);
    engine::Node* close = nullptr;
    // The button is found by structure, as the first child of a non-empty menu on the board.
    // Without a break, the last such menu would win.
    for (engine::Node* child : legend_->getBoard()->getChildren())
        if (!child->getChildren().empty() && dynamic_cast<engine::Menu*>(child))
            close = child->getChildren()[0];
    ASSERT_NE(close, nullptr);
    tapNode(close);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_PAUSE_MENU);
    // Asserted and not just expected, because the next line reads events[0].
    ASSERT_EQ(recorder_->events.size(), 1u);
    EXPECT_EQ(recorder_->events[0], std::make_pair(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON));
}

}  // namespace
