// The player's text size: the longer texts really grow (and are never shrunk back to fit), the
// titles and the money keep their size, and a box whose text outgrows it scrolls to its last line
// by wheel and by keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Settings.h"
#include "engine/KeyFocus.h"
#include "engine/Label.h"
#include "engine/TouchDispatcher.h"
#include "model/GameConstants.h"
#include "screens/AchievementLayer.h"
#include "screens/BodyText.h"
#include "screens/ConversionLayer.h"
#include "screens/GUILayer.h"
#include "screens/GameScene.h"
#include "screens/ScreenFixture.h"
#include "screens/StatisticsLayer.h"
#include "screens/UpgradeLayer.h"
#include "text/FontFallback.h"
#include "text/Translations.h"

using engine::Label;
using engine::Rect;
using engine::Vec2;

namespace {

class TextSizeTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        engine::setGlyphFallback(glyphFallbackFont);
    }
    void TearDown() override {
        ScreenTest::TearDown();
        Translations::destroyInstance();
        engine::KeyFocus::destroyInstance();
        engine::setGlyphFallback(nullptr);
    }

    GameScene* startGame(int percent, Language language = Language::EN) {
        EXPECT_TRUE(Translations::getInstance()->setLanguage(language));
        SettingsStore::current().textSize = percent;
        model_->setSavedGame(true);
        auto* scene = GameScene::create();
        show(scene);
        return scene;
    }

    // The size each label is drawn at on the boards it belongs to, in one order.
    struct Drawn {
        std::vector<float> body;
        std::vector<float> kept;
    };
    Drawn drawnSizes(GameScene* scene) {
        Drawn drawn;
        model_->setGameState(GAME_STATE_UPGRADE_BOARD);
        step(0);
        UpgradeLayer* upgrade = scene->getUpgradeLayer();
        for (Label* label : {upgrade->getUpgradeDescLabel(), upgrade->getUpgradeEffectLabel()})
            drawn.body.push_back(label->getShownFontSize());
        for (Label* label : {upgrade->getUpgradeNameLabel(), upgrade->getCharacterNameLabel()})
            drawn.kept.push_back(label->getShownFontSize());
        model_->setGameState(GAME_STATE_ACHIEVEMENT_BOARD);
        step(0);
        drawn.body.push_back(scene->getAchievementLayer()->getCurrentDesc()->getShownFontSize());
        model_->setGameState(GAME_STATE_STATISTICS_BOARD);
        scene->getStatisticsLayer()->setTypeInfo(StatisticsLayer::TAB_GENERAL);
        step(0);
        drawn.body.push_back(scene->getStatisticsLayer()->getGeneralValue(7)->getShownFontSize());
        drawn.kept.push_back(scene->getStatisticsLayer()->getTitleLabel()->getShownFontSize());
        drawn.kept.push_back(scene->getGuiLayer()->getCurrentScoreLabel()->getShownFontSize());
        return drawn;
    }
};

// German at 150 % is the hardest case: the longest texts at the largest size, which at the size
// the game ships with would be shrunk to their room.
TEST_F(TextSizeTest, BodyTextsGrowByTheChosenFactorWhileTitlesAndMoneyKeepTheirSize) {
    const Drawn shipped = drawnSizes(startGame(100, Language::DE));
    for (int percent : {125, 150}) {
        SCOPED_TRACE(percent);
        const Drawn larger = drawnSizes(startGame(percent, Language::DE));
        ASSERT_EQ(larger.body.size(), shipped.body.size());
        for (size_t i = 0; i < shipped.body.size(); ++i) {
            // Never shrunk back: at least the shipped size times the factor, however long the text.
            EXPECT_GE(larger.body[i], shipped.body[i] * float(percent) / 100 - 0.01f) << "body text " << i;
            EXPECT_GT(larger.body[i], shipped.body[i]) << "body text " << i;
        }
        EXPECT_EQ(larger.kept, shipped.kept);
    }
}

// The letters' legend in German at 150 % is far taller than its board: the wheel and the
// keyboard both take it from its first line to its last, and no further.
TEST_F(TextSizeTest, AScrollingBoxReachesItsLastLineByWheelAndByKeyboard) {
    for (const bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "wheel");
        GameScene* scene = startGame(150, Language::DE);
        SettingsStore::current().notation = Notation::LETTERS;
        model_->setGameState(GAME_STATE_NUMBER_LEGEND);
        step(0);
        Label* legend = scene->getConversionLayer()->getLegendLabel();
        auto* box = dynamic_cast<BodyBox*>(legend->getParent()->getParent());
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isScrolling());
        const Rect view = box->getViewRect();
        const engine::TextLayout& layout = legend->getLayout();
        ASSERT_GT(layout.getLines().size(), 20u);
        auto lineRect = [&](size_t i) {
            const auto& line = layout.getLines()[i];
            const float height = legend->getContentSize().height;
            return legend->getNodeToWorldTransform().apply(Rect(0, height - line.top - layout.getLineHeight(),
                                                                legend->getContentSize().width,
                                                                layout.getLineHeight()));
        };
        auto shows = [&](const Rect& r) {
            return r.getMinY() >= view.getMinY() - 1 && r.getMaxY() <= view.getMaxY() + 1;
        };
        EXPECT_TRUE(shows(lineRect(0)));
        EXPECT_FALSE(shows(lineRect(layout.getLines().size() - 1)));

        int moves = 0;
        if (keyboard) {
            engine::KeyFocus* focus = engine::KeyFocus::getInstance();
            // As every drawn frame does: the open board is taken note of first.
            focus->followModal();
            const auto items = focus->focusableItems();
            ASSERT_NE(std::find(items.begin(), items.end(), box), items.end()) << "the box takes the focus";
            focus->setFocused(box);
            while (focus->scrollFocused(-1) && moves < 1000) ++moves;
        } else {
            const Vec2 middle(view.getMidX(), view.getMidY());
            while (engine::TouchDispatcher::getInstance()->dispatchWheel(middle, Vec2(0, -1)) && moves < 1000)
                ++moves;
        }
        step(0);
        EXPECT_GT(moves, 3);
        EXPECT_LT(moves, 1000) << "never came to an end";
        EXPECT_TRUE(shows(lineRect(layout.getLines().size() - 1))) << "the last line is out of view";
        EXPECT_FALSE(shows(lineRect(0)));
        // Back up: the first line again.
        const Vec2 middle(view.getMidX(), view.getMidY());
        while (engine::TouchDispatcher::getInstance()->dispatchWheel(middle, Vec2(0, 1))) {
        }
        EXPECT_TRUE(shows(lineRect(0)));
    }
}

// At the size the game ships with nothing is boxed: every screen keeps its own fit rules.
TEST_F(TextSizeTest, TheShippedSizeMakesNoBoxes) {
    GameScene* scene = startGame(100);
    model_->setGameState(GAME_STATE_NUMBER_LEGEND);
    step(0);
    EXPECT_EQ(dynamic_cast<BodyBox*>(scene->getConversionLayer()->getLegendLabel()->getParent()->getParent()),
              nullptr);
    EXPECT_EQ(
        dynamic_cast<BodyBox*>(scene->getUpgradeLayer()->getUpgradeDescLabel()->getParent()->getParent()),
        nullptr);
}

}  // namespace
