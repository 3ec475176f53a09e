// The new boards as a player sees them, at the design size and at a wide window. The pictures go
// to the test output folder for a person to look at; the checks keep labels inside their boards.
#include <algorithm>
#include <functional>
#include <string>

#include "app/GameRestart.h"
#include "data/Settings.h"
#include "engine/Label.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "model/OfflineEarnings.h"
#include "screens/BuyManyChooser.h"
#include "screens/ConversionLayer.h"
#include "screens/GameScene.h"
#include "screens/OptionLayer.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingsLayer.h"
#include "screens/UpgradeLayer.h"
#include "screens/WelcomeBackPopUp.h"

namespace {

// Searches depth first, testing the node itself before its children, and returns the first match
// or null. Hidden nodes are found too, so a result does not mean the node is on screen.
template <class T>
T* findChild(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findChild<T>(child)) return found;
    return nullptr;
}

struct Box {
    float minX, minY, maxX, maxY;
};

// Converts two opposite corners and sorts their coordinates, so a mirrored node still gets its
// minimum below its maximum. The box is exact for nodes that are not rotated.
Box worldBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Whether every visible label under node lies inside the box of box (both in world space).
void expectLabelsInside(engine::Node* node, engine::Node* box, const std::string& where) {
    const Box outer = worldBox(box);
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        // A hidden node ends the walk at that branch, so its children are skipped even if their
        // own flag says visible.
        if (!n->isVisible()) return;
        // Labels with no text or a single space draw nothing, so their position does not matter.
        if (auto* label = dynamic_cast<engine::Label*>(n);
            label && !label->getString().empty() && label->getString() != " ") {
            const Box r = worldBox(label);
            // Allows one unit of slack on each side for rounding: with a board from 100 to 500, a
            // label starting at 99.5 passes and one at 98 fails. A failure does not stop the walk,
            // so one run reports every label that sticks out.
            EXPECT_TRUE(r.minX >= outer.minX - 1 && r.maxX <= outer.maxX + 1 && r.minY >= outer.minY - 1 &&
                        r.maxY <= outer.maxY + 1)
                << where << ": \"" << label->getString() << "\" leaves its board";
        }
        for (engine::Node* child : n->getChildren()) walk(child);
    };
    walk(node);
}

class GenrePicture : public screentest::ScreenTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The clock is shared by all tests in the process. It is reset both before and after each
        // one, so a fixed time set by one test cannot reach another.
        OfflineEarnings::setClock(nullptr);
        model_->setSavedGame(true);
    }
    void TearDown() override {
        OfflineEarnings::setClock(nullptr);
        ScreenTest::TearDown();
    }
    engine::Size frameSize() const override { return GetParam(); }
    // Puts the window size in the file name, as in genre-options-960x640.png, so the runs at
    // different sizes do not overwrite each other's pictures.
    std::string name(const std::string& base) const {
        return base + "-" + std::to_string(int(GetParam().width)) + "x" +
               std::to_string(int(GetParam().height)) + ".png";
    }
    GameScene* start() {
        GameScene* scene = GameScene::create();
        show(scene);
        return scene;
    }
};

TEST_P(GenrePicture, SettingsAndOptionsBoards) {
    GameScene* scene = start();
    model_->setGameState(GAME_STATE_OPTIONS);
    step(0.016f, 2);
    EXPECT_TRUE(screenshot(name("genre-options")));
    OptionLayer* options = findChild<OptionLayer>(scene);
    ASSERT_TRUE(options);
    expectLabelsInside(options->getBoard(), options->getBoard(), "options");

    SettingsStore::current().offlineEarnings = true;
    SettingsStore::current().notation = Notation::ENGINEERING;
    SettingsStore::current().buyMany = BUY_MANY_MAX;
    model_->setGameState(GAME_STATE_SETTINGS);
    SettingsLayer* settings = findChild<SettingsLayer>(scene);
    ASSERT_TRUE(settings);
    settings->onNotation(3);
    step(0.016f, 2);
    EXPECT_TRUE(screenshot(name("genre-settings")));
    expectLabelsInside(settings->getBoard(), settings->getBoard(), "settings");

    // The longest messages the board gives, and the import's confirmation.
    std::string clip;
    SettingsLayer::setClipboard({[&clip](std::string& text) {
                                     text = clip;
                                     return !clip.empty();
                                 },
                                 [&clip](const std::string& text) {
                                     clip = text;
                                     return true;
                                 }});
    GameRestart::setHandler([] {});
    settings->onExport(nullptr);
    step(0.016f, 1);
    EXPECT_TRUE(screenshot(name("genre-settings-exported")));
    expectLabelsInside(settings->getBoard(), settings->getBoard(), "settings after export");
    settings->onImport(nullptr);
    step(0.016f, 1);
    EXPECT_TRUE(settings->isConfirming());
    EXPECT_TRUE(screenshot(name("genre-settings-confirm")));
    expectLabelsInside(settings->getConfirmPopUp(), settings->getConfirmPopUp(), "import confirmation");
    settings->onCancelImport(nullptr);
    clip = "CASHCLICKER-SAVE-1.0000000.garbage";
    settings->onImport(nullptr);
    step(0.016f, 1);
    EXPECT_TRUE(screenshot(name("genre-settings-refused")));
    expectLabelsInside(settings->getBoard(), settings->getBoard(), "settings after a refused import");
    SettingsLayer::setClipboard({});
    GameRestart::setHandler(nullptr);
}

TEST_P(GenrePicture, UpgradeBoardWithBuyMany) {
    // A 15-digit score gives Max plenty to spend, and the choice is made before the board opens.
    // This test checks only that the pictures are written.
    model_->setScore(testenv::num("123456789012345"));
    GameScene* scene = start();
    UpgradeLayer* upgrade = findChild<UpgradeLayer>(scene);
    ASSERT_TRUE(upgrade);
    BuyManyChooser::of(upgrade)->setChoice(BUY_MANY_MAX);
    model_->setGameState(GAME_STATE_UPGRADE_BOARD);
    step(0.016f, 2);
    EXPECT_TRUE(screenshot(name("genre-upgrade-max")));
    upgrade->showLevelUpPopUp(nullptr);
    step(0.016f, 1);
    EXPECT_TRUE(screenshot(name("genre-upgrade-max-popup")));
}

TEST_P(GenrePicture, WelcomeBackAndLegend) {
    Settings& settings = SettingsStore::current();
    settings.offlineEarnings = true;
    settings.savedAt = 1000;
    settings.notation = Notation::SCIENTIFIC;
    OfflineEarnings::setClock([] { return std::int64_t(1000 + 2 * 3600 + 5 * 60 + 7); });
    Character* grandma = model_->getCharacter(0);
    grandma->upLevel(model_->getEntityCharacter(0), 40, 0);
    GameScene* scene = start();
    step(0.016f, 2);
    WelcomeBackPopUp* welcome = findChild<WelcomeBackPopUp>(scene);
    ASSERT_TRUE(welcome);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_TRUE(screenshot(name("genre-welcome-back")));
    expectLabelsInside(welcome->getPopUp(), welcome->getPopUp(), "welcome back");

    welcome->onOk(nullptr);
    model_->setGameState(GAME_STATE_NUMBER_LEGEND);
    step(0.016f, 2);
    EXPECT_TRUE(screenshot(name("genre-legend-scientific")));
    ConversionLayer* legend = findChild<ConversionLayer>(scene);
    ASSERT_TRUE(legend);
    expectLabelsInside(legend->getBoard(), legend->getBoard(), "legend");

    // The letters' legend runs to the largest money, smaller but still readable, inside the board.
    settings.notation = Notation::LETTERS;
    step(0.016f, 2);
    EXPECT_TRUE(screenshot(name("genre-legend-letters")));
    expectLabelsInside(legend->getBoard(), legend->getBoard(), "letters legend");
    EXPECT_GE(legend->getLegendLabel()->getShownFontSize(), 9);
}

// Each test runs once per size, and frameSize() and the picture names both follow the parameter. A
// size added here needs a whole-number width and height that differ from the others, since name()
// cuts off fractions.
INSTANTIATE_TEST_SUITE_P(Sizes, GenrePicture,
                         ::testing::Values(engine::Size(960, 640), engine::Size(1280, 720)));

}  // namespace
