// The restore board in the running game scene: its rows, its pages, its confirmation, and a
// restore carried out by the controller, at several window sizes. The pictures go to the test
// output folder for a person to look at.
#include <gtest/gtest.h>

#include "engine/KeyFocus.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameRestart.h"
#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "data/SaveReport.h"
#include "data/Snapshots.h"
#include "model/GameConstants.h"
#include "save/SaveFixture.h"
#include "screens/GameScene.h"
#include "screens/RestoreLayer.h"
#include "screens/ScreenFixture.h"
#include "screens/SettingsLayer.h"

namespace {

namespace fs = std::filesystem;

template <class T>
T* findChild(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findChild<T>(child)) return found;
    return nullptr;
}

engine::Rect worldBox(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Every visible label under node lies inside box, and no two of them overlap.
void expectLabelsApartInside(engine::Node* node, engine::Node* box, const std::string& where) {
    const engine::Rect outer = worldBox(box);
    std::vector<std::pair<std::string, engine::Rect>> seen;
    std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
        if (!n->isVisible()) return;
        if (auto* label = dynamic_cast<engine::Label*>(n);
            label && !label->getString().empty() && label->getString() != " ") {
            const engine::Rect r = worldBox(label);
            EXPECT_TRUE(r.getMinX() >= outer.getMinX() - 1 && r.getMaxX() <= outer.getMaxX() + 1 &&
                        r.getMinY() >= outer.getMinY() - 1 && r.getMaxY() <= outer.getMaxY() + 1)
                << where << ": \"" << label->getString() << "\" leaves its board";
            for (const auto& [text, other] : seen) {
                const bool apart = r.getMaxX() <= other.getMinX() + 1 || other.getMaxX() <= r.getMinX() + 1 ||
                                   r.getMaxY() <= other.getMinY() + 1 || other.getMaxY() <= r.getMinY() + 1;
                EXPECT_TRUE(apart) << where << ": \"" << label->getString() << "\" touches \"" << text
                                   << "\"";
            }
            seen.emplace_back(label->getString(), r);
        }
        for (engine::Node* child : n->getChildren()) walk(child);
    };
    walk(node);
}

// 2027-01-01 00:00:00 UTC.
constexpr std::int64_t START = 1798761600;

class RestoreBoardTest : public screentest::ScreenTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A game played before: no first-tap hint over the boards.
        model_->setSavedGame(true);
        Snapshots::forget();
        Snapshots::setClock([this] { return now_; });
        GameRestart::setHandler([this] { ++restarts_; });
    }
    void TearDown() override {
        GameRestart::setHandler(nullptr);
        SaveCodec::holdSaves(false);
        Snapshots::setClock(nullptr);
        Snapshots::forget();
        ScreenTest::TearDown();
    }
    engine::Size frameSize() const override { return GetParam(); }
    std::string name(const std::string& base) const {
        return base + "-" + std::to_string(int(GetParam().width)) + "x" +
               std::to_string(int(GetParam().height)) + ".png";
    }
    void storeGame(const std::string& money, double played) {
        SavedCounter counter;
        counter.timePlay = played;
        putSave(SAVE_USER_FILE, savetest::completeUser("{\"money\": \"" + money + "\"}"));
        putSave(SAVE_COUNTER_FILE, SaveCodec::buildCounterText(counter));
    }
    void putSave(const std::string& file, const std::string& plain) {
        testenv::writeFile(writable_.file(file), Utils::encrypt(plain));
    }
    // Eight snapshots of one day, newest with the most money; the second oldest damaged.
    void takeSnapshots() {
        const char* kinds[] = {"restore", "version", "import", "day", "hour", "hour", "10min", "10min"};
        std::string money = "31337";
        for (int i = 0; i < 8; ++i) {
            now_ = START + i * 3600;
            storeGame(money, 600.0 * (i + 1) * (i + 1));
            std::string error;
            ASSERT_TRUE(Snapshots::take(writable_.path(), kinds[i], error)) << error;
            money += i == 6 ? std::string(99 - money.size(), '9') : "123456";
        }
        for (const Snapshots::Info& info : Snapshots::list(writable_.path())) {
            if (info.kind != "version") continue;
            const std::string path = writable_.file(std::string(Snapshots::FOLDER) + "/" + info.name);
            testenv::writeFile(path, testenv::readFile(path).substr(0, 60));
        }
        storeGame("5", 60);
    }
    std::string money() {
        SavedGame game;
        SaveCodec::parseUserText(Utils::decrypt(testenv::readFile(writable_.file(SAVE_USER_FILE))), game);
        return game.money;
    }

    std::int64_t now_ = START;
    int restarts_ = 0;
};

TEST_P(RestoreBoardTest, TheSettingsBoardOpensItAndItListsEverySnapshotNewestFirst) {
    takeSnapshots();
    GameScene* scene = GameScene::create();
    show(scene);
    SettingsLayer* settings = findChild<SettingsLayer>(scene);
    RestoreLayer* board = findChild<RestoreLayer>(scene);
    ASSERT_TRUE(settings && board);
    model_->setGameState(GAME_STATE_SETTINGS);
    step(0.016f, 2);
    EXPECT_TRUE(screenshot(name("save-settings")));
    expectLabelsApartInside(settings->getBoard(), settings->getBoard(), "settings");

    tapNode(settings->getBackupsButton());
    step(0.016f, 2);
    ASSERT_EQ(model_->getGameState(), GAME_STATE_RESTORE_BOARD);
    ASSERT_EQ(board->getSnapshots().size(), 8u);
    // Open, the board keeps the keys from the play screen beneath it.
    for (engine::Node* stop : engine::KeyFocus::getInstance()->focusableItems()) {
        bool inside = false;
        for (engine::Node* n = stop; n && !inside; n = n->getParent()) inside = n == board->getBoard();
        EXPECT_TRUE(inside) << "a button beneath the restore board takes the focus";
    }
    EXPECT_EQ(board->getSnapshots()[0].kind, "10min");
    EXPECT_EQ(board->getWhatLabel(1)->getString().rfind("$ 31,337,123,456", 0), 0u)
        << board->getWhatLabel(1)->getString();
    // Even 99 digits of money stay readable: shrunk by a little at most.
    for (size_t i = 0; i < RestoreLayer::ROWS; ++i) {
        EXPECT_GE(board->getWhatLabel(i)->getShownFontSize() * board->getWhatLabel(i)->getScaleX(), 11)
            << board->getWhatLabel(i)->getString();
        EXPECT_GE(board->getWhenLabel(i)->getShownFontSize() * board->getWhenLabel(i)->getScaleX(), 11)
            << board->getWhenLabel(i)->getString();
    }
    EXPECT_NE(board->getWhenLabel(1)->getString().find("played 8 h 10 min"), std::string::npos)
        << board->getWhenLabel(1)->getString() << " / " << board->getWhatLabel(1)->getString() << " / "
        << board->getSnapshots()[1].problem;
    EXPECT_EQ(board->getPageLabel()->getString(), "Page 1 of 2");
    ASSERT_EQ(RestoreLayer::ROWS, 4u);
    EXPECT_TRUE(screenshot(name("save-restore-board")));
    expectLabelsApartInside(board->getBoard(), board->getBoard(), "restore board");

    tapNode(board->getOlderButton());
    step(0.016f);
    EXPECT_EQ(board->getPageLabel()->getString(), "Page 2 of 2");
    // The damaged one cannot be chosen.
    EXPECT_EQ(board->getWhatLabel(2)->getString(), "damaged, cannot be restored");
    EXPECT_FALSE(board->getRestoreButton(2)->isEnabled());
    EXPECT_TRUE(board->getRestoreButton(3)->isEnabled());
    EXPECT_TRUE(screenshot(name("save-restore-board-older")));
    expectLabelsApartInside(board->getBoard(), board->getBoard(), "restore board, older page");
}

TEST_P(RestoreBoardTest, ARestoreAsksFirstThenKeepsThisGameAndStartsAgainOnTheChosenOne) {
    takeSnapshots();
    GameScene* scene = GameScene::create();
    show(scene);
    RestoreLayer* board = findChild<RestoreLayer>(scene);
    model_->setGameState(GAME_STATE_RESTORE_BOARD);
    step(0.016f, 2);
    const Snapshots::Info chosen = board->getSnapshots()[2];

    tapNode(board->getRestoreButton(2));
    step(0.016f);
    ASSERT_TRUE(board->isConfirming());
    EXPECT_TRUE(board->getConfirmPopUp()->isVisible());
    EXPECT_NE(board->getConfirmLabel()->getString().find("kept as a backup first"), std::string::npos);
    // The question holds the keys and touches: no other backup's button behind it can be reached.
    EXPECT_EQ(engine::KeyFocus::getInstance()->focusableItems(),
              (std::vector<engine::Node*>{board->getConfirmButton(), board->getCancelButton()}));
    EXPECT_TRUE(screenshot(name("save-restore-confirm")));
    expectLabelsApartInside(board->getConfirmPopUp(), board->getConfirmPopUp(), "restore confirmation");
    tapNode(board->getCancelButton());
    step(0.016f);
    EXPECT_FALSE(board->isConfirming());
    EXPECT_EQ(money(), "5");

    // The game as it stands is what the snapshot before the restore keeps.
    model_->setScore(testenv::num("4242"));
    tapNode(board->getRestoreButton(2));
    step(0.016f);
    tapNode(board->getConfirmButton());
    EXPECT_EQ(restarts_, 0) << "the restart waits for the frame to end";
    step(0.016f);
    EXPECT_EQ(restarts_, 1);
    EXPECT_EQ(money(), chosen.money);
    const std::vector<Snapshots::Info> now = Snapshots::list(writable_.path());
    ASSERT_EQ(now.size(), 9u);
    EXPECT_EQ(now[0].kind, Snapshots::BEFORE_RESTORE);
    EXPECT_EQ(now[0].money, "4242");
    EXPECT_NE(board->getMessageLabel()->getString().find("Restored"), std::string::npos);
    EXPECT_TRUE(screenshot(name("save-restore-done")));
    expectLabelsApartInside(board->getBoard(), board->getBoard(), "restore board after a restore");
}

INSTANTIATE_TEST_SUITE_P(Sizes, RestoreBoardTest,
                         ::testing::Values(engine::Size(960, 640), engine::Size(1024, 768),
                                           engine::Size(2560, 1080)));

}  // namespace
