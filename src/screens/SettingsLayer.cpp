#include "screens/SettingsLayer.h"

#include <unistd.h>

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "data/Settings.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "model/OfflineEarnings.h"
#include "numeric/BigNumber.h"
#include "numeric/NumberNotation.h"
#include "orbix/OXMenu.h"
#include "screens/BuyManyChooser.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"

namespace {

const engine::Color3B BLUE(128, 215, 255);
const engine::Color3B ORANGE(255, 174, 7);
const engine::Color3B WHITE(255, 255, 255);

const char* const CHOSEN = "buttons/buttonGreen.png";
const char* const PLAIN = "buttons/buttonGray.png";

const Notation NOTATIONS[] = {Notation::WORDS, Notation::LETTERS, Notation::SCIENTIFIC,
                              Notation::ENGINEERING};
// Each notation's button is as wide as its example needs.
const float NOTATION_WIDTHS[] = {160, 66, 100, 186};

bool sdlGet(std::string& text) {
    if (!SDL_HasClipboardText()) return false;
    char* got = SDL_GetClipboardText();
    if (!got) return false;
    text = got;
    SDL_free(got);
    return !text.empty();
}

bool sdlSet(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

SettingsLayer::Clipboard& clipboard() {
    static SettingsLayer::Clipboard board{sdlGet, sdlSet};
    return board;
}

// Runs this program again with the arguments it was started with.
void runAgain() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    const std::string line = buffer.str();
    std::vector<std::string> words;
    for (size_t start = 0; start < line.size();) {
        const size_t end = line.find('\0', start);
        words.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    if (!words.empty()) ::execv("/proc/self/exe", argv.data());
    // Nothing may save the old game over the imported one now, so the game ends here.
    engine::log("Settings: the game could not start again (%s); start it again to play the imported save",
                std::strerror(errno));
    std::fflush(nullptr);
    ::_exit(0);
}

std::function<void()>& restart() {
    static std::function<void()> run = runAgain;
    return run;
}

std::string writableFolder() {
    return engine::FileUtils::getInstance()->getWritablePath();
}

std::string readText(const std::string& path) {
    if (!engine::FileUtils::isRegularFile(path)) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str().substr(0, SaveBundle::MAX_TEXT + 1);
}

}  // namespace

SettingsLayer* SettingsLayer::create() {
    return engine::createObject<SettingsLayer>();
}

void SettingsLayer::setClipboard(Clipboard board) {
    clipboard() = board.get && board.set ? std::move(board) : Clipboard{sdlGet, sdlSet};
}

void SettingsLayer::setRestart(std::function<void()> run) {
    restart() = run ? std::move(run) : runAgain;
}

bool SettingsLayer::init() {
    if (!AbstractLayer::init()) return false;
    gameModel_ = GameModel::getInstance();
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    addChild(dimLayer_);
    mainLayer_ = engine::Layer::create();
    addChild(mainLayer_);
    createContent();
    createConfirm();
    showSettings();
    update(0);
    return true;
}

void SettingsLayer::createContent() {
    const engine::Size screen = gameModel_->getDisplayResolutionSize();
    board_ = Face::createWithSpriteFrameName("convertion_bg.png");
    board_->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    mainLayer_->addChild(board_);
    const engine::Size board = board_->getContentSize();
    const float middle = board.width * 0.5f;

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    board_->addChild(menu);
    if ((closeButton_ = Utils::createButton("close1.png", "close2.png"))) {
        const engine::Size button = closeButton_->getContentSize();
        closeButton_->setPosition(board.width + button.width * 0.5f - 20,
                                  board.height - button.height * 0.5f);
        closeButton_->setCallback([this](engine::Ref* sender) { onClose(sender); });
        menu->addChild(closeButton_);
    }

    auto heading = [&](const std::string& text, float y) {
        engine::Label* label = GenreWidgets::label(text, GenreWidgets::TITLE_FONT, 26, BLUE);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(50, y);
        board_->addChild(label);
        return label;
    };
    auto note = [&](const std::string& text, float y) {
        engine::Label* label = GenreWidgets::label(text, GenreWidgets::TEXT_FONT, 16, WHITE);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(50, y);
        board_->addChild(label);
        GenreWidgets::fitWidth(label, board.width - 100);
    };

    engine::Label* title = GenreWidgets::label("Settings", GenreWidgets::TITLE_FONT, 36, WHITE);
    title->setPosition(middle, board.height - 45);
    board_->addChild(title);

    heading("Offline earnings", 380);
    note("While away, the staff earn half their income, for up to 8 hours.", 350);
    if ((offlineButton_ = GenreWidgets::pillButton(PLAIN, "Off", 110, 40, 22))) {
        offlineButton_->setPosition(board.width - 105, 380);
        offlineButton_->setCallback([this](engine::Ref* sender) { onOfflineEarnings(sender); });
        menu->addChild(offlineButton_);
    }

    heading("Numbers", 305);
    float x = 50;
    for (size_t i = 0; i < 4; ++i) {
        const float width = NOTATION_WIDTHS[i];
        engine::MenuItemSprite* button =
            GenreWidgets::pillButton(PLAIN, NumberNotation::example(NOTATIONS[i]), width, 40, 18);
        if (!button) continue;
        button->setPosition(x + width * 0.5f, 265);
        button->setCallback([this, i](engine::Ref*) { onNotation(int(i)); });
        menu->addChild(button);
        notationButtons_[i] = button;
        x += width + 10;
    }

    heading("Buy many (staff level-ups)", 210);
    for (size_t i = 0; i < BuyManyChooser::CHOICES.size(); ++i) {
        const int choice = BuyManyChooser::CHOICES[i];
        const std::string text = choice == BUY_MANY_MAX ? "Max" : "x" + std::to_string(choice);
        engine::MenuItemSprite* button = GenreWidgets::pillButton(PLAIN, text, 90, 40, 22);
        if (!button) continue;
        button->setPosition(50 + 45 + float(i) * 100, 170);
        button->setCallback([this, i](engine::Ref*) { onBuyMany(int(i)); });
        menu->addChild(button);
        buyManyButtons_[i] = button;
    }

    if ((exportButton_ = GenreWidgets::pillButton(CHOSEN, "Export", 200, 52, 28))) {
        exportButton_->setPosition(middle - 120, 118);
        exportButton_->setCallback([this](engine::Ref* sender) { onExport(sender); });
        menu->addChild(exportButton_);
    }
    if ((importButton_ = GenreWidgets::pillButton(CHOSEN, "Import", 200, 52, 28))) {
        importButton_->setPosition(middle + 120, 118);
        importButton_->setCallback([this](engine::Ref* sender) { onImport(sender); });
        menu->addChild(importButton_);
    }

    // Two lines at most, inside the board's inner frame.
    message_ = Utils::createLabel(" ", GenreWidgets::TEXT_FONT, 16);
    message_->setColor(ORANGE);
    message_->setDimensions(board.width - 90, 40);
    message_->setPosition(middle, 68);
    board_->addChild(message_);
}

void SettingsLayer::createConfirm() {
    const engine::Size screen = gameModel_->getDisplayResolutionSize();
    confirm_ = Face::createWithSpriteFrameName("pop-up-bg.png");
    confirm_->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    mainLayer_->addChild(confirm_, 5);
    const engine::Size size = confirm_->getContentSize();

    engine::Label* title = GenreWidgets::label("Import this save?", GenreWidgets::TITLE_FONT, 30, WHITE);
    title->setPosition(size.width * 0.5f, size.height - 45);
    confirm_->addChild(title);
    confirmLabel_ = Utils::createLabel(" ", GenreWidgets::TEXT_FONT, 17);
    confirmLabel_->setColor(WHITE);
    confirmLabel_->setDimensions(size.width - 50, 120);
    confirmLabel_->setAnchorPoint(engine::Vec2(0.5f, 1));
    confirmLabel_->setPosition(size.width * 0.5f, size.height - 75);
    confirm_->addChild(confirmLabel_);

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    confirm_->addChild(menu);
    if ((confirmButton_ = Utils::createButton("ok-button1.png", "ok-button2.png"))) {
        confirmButton_->setPosition(125, 50);
        confirmButton_->setCallback([this](engine::Ref* sender) { onConfirmImport(sender); });
        menu->addChild(confirmButton_);
    }
    if ((cancelButton_ = Utils::createButton("cancel-button1.png", "cancel-button2.png"))) {
        cancelButton_->setPosition(275, 50);
        cancelButton_->setCallback([this](engine::Ref* sender) { onCancelImport(sender); });
        menu->addChild(cancelButton_);
    }
    confirm_->setVisible(false);
}

void SettingsLayer::onEnter() {
    AbstractLayer::onEnter();
    // After the game scene's own step, like the boards it calls.
    scheduleUpdateWithPriority(1);
}

void SettingsLayer::onExit() {
    unscheduleUpdate();
    AbstractLayer::onExit();
    removeAllChildrenWithCleanup(true);
}

void SettingsLayer::update(float) {
    const bool shown = gameModel_->getGameState() == GAME_STATE_SETTINGS;
    dimLayer_->setVisible(shown);
    mainLayer_->setVisible(shown);
    confirm_->setVisible(shown && confirming_);
    // The board's own buttons wait while the import is being confirmed.
    for (engine::MenuItemSprite* button : {offlineButton_, exportButton_, importButton_, closeButton_})
        if (button) button->setEnabled(!confirming_);
    for (auto* button : notationButtons_)
        if (button) button->setEnabled(!confirming_);
    for (auto* button : buyManyButtons_)
        if (button) button->setEnabled(!confirming_);
    if (!shown && confirming_) onCancelImport(nullptr);
}

void SettingsLayer::showSettings() {
    const Settings& settings = SettingsStore::current();
    GenreWidgets::setPillFrame(offlineButton_, settings.offlineEarnings ? CHOSEN : PLAIN);
    GenreWidgets::setPillText(offlineButton_, settings.offlineEarnings ? "On" : "Off");
    for (size_t i = 0; i < 4; ++i)
        GenreWidgets::setPillFrame(notationButtons_[i], NOTATIONS[i] == settings.notation ? CHOSEN : PLAIN);
    for (size_t i = 0; i < BuyManyChooser::CHOICES.size(); ++i)
        GenreWidgets::setPillFrame(buyManyButtons_[i],
                                   BuyManyChooser::CHOICES[i] == settings.buyMany ? CHOSEN : PLAIN);
}

void SettingsLayer::say(const std::string& text) {
    message_->setString(text.empty() ? " " : text);
}

void SettingsLayer::onClose(engine::Ref*) {
    say("");
    notify(EVT_OPEN_OPTIONS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

namespace {

void changed() {
    SettingsStore::noteChanged();
    if (!SettingsStore::save()) engine::log("Settings: could not be saved");
}

}  // namespace

void SettingsLayer::onOfflineEarnings(engine::Ref*) {
    OfflineEarnings::setEnabled(!SettingsStore::current().offlineEarnings);
    changed();
    showSettings();
    say(SettingsStore::current().offlineEarnings ? "Offline earnings are on: time away counts from now."
                                                 : "");
}

void SettingsLayer::onNotation(int index) {
    if (index < 0 || index >= 4) return;
    SettingsStore::current().notation = NOTATIONS[index];
    changed();
    showSettings();
    say("");
}

void SettingsLayer::onBuyMany(int index) {
    if (index < 0 || index >= int(BuyManyChooser::CHOICES.size())) return;
    SettingsStore::current().buyMany = BuyManyChooser::CHOICES[size_t(index)];
    changed();
    showSettings();
    say("");
}

void SettingsLayer::saveNow() {
    gameModel_->saveGame();
    gameModel_->saveCounter();
    gameModel_->saveStatusAchievement();
    SettingsStore::save();
}

void SettingsLayer::onExport(engine::Ref*) {
    saveNow();
    std::string text, error;
    if (!SaveBundle::exportFolder(writableFolder(), text, error)) {
        say(error);
        return;
    }
    if (clipboard().download) {
        const bool offered = clipboard().download(text + "\n"), copied = clipboard().set(text);
        if (copied || offered)
            say(std::string(copied ? "Copied to the clipboard" : "Not copied to the clipboard") +
                (offered ? std::string(" and offered as ") + SaveBundle::EXPORT_FILE + "." : "."));
        else
            say("The save could not be exported: no clipboard, and no file could be offered.");
        return;
    }
    const bool filed = Utils::replaceFile(writableFolder() + SaveBundle::EXPORT_FILE, text + "\n");
    const bool copied = clipboard().set(text);
    if (copied && filed) {
        say(std::string("Copied to the clipboard and written to ") + SaveBundle::EXPORT_FILE +
            " in the save folder.");
    } else if (filed) {
        say(std::string("Written to ") + SaveBundle::EXPORT_FILE +
            " in the save folder (no clipboard here).");
    } else if (copied) {
        say("Copied to the clipboard (the file could not be written).");
    } else {
        say("The save could not be exported: no clipboard, and the file could not be written.");
    }
}

void SettingsLayer::onImport(engine::Ref*) {
    if (clipboard().choose) {
        say("");
        clipboard().choose();
        return;
    }
    std::string clipText;
    std::string clipError, fileError;
    SaveBundle::Files files;
    const bool haveClip = clipboard().get(clipText);
    bool found = haveClip && SaveBundle::decode(clipText, files, clipError);
    // A save text on the clipboard is what the player means, damaged or not; anything else there
    // (a link, a note) leaves the exported file to try.
    const bool clipIsSave = haveClip && SaveBundle::looksLikeSave(clipText);
    const std::string filePath = writableFolder() + SaveBundle::EXPORT_FILE;
    const std::string fileText = found || clipIsSave ? std::string() : readText(filePath);
    if (!found && !fileText.empty()) found = SaveBundle::decode(fileText, files, fileError);
    if (!found) {
        if (!fileText.empty())
            say(fileError + " Nothing was changed.");
        else if (haveClip)
            say(clipError + " Nothing was changed.");
        else
            say(std::string("Nothing to import: copy a save text first, or put it in ") +
                SaveBundle::EXPORT_FILE + ".");
        return;
    }
    confirmImport(std::move(files));
}

void SettingsLayer::importText(const std::string& text) {
    SaveBundle::Files files;
    std::string error;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        say("Nothing to import: the text is empty.");
    else if (!SaveBundle::decode(text, files, error))
        say(error + " Nothing was changed.");
    else
        confirmImport(std::move(files));
}

void SettingsLayer::confirmImport(SaveBundle::Files files) {
    SavedGame game;
    SaveCodec::parseUserText(files[SAVE_USER_FILE], game);
    BigNumber* money = BigNumber::create();
    money->initialize(game.money.c_str());
    int staff = 0;
    for (const SavedCharacter& character : game.characters) staff += character.level > 0 ? 1 : 0;
    confirmLabel_->setString("It has $ " + Utils::displayText(money) + " and " + std::to_string(staff) +
                             " staff hired. It replaces this game, which is kept in " +
                             SaveBundle::BACKUP_FILE + ".");
    pending_ = std::move(files);
    confirming_ = true;
    say("");
    update(0);
}

void SettingsLayer::onConfirmImport(engine::Ref*) {
    if (!confirming_) return;
    confirming_ = false;
    // The backup must hold the game as it stands, not as the last autosave left it.
    saveNow();
    std::string error;
    const bool written = SaveBundle::writeFolder(writableFolder(), pending_, error);
    pending_.clear();
    update(0);
    if (!written) {
        say(error);
        return;
    }
    SettingsStore::forget();
    say("Imported. The game starts again on the imported save.");
    restart()();
}

void SettingsLayer::onCancelImport(engine::Ref*) {
    confirming_ = false;
    pending_.clear();
    if (confirm_) confirm_->setVisible(false);
}

engine::MenuItemSprite* SettingsLayer::addOpenButton(Face* optionBoard, orbix::OXView* poster) {
    if (!optionBoard) return nullptr;
    // Between the animation switch and the reset button, the one free strip of the board.
    engine::MenuItemSprite* button = GenreWidgets::pillButton(CHOSEN, "Settings", 170, 36, 22);
    if (!button) return nullptr;
    // Into the board's first menu (its close button's), beside the buttons already there.
    engine::Menu* menu = nullptr;
    for (engine::Node* child : optionBoard->getChildren())
        if (!menu) menu = dynamic_cast<engine::Menu*>(child);
    if (!menu) {
        menu = orbix::OXMenu::create();
        menu->setPosition(0, 0);
        optionBoard->addChild(menu);
    }
    button->setPosition(optionBoard->getContentSize().width * 0.5f, 136);
    button->setCallback([poster](engine::Ref*) {
        if (poster) poster->notify(EVT_OPEN_SETTINGS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    });
    menu->addChild(button);
    return button;
}

void SettingsLayer::refreshLegend(engine::Label* legend) {
    const std::string text = NumberNotation::legendText(SettingsStore::current().notation);
    if (!legend || legend->getString() == text) return;
    // As the legend was made: a box 20 points wider than its longest line, so no line wraps.
    legend->setDimensions(0, 0);
    legend->setString(text);
    legend->setDimensions(legend->getContentSize().width + 20, 0);
}
