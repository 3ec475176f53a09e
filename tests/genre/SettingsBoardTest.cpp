#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameController.h"
#include "app/GameRestart.h"
#include "data/FileStore.h"
#include "data/SaveBundle.h"
#include "data/SaveCodec.h"
#include "data/Settings.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "model/Character.h"
#include "model/GameConstants.h"
#include "model/OfflineEarnings.h"
#include "screens/ConversionLayer.h"
#include "screens/GameScene.h"
#include "screens/OptionLayer.h"
#include "screens/ScreenFixture.h"
#include "screens/ScreenUtils.h"
#include "screens/SettingsLayer.h"
#include "screens/UpgradeLayer.h"
#include "screens/WelcomeBackPopUp.h"
#include "text/Translations.h"

namespace {

namespace fs = std::filesystem;
using testenv::num;
using testenv::text;

// Finds the first direct child of the given type, or null if there is none. It does not search
// deeper, which is enough for boards and popups added to the scene itself.
template <class T>
T* childOf(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// The game scene with its boards, a clipboard of our own and no real restart.
class SettingsBoardTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SettingsLayer::setClipboard({[this](std::string& text) {
                                         text = clipboard_;
                                         return !clipboard_.empty();
                                     },
                                     [this](const std::string& text) {
                                         clipboard_ = text;
                                         return true;
                                     }});
        GameRestart::setHandler([this] { ++restarts_; });
        model_->setSavedGame(true);
        scene_ = GameScene::create();
        show(scene_);
        settings_ = childOf<SettingsLayer>(scene_);
        ASSERT_NE(settings_, nullptr);
    }
    void TearDown() override {
        SettingsLayer::setClipboard({});
        GameRestart::setHandler(nullptr);
        SaveCodec::holdSaves(false);
        ScreenTest::TearDown();
    }
    void open() {
        model_->setGameState(GAME_STATE_SETTINGS);
        step(1.0f / 60);
    }
    std::string message() const { return screentest::textOf(settings_->getMessageLabel()); }
    std::string plain(const char* name) { return savedText(name); }

    GameScene* scene_ = nullptr;
    SettingsLayer* settings_ = nullptr;
    std::string clipboard_;
    int restarts_ = 0;
};

TEST_F(SettingsBoardTest, TheOptionsBoardOpensItAndItsCloseButtonGoesBack) {
    model_->setGameState(GAME_STATE_OPTIONS);
    step(1.0f / 60);
    OptionLayer* options = childOf<OptionLayer>(scene_);
    ASSERT_NE(options, nullptr);
    engine::MenuItemSprite* openButton = nullptr;
    // Looks through the whole tree below the board for a button by its caption. It is a
    // std::function because a plain lambda cannot call itself by name.
    std::function<void(engine::Node*)> find = [&](engine::Node* node) {
        if (auto* item = dynamic_cast<engine::MenuItemSprite*>(node)) {
            // The caption is the child with tag 1 of the button's normal image. Either cast may
            // give null, so buttons without a text caption are passed over.
            auto* caption = dynamic_cast<engine::Label*>(item->getNormalImage()->getChildByTag(1));
            if (caption && caption->getString() == "Settings") openButton = item;
        }
        for (engine::Node* child : node->getChildren()) find(child);
    };
    find(options->getBoard());
    ASSERT_NE(openButton, nullptr);
    tapNode(openButton);
    step(1.0f / 60);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_SETTINGS);
    // The board is on screen only if its parent is visible too, so both are checked.
    EXPECT_TRUE(settings_->getBoard()->isVisible() && settings_->getBoard()->getParent()->isVisible());
    EXPECT_FALSE(options->getMainLayer()->isVisible());

    settings_->onClose(nullptr);
    step(1.0f / 60);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_OPTIONS);
    EXPECT_FALSE(settings_->getBoard()->getParent()->isVisible());
}

TEST_F(SettingsBoardTest, EachChoiceIsSavedAtOnceAndReadBackNextRun) {
    open();
    // The index follows the order of the choices: notation 1 is letters, and buy-many 2 is 100.
    tapNode(settings_->getNotationButton(1));
    tapNode(settings_->getBuyManyButton(2));
    tapNode(settings_->getOfflineButton());
    // Drops the settings in memory, so the values below come from the file as they would in a new
    // run.
    SettingsStore::forget();
    const Settings& read = SettingsStore::current();
    EXPECT_EQ(read.notation, Notation::LETTERS);
    EXPECT_EQ(read.buyMany, 100);
    EXPECT_TRUE(read.offlineEarnings);
    // Switching offline earnings on also sets the stamp, so time from before the switch is not
    // paid.
    EXPECT_GT(read.savedAt, 0);
    model_->setScore(num("2000000000"));
    step(1.0f / 60);
    EXPECT_EQ(Utils::displayText(model_->getScore()), "2B");
}

TEST_F(SettingsBoardTest, TheBestBuySwitchTurnsTheHintOnAndOffAndIsSaved) {
    open();
    EXPECT_FALSE(SettingsStore::current().bestBuyHint);
    tapNode(settings_->getBestBuyButton());
    SettingsStore::forget();
    EXPECT_TRUE(SettingsStore::current().bestBuyHint);
    step(1.0f / 60);
    std::filesystem::create_directories(testenv::outputDir() + "genre");
    EXPECT_TRUE(screenshot("genre/settings-best-buy-on.png"));
    tapNode(settings_->getBestBuyButton());
    SettingsStore::forget();
    EXPECT_FALSE(SettingsStore::current().bestBuyHint);
}

TEST_F(SettingsBoardTest, ExportPutsTheWholeGameOnTheClipboardAndInTheSaveFolder) {
    model_->setScore(num("424242"));
    open();
    tapNode(settings_->getExportButton());
    step(1.0f / 60);
    ASSERT_FALSE(clipboard_.empty()) << message();
    EXPECT_NE(message().find("clipboard"), std::string::npos) << message();
    SaveBundle::Files files;
    std::string error;
    ASSERT_TRUE(SaveBundle::decode(clipboard_, files, error)) << error;
    // The game as it stands, not as the last autosave left it.
    SavedGame game;
    ASSERT_TRUE(SaveCodec::parseUserText(files[SAVE_USER_FILE], game));
    EXPECT_EQ(game.money, "424242");
    EXPECT_EQ(files.size(), 4u);
    EXPECT_EQ(testenv::readFile(writable_.file(SaveBundle::EXPORT_FILE)), clipboard_ + "\n");
}

TEST_F(SettingsBoardTest, AForeignClipboardGetsAMessageAndChangesNothing) {
    // Saves first, so there is a file to compare with after the refused import.
    model_->saveGame();
    const std::string before = plain(SAVE_USER_FILE);
    clipboard_ = "https://example.com/not-a-save";
    open();
    tapNode(settings_->getImportButton());
    EXPECT_NE(message().find("not a Cash Clicker save"), std::string::npos) << message();
    // A text that cannot be read must be refused before the player is asked anything.
    EXPECT_FALSE(settings_->isConfirming());
    EXPECT_EQ(plain(SAVE_USER_FILE), before);
    EXPECT_EQ(restarts_, 0);
}

TEST_F(SettingsBoardTest, ImportAsksFirstThenKeepsABackupAndStartsAgainOnTheNewGame) {
    SavedGame incoming;
    incoming.money = "777000";
    incoming.characters.push_back(SavedCharacter{3, 12, 0, 0, "0", {}});
    const std::string text = SaveBundle::encode({{SAVE_USER_FILE, SaveCodec::buildUserText(incoming)}});
    clipboard_ = text;
    model_->setScore(num("55"));
    open();

    tapNode(settings_->getImportButton());
    ASSERT_TRUE(settings_->isConfirming()) << message();
    step(1.0f / 60);
    EXPECT_TRUE(settings_->getConfirmPopUp()->isVisible());
    EXPECT_NE(screentest::textOf(settings_->getConfirmLabel()).find("$ 777 Thousands and 1 staff"),
              std::string::npos)
        << screentest::textOf(settings_->getConfirmLabel());
    EXPECT_FALSE(settings_->getExportButton()->isEnabled());

    // Cancel leaves everything as it was.
    tapNode(settings_->getCancelButton());
    step(1.0f / 60);
    EXPECT_FALSE(settings_->getConfirmPopUp()->isVisible());
    EXPECT_FALSE(fs::exists(writable_.file(SaveBundle::BACKUP_FILE)));

    tapNode(settings_->getImportButton());
    step(1.0f / 60);
    tapNode(settings_->getConfirmButton());
    // The restart waits for the frame to end; until then nothing writes the old game over the new.
    EXPECT_EQ(restarts_, 0);
    model_->saveGame();
    model_->saveCounter();
    step(1.0f / 60);
    EXPECT_EQ(restarts_, 1);
    EXPECT_NE(message().find("previous game is kept in cash-clicker-backup.txt"), std::string::npos)
        << message();
    SavedGame now;
    ASSERT_TRUE(SaveCodec::parseUserText(plain(SAVE_USER_FILE), now));
    EXPECT_EQ(now.money, "777000");
    SaveBundle::Files backup;
    std::string error;
    ASSERT_TRUE(
        SaveBundle::decode(testenv::readFile(writable_.file(SaveBundle::BACKUP_FILE)), backup, error));
    SavedGame old;
    ASSERT_TRUE(SaveCodec::parseUserText(backup[SAVE_USER_FILE], old));
    EXPECT_EQ(old.money, "55");
}

TEST_F(SettingsBoardTest, ImportFallsBackToTheExportFileWhenTheClipboardIsEmpty) {
    SavedGame incoming;
    incoming.money = "31337";
    testenv::writeFile(writable_.file(SaveBundle::EXPORT_FILE),
                       SaveBundle::encode({{SAVE_USER_FILE, SaveCodec::buildUserText(incoming)}}) + "\n");
    open();
    tapNode(settings_->getImportButton());
    // The clipboard starts empty, so the question can only come from the export file.
    EXPECT_TRUE(settings_->isConfirming()) << message();

    settings_->onCancelImport(nullptr);
    step(1.0f / 60);
    // A damaged save on the clipboard is refused, not swapped for the file behind the player's back.
    clipboard_ = "CASHCLICKER-SAVE-1.12345678.QUJD";
    // The good export file is still in the folder here. A clipboard that has the save header but
    // does not decode must end in the message and not in the fallback.
    tapNode(settings_->getImportButton());
    EXPECT_FALSE(settings_->isConfirming());
    EXPECT_NE(message().find("damaged"), std::string::npos) << message();

    clipboard_.clear();
    // With the clipboard empty and the file gone no source is left, and the board has to say so.
    fs::remove(writable_.file(SaveBundle::EXPORT_FILE));
    tapNode(settings_->getImportButton());
    EXPECT_NE(message().find("Nothing to import"), std::string::npos) << message();
}

// The browser's way: the export is offered as a download rather than written to the save folder,
// and the import asks the page, whose chosen text (clipboard or file) alone is checked; a stale
// export file in the folder is never taken instead.
TEST_F(SettingsBoardTest, WithAPageToChooseTheImportOnlyThePlayersTextCountsAndTheExportIsADownload) {
    std::string downloaded;
    int asked = 0;
    SettingsLayer::Clipboard page;
    page.get = [](std::string&) { return false; };
    page.set = [this](const std::string& text) {
        clipboard_ = text;
        return true;
    };
    page.download = [&downloaded](const std::string& text) {
        downloaded = text;
        return true;
    };
    page.choose = [&asked] { ++asked; };
    SettingsLayer::setClipboard(page);
    model_->setScore(num("424242"));
    open();

    tapNode(settings_->getExportButton());
    step(1.0f / 60);
    EXPECT_EQ(downloaded, clipboard_ + "\n");
    EXPECT_EQ(message(),
              std::string("Copied to the clipboard and offered as ") + SaveBundle::EXPORT_FILE + ".");
    EXPECT_FALSE(fs::exists(writable_.file(SaveBundle::EXPORT_FILE)));

    SavedGame stale;
    stale.money = "1";
    testenv::writeFile(writable_.file(SaveBundle::EXPORT_FILE),
                       SaveBundle::encode({{SAVE_USER_FILE, SaveCodec::buildUserText(stale)}}) + "\n");
    tapNode(settings_->getImportButton());
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(settings_->isConfirming());

    struct Case {
        const char* text;
        const char* said;
    };
    for (const Case& c : {Case{"", "Nothing to import"}, Case{" \n", "Nothing to import"},
                          Case{"https://example.com/not-a-save", "not a Cash Clicker save"},
                          Case{"CASHCLICKER-SAVE-1.12345678.QUJD", "damaged"}}) {
        settings_->importText(c.text);
        EXPECT_FALSE(settings_->isConfirming()) << c.text;
        EXPECT_NE(message().find(c.said), std::string::npos) << c.text << ": " << message();
    }

    settings_->importText(clipboard_);
    ASSERT_TRUE(settings_->isConfirming()) << message();
    EXPECT_NE(screentest::textOf(settings_->getConfirmLabel()).find("$ 424 Thousands"), std::string::npos)
        << screentest::textOf(settings_->getConfirmLabel());
    model_->setScore(num("5"));
    tapNode(settings_->getConfirmButton());
    step(1.0f / 60);
    EXPECT_EQ(restarts_, 1);
    SavedGame now;
    ASSERT_TRUE(SaveCodec::parseUserText(plain(SAVE_USER_FILE), now));
    EXPECT_EQ(now.money, "424242");
}

// Another language makes every board again in it, the settings board still open, and the new
// scene is no return from time away: nothing is paid for the hour since the last save.
TEST_F(SettingsBoardTest, AnotherLanguageMakesTheBoardsAgainAndPaysNoTimeAway) {
    static constexpr std::int64_t clock = 4000000000;
    OfflineEarnings::setClock([] { return clock; });
    model_->getCharacter(0)->upLevel(model_->getEntityCharacter(0), 10, 0);
    SettingsStore::current().offlineEarnings = true;
    SettingsStore::current().savedAt = clock - 3600;
    GameController::setGameSceneMaker([] { return static_cast<engine::Scene*>(GameScene::create()); });
    open();
    const std::string money = text(model_->getScore());
    tapNode(settings_->getLanguageButton(1));
    for (int i = 0; i < 3; ++i) step(1.0f / 60);
    OfflineEarnings::setClock(nullptr);

    engine::Scene* now = engine::Director::getInstance()->getRunningScene();
    EXPECT_NE(now, scene_);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_SETTINGS);
    EXPECT_EQ(Translations::getInstance()->getLanguage(), Language::DE);
    EXPECT_EQ(SettingsStore::current().language, "de");
    SettingsLayer* fresh = childOf<SettingsLayer>(now);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->getBoard()->getParent()->isVisible());
    EXPECT_EQ(screentest::textOf(dynamic_cast<engine::Label*>(
                  fresh->getOfflineButton()->getNormalImage()->getChildByTag(1))),
              "An");
    EXPECT_EQ(text(model_->getScore()), money);
    EXPECT_FALSE(childOf<WelcomeBackPopUp>(now)->isVisible());
    Translations::destroyInstance();
}

// The text size row: a new size is saved and the boards are made again at it (the upgrade board's
// description with them); the size in force shows chosen; the size already in force makes nothing
// again. A size given for the run alone gives way to the player's pick.
TEST_F(SettingsBoardTest, ATextSizeIsSavedAndTheBoardsAreMadeAgainAtIt) {
    GameController::setGameSceneMaker([] { return static_cast<engine::Scene*>(GameScene::create()); });
    SettingsStore::setRunTextSize(125);
    open();
    auto chosen = [](SettingsLayer* board, size_t i) {
        auto* image = dynamic_cast<engine::Sprite*>(board->getTextSizeButton(i)->getNormalImage());
        return screentest::showsFrame(image, "buttons/buttonGreen.png");
    };
    const float before = scene_->getUpgradeLayer()->getUpgradeDescLabel()->getFontSize();
    tapNode(settings_->getTextSizeButton(2));
    for (int i = 0; i < 3; ++i) step(1.0f / 60);
    EXPECT_EQ(SettingsStore::textSize(), 150) << "the run's size gave way";
    SettingsStore::setRunTextSize(0);

    engine::Scene* now = engine::Director::getInstance()->getRunningScene();
    ASSERT_NE(now, scene_);
    EXPECT_EQ(model_->getGameState(), GAME_STATE_SETTINGS);
    SettingsStore::forget();
    EXPECT_EQ(SettingsStore::current().textSize, 150);
    auto* game = dynamic_cast<GameScene*>(now);
    ASSERT_NE(game, nullptr);
    // The first scene was made before the run's size was given, at the shipped size.
    EXPECT_FLOAT_EQ(game->getUpgradeLayer()->getUpgradeDescLabel()->getFontSize(), before * 1.5f);
    SettingsLayer* fresh = childOf<SettingsLayer>(now);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(chosen(fresh, 0));
    EXPECT_FALSE(chosen(fresh, 1));
    EXPECT_TRUE(chosen(fresh, 2));

    tapNode(fresh->getTextSizeButton(2));
    step(1.0f / 60);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), now);
}

// With every option at its default the game plays, saves and shows exactly as it ships.
TEST_F(SettingsBoardTest, TheDefaultsChangeNothingInPlaySavesOrScreens) {
    OfflineEarnings::setClock([] { return std::int64_t(4000000000); });
    model_->getCharacter(0)->upLevel(model_->getEntityCharacter(0), 10, 0);
    model_->setScore(num("123456789"));
    model_->setGameState(GAME_STATE_PLAYING);
    for (int i = 0; i < 11 * 60; ++i) step(1.0f / 60);  // past the first autosave
    OfflineEarnings::setClock(nullptr);

    // The three save files and the history beside the design tables' copies: no settings file,
    // no stamp (the copies of earlier good saves aside).
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(writable_.path()))
        if (entry.path().extension() != ".bak") files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files,
              (std::vector<std::string>{"achievement.dat", "atm.dat", "character.dat", "counter.dat",
                                        "fingers.dat", "history.dat", "statusAchievement.dat", "user.dat"}));
    EXPECT_FALSE(childOf<WelcomeBackPopUp>(scene_)->isVisible());

    model_->setGameState(GAME_STATE_NUMBER_LEGEND);
    step(1.0f / 60);
    EXPECT_EQ(screentest::textOf(childOf<ConversionLayer>(scene_)->getLegendLabel()),
              ConversionLayer::LEGEND_TEXT);
    EXPECT_EQ(Utils::displayText(num("123456789")), "123 Millions");
}

}  // namespace
