#include "screens/SettingsLayer.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

#include "data/FileStore.h"
#include "data/SaveCodec.h"
#include "data/SaveReport.h"
#include "data/Settings.h"
#include "engine/FileUtils.h"
#include "engine/KeyFocus.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "model/OfflineEarnings.h"
#include "numeric/BigNumber.h"
#include "numeric/NumberNotation.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/BuyManyChooser.h"
#include "screens/GenreWidgets.h"
#include "screens/KeysLayer.h"
#include "screens/RestoreLayer.h"
#include "screens/SaveNotice.h"
#include "screens/ScreenUtils.h"
#include "screens/SpeechSwitch.h"
#include "screens/Spoken.h"
#include "screens/SpokenLabels.h"
#include "text/LocalNumbers.h"
#include "text/Translations.h"

namespace {

const engine::Color3B BLUE(128, 215, 255);
const engine::Color3B ORANGE(255, 174, 7);
const engine::Color3B WHITE(255, 255, 255);

const char* const CHOSEN = "buttons/buttonGreen.png";
// What the number legend leaves free of its board's height: the frame and the close button.
constexpr float LEGEND_MARGIN = 110;
// A legend longer than this many units takes a second column, the child of its board with this tag.
constexpr size_t LEGEND_COLUMN_LINES = 16;
constexpr int LEGEND_COLUMN_TAG = 7401;
// The board's frame on either side of the legend, together.
constexpr float LEGEND_SIDES = 140;
// The legend's own size, as its board makes it.
constexpr float LEGEND_FONT_SIZE = 22;
const char* const PLAIN = "buttons/buttonGray.png";

const Notation NOTATIONS[] = {Notation::WORDS, Notation::LETTERS, Notation::SCIENTIFIC,
                              Notation::ENGINEERING};
// Each notation's button is as wide as its example needs.
const float NOTATION_WIDTHS[] = {160, 66, 100, 186};
// The languages' own names, in the order of Languages::all().
const char* const LANGUAGE_NAMES[] = {"English", "Deutsch", "Français", "Español", "Русский"};
constexpr float LANGUAGE_WIDTH = 74;
// Under the title, above the offline earnings.
constexpr float LANGUAGE_ROW_Y = 387;

// The words notation's example in the player's language; the others read alike in every one.
std::string notationExample(Notation notation) {
    if (notation != Notation::WORDS) return NumberNotation::example(notation);
    engine::RefPtr<BigNumber> number = BigNumber::create();
    number->initialize("2000000000");
    return LocalNumbers::words(number, Translations::getInstance()->getLanguage());
}

bool sdlGet(std::string& text) {
    if (!SDL_HasClipboardText()) return false;
    char* got = SDL_GetClipboardText();
    if (!got) return false;
    // SDL hands out a copy that the caller must give back with SDL_free, so the text is copied
    // into the string first. An empty text counts as no clipboard at all.
    text = got;
    SDL_free(got);
    return !text.empty();
}

bool sdlSet(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

SettingsLayer::Clipboard& clipboard() {
    // Made on first use and handed out by reference, so that setClipboard can replace the
    // functions in place for later calls.
    static SettingsLayer::Clipboard board{sdlGet, sdlSet};
    return board;
}

std::string writableFolder() {
    return engine::FileUtils::getInstance()->getWritablePath();
}

}  // namespace

SettingsLayer* SettingsLayer::create() {
    return engine::createObject<SettingsLayer>();
}

void SettingsLayer::setClipboard(Clipboard board) {
    // Both functions or neither: calling an empty std::function throws, so a half-filled board is
    // dropped for the SDL pair. Passing an empty Clipboard therefore restores the default.
    clipboard() = board.get && board.set ? std::move(board) : Clipboard{sdlGet, sdlSet};
}

const SettingsLayer::Clipboard& SettingsLayer::getClipboard() {
    return clipboard();
}

bool SettingsLayer::init() {
    if (!AbstractLayer::init()) return false;
    gameModel_ = GameModel::getInstance();
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    addChild(dimLayer_);
    mainLayer_ = engine::Layer::create();
    // Open, the board keeps touches and the keyboard's focus from everything beneath it.
    mainLayer_->setModal(true);
    addChild(mainLayer_);
    createContent();
    createConfirm();
    SpokenLabels::settingsBoard(this);
    seenReport_ = SaveReport::count();
    showSettings();
    update(0);
    return true;
}

void SettingsLayer::createContent() {
    const GenreWidgets::BoardFrame frame = GenreWidgets::boardFrame(
        mainLayer_, gameModel_->getDisplayResolutionSize(), [this](engine::Ref* sender) { onClose(sender); });
    board_ = frame.board;
    closeButton_ = frame.close;
    engine::Menu* menu = frame.menu;
    const engine::Size board = board_->getContentSize();
    const float middle = board.width * 0.5f;

    auto heading = [&](const std::string& text, float y) {
        engine::Label* label = GenreWidgets::label(text, GenreWidgets::TITLE_FONT, 26, BLUE);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(50, y);
        board_->addChild(label);
        return label;
    };
    auto note = [&](const std::string& text, float y) {
        engine::Label* label = GenreWidgets::label(text, GenreWidgets::TEXT_FONT, BodyText::size(16), WHITE);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(50, y);
        board_->addChild(label);
        if (!BodyText::isEnlarged()) {
            GenreWidgets::fitWidth(label, board.width - 100);
            return;
        }
        // Between the heading above and the row below, wrapped, scrolling what does not fit.
        label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        BodyBox::create(board_, engine::Rect(50, y - 15, board.width - 100, 28), {label}, 0,
                        engine::TextVAlignment::CENTER);
    };

    engine::Label* title = GenreWidgets::label(tr("Settings"), GenreWidgets::TITLE_FONT, 36, WHITE);
    title->setPosition(middle, board.height - 45);
    board_->addChild(title);
    KeysLayer::addOpenButton(board_, this);
    SpeechSwitch::addTo(board_);

    // Each language by its own name, so a player lost in another one still finds theirs.
    heading(tr("Language"), LANGUAGE_ROW_Y);
    float languageX = board.width - 50;
    for (size_t i = Languages::all().size(); i-- > 0;) {
        const float width = LANGUAGE_WIDTH;
        engine::MenuItemSprite* button = GenreWidgets::pillButton(PLAIN, LANGUAGE_NAMES[i], width, 34, 16);
        if (!button) continue;
        button->setPosition(languageX - width * 0.5f, LANGUAGE_ROW_Y);
        button->setCallback([this, i](engine::Ref*) { onLanguage(int(i)); });
        menu->addChild(button);
        languageButtons_[i] = button;
        languageX -= width + 8;
    }

    heading(tr("Offline earnings"), 345);
    note(tr("While away, the staff earn half their income, for up to 8 hours."), 318);
    if ((offlineButton_ = GenreWidgets::pillButton(PLAIN, tr("Off"), 110, 40, 22))) {
        offlineButton_->setPosition(board.width - 105, 345);
        offlineButton_->setCallback([this](engine::Ref* sender) { onOfflineEarnings(sender); });
        menu->addChild(offlineButton_);
    }

    engine::Label* numbers = heading(tr("Numbers"), 282);
    createTextSizeRow(menu, 50 + numbers->getContentSize().width * numbers->getScaleX() + 24);
    float x = 50;
    for (size_t i = 0; i < 4; ++i) {
        const float width = NOTATION_WIDTHS[i];
        engine::MenuItemSprite* button =
            GenreWidgets::pillButton(PLAIN, notationExample(NOTATIONS[i]), width, 40, 18);
        if (!button) continue;
        button->setPosition(x + width * 0.5f, 246);
        button->setCallback([this, i](engine::Ref*) { onNotation(int(i)); });
        menu->addChild(button);
        notationButtons_[i] = button;
        x += width + 10;
    }

    heading(tr("Buy many (staff level-ups)"), 200);
    for (size_t i = 0; i < BuyManyChooser::CHOICES.size(); ++i) {
        const int choice = BuyManyChooser::CHOICES[i];
        const std::string text = BuyManyChooser::caption(choice);
        engine::MenuItemSprite* button = GenreWidgets::pillButton(PLAIN, text, 90, 40, 22);
        if (!button) continue;
        button->setPosition(50 + 45 + float(i) * 100, 163);
        button->setCallback([this, i](engine::Ref*) { onBuyMany(int(i)); });
        menu->addChild(button);
        buyManyButtons_[i] = button;
    }

    // Beside the buy-many row, right of its four buttons.
    engine::Label* hintHeading = GenreWidgets::label(tr("Best-buy hint"), GenreWidgets::TITLE_FONT, 26, BLUE);
    hintHeading->setAnchorPoint(engine::Vec2(1, 0.5f));
    hintHeading->setPosition(board.width - 50, 200);
    board_->addChild(hintHeading);
    if ((bestBuyButton_ = GenreWidgets::pillButton(PLAIN, tr("Off"), 110, 40, 22))) {
        bestBuyButton_->setPosition(board.width - 105, 163);
        bestBuyButton_->setCallback([this](engine::Ref* sender) { onBestBuyHint(sender); });
        menu->addChild(bestBuyButton_);
    }

    if ((exportButton_ = GenreWidgets::pillButton(CHOSEN, tr("Export"), 170, 52, 28))) {
        exportButton_->setPosition(middle - 185, 112);
        exportButton_->setCallback([this](engine::Ref* sender) { onExport(sender); });
        menu->addChild(exportButton_);
    }
    if ((importButton_ = GenreWidgets::pillButton(CHOSEN, tr("Import"), 170, 52, 28))) {
        importButton_->setPosition(middle, 112);
        importButton_->setCallback([this](engine::Ref* sender) { onImport(sender); });
        menu->addChild(importButton_);
    }
    backupsButton_ = RestoreLayer::addOpenButton(menu, engine::Vec2(middle + 185, 112), 170, this);

    // Two lines at most, inside the board's inner frame.
    message_ = Utils::createLabel(" ", GenreWidgets::TEXT_FONT, BodyText::size(16));
    message_->setColor(ORANGE);
    message_->setDimensions(board.width - 90, 40);
    message_->setPosition(middle, 62);
    board_->addChild(message_);
    if (BodyText::isEnlarged())
        BodyBox::create(board_, engine::Rect(45, 42, board.width - 90, 42), {message_}, 0,
                        engine::TextVAlignment::CENTER);
}

void SettingsLayer::createTextSizeRow(engine::Node* menu, float left) {
    // On the numbers' heading line, right of it: its heading, then the three sizes to the edge.
    const engine::Size board = board_->getContentSize();
    constexpr float WIDTH = 70, GAP = 8, Y = 284;
    const size_t count = std::size(SettingsStore::TEXT_SIZES);
    float x = board.width - 50 - float(count) * WIDTH - float(count - 1) * GAP;
    engine::Label* heading = GenreWidgets::label(tr("Text size"), GenreWidgets::TITLE_FONT, 26, BLUE);
    heading->setAnchorPoint(engine::Vec2(1, 0.5f));
    heading->setPosition(x - 12, Y);
    board_->addChild(heading);
    // Clear of the numbers' heading, however long either is in the player's language.
    GenreWidgets::fitWidth(heading, x - 12 - left);
    for (size_t i = 0; i < count; ++i) {
        const std::string caption =
            fill(tr("{percent} %"), {{"percent", std::to_string(SettingsStore::TEXT_SIZES[i])}});
        engine::MenuItemSprite* button = GenreWidgets::pillButton(PLAIN, caption, WIDTH, 34, 16);
        if (!button) continue;
        button->setPosition(x + WIDTH * 0.5f, Y);
        button->setCallback([this, i](engine::Ref*) { onTextSize(int(i)); });
        menu->addChild(button);
        textSizeButtons_[i] = button;
        x += WIDTH + GAP;
    }
}

void SettingsLayer::createConfirm() {
    const GenreWidgets::ConfirmPopUp made = GenreWidgets::confirmPopUp(
        mainLayer_, gameModel_->getDisplayResolutionSize(), tr("Import this save?"),
        [this](engine::Ref* sender) { onConfirmImport(sender); },
        [this](engine::Ref* sender) { onCancelImport(sender); });
    confirm_ = made.popUp;
    confirmLabel_ = made.message;
    confirmButton_ = made.ok;
    cancelButton_ = made.cancel;
}

void SettingsLayer::onEnter() {
    AbstractLayer::onEnter();
    // After the game scene's own step, like the boards it calls.
    scheduleUpdateWithPriority(1);
}

void SettingsLayer::onExit() {
    unscheduleUpdate();
    AbstractLayer::onExit();
    // The content is built in init and not in onEnter, so after this the layer is empty and
    // showing the settings again takes a new one.
    removeAllChildrenWithCleanup(true);
}

void SettingsLayer::update(float) {
    const bool shown = gameModel_->getGameState() == GAME_STATE_SETTINGS;
    dimLayer_->setVisible(shown);
    mainLayer_->setVisible(shown);
    confirm_->setVisible(shown && confirming_);
    // The board's own buttons wait while the import is being confirmed.
    for (engine::MenuItemSprite* button :
         {offlineButton_, bestBuyButton_, exportButton_, importButton_, backupsButton_, closeButton_})
        if (button) button->setEnabled(!confirming_);
    for (auto* button : notationButtons_)
        if (button) button->setEnabled(!confirming_);
    for (auto* button : buyManyButtons_)
        if (button) button->setEnabled(!confirming_);
    for (auto* button : languageButtons_)
        if (button) button->setEnabled(!confirming_);
    for (auto* button : textSizeButtons_)
        if (button) button->setEnabled(!confirming_);
    if (!shown && confirming_) onCancelImport(nullptr);
    // The controller says how an export or import it carried out went.
    if (seenReport_ != SaveReport::count()) {
        seenReport_ = SaveReport::count();
        say(SaveReport::text());
    }
}

void SettingsLayer::showSettings() {
    const Settings& settings = SettingsStore::current();
    GenreWidgets::setPillFrame(offlineButton_, settings.offlineEarnings ? CHOSEN : PLAIN);
    GenreWidgets::setPillText(offlineButton_, settings.offlineEarnings ? tr("On") : tr("Off"));
    GenreWidgets::setPillFrame(bestBuyButton_, settings.bestBuyHint ? CHOSEN : PLAIN);
    GenreWidgets::setPillText(bestBuyButton_, settings.bestBuyHint ? tr("On") : tr("Off"));
    for (size_t i = 0; i < 4; ++i)
        GenreWidgets::setPillFrame(notationButtons_[i], NOTATIONS[i] == settings.notation ? CHOSEN : PLAIN);
    const Language language = Translations::getInstance()->getLanguage();
    for (size_t i = 0; i < languageButtons_.size(); ++i)
        GenreWidgets::setPillFrame(languageButtons_[i], Languages::all()[i] == language ? CHOSEN : PLAIN);
    for (size_t i = 0; i < BuyManyChooser::CHOICES.size(); ++i)
        GenreWidgets::setPillFrame(buyManyButtons_[i],
                                   BuyManyChooser::CHOICES[i] == settings.buyMany ? CHOSEN : PLAIN);
    for (size_t i = 0; i < textSizeButtons_.size(); ++i)
        GenreWidgets::setPillFrame(
            textSizeButtons_[i], SettingsStore::TEXT_SIZES[i] == SettingsStore::textSize() ? CHOSEN : PLAIN);
}

void SettingsLayer::say(const std::string& text) {
    message_->setString(text.empty() ? " " : text);
    Spoken::say(text);
}

void SettingsLayer::onClose(engine::Ref*) {
    // Cleared on the way out, so an old message does not greet the player on the next visit.
    say("");
    notify(EVT_OPEN_OPTIONS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

namespace {

// Called after the new value is in the settings, since this is what writes them out. A failed
// write is only logged, and the handler carries on.
void changed() {
    SettingsStore::noteChanged();
    if (!SettingsStore::save()) engine::log("Settings: could not be saved");
}

}  // namespace

void SettingsLayer::onOfflineEarnings(engine::Ref*) {
    OfflineEarnings::setEnabled(!SettingsStore::current().offlineEarnings);
    changed();
    showSettings();
    say(SettingsStore::current().offlineEarnings ? tr("Offline earnings are on: time away counts from now.")
                                                 : "");
}

void SettingsLayer::onBestBuyHint(engine::Ref*) {
    SettingsStore::current().bestBuyHint = !SettingsStore::current().bestBuyHint;
    changed();
    showSettings();
    say(SettingsStore::current().bestBuyHint
            ? tr("The upgrade board marks the purchase that pays for itself soonest.")
            : "");
}

void SettingsLayer::onNotation(int index) {
    if (index < 0 || index >= 4) return;
    // Amounts made by Utils::displayText follow from their next formatting on, as it reads the
    // notation at each call.
    SettingsStore::current().notation = NOTATIONS[index];
    changed();
    showSettings();
    say("");
}

void SettingsLayer::onBuyMany(int index) {
    if (index < 0 || index >= int(BuyManyChooser::CHOICES.size())) return;
    // The choice itself is stored, not its index, and showSettings finds the button by comparing
    // values.
    SettingsStore::current().buyMany = BuyManyChooser::CHOICES[size_t(index)];
    changed();
    showSettings();
    say("");
}

void SettingsLayer::onLanguage(int index) {
    if (index < 0 || index >= int(Languages::all().size())) return;
    const Language language = Languages::all()[size_t(index)];
    SettingsStore::current().language = Languages::code(language);
    changed();
    if (language == Translations::getInstance()->getLanguage()) return;
    Translations::getInstance()->setLanguage(language);
    notify(EVT_LANGUAGE_CHANGED, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

void SettingsLayer::onTextSize(int index) {
    if (index < 0 || index >= int(std::size(SettingsStore::TEXT_SIZES))) return;
    const int before = SettingsStore::textSize();
    // The player's pick wins over a size the command line gave for this run.
    SettingsStore::setRunTextSize(0);
    SettingsStore::current().textSize = SettingsStore::TEXT_SIZES[index];
    changed();
    if (SettingsStore::textSize() == before) return;
    // The screens' texts are sized as they are made: every one is made again, as for a language.
    notify(EVT_LANGUAGE_CHANGED, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

void SettingsLayer::onExport(engine::Ref*) {
    notify(EVT_EXPORT_SAVE, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

void SettingsLayer::onImport(engine::Ref*) {
    if (clipboard().choose) {
        say("");
        clipboard().choose();
        return;
    }
    std::string clipText;
    PlayerText clipError, fileError;
    SaveBundle::Files files;
    const bool haveClip = clipboard().get(clipText);
    bool found = haveClip && SaveBundle::decode(clipText, files, clipError);
    std::string chosen = found ? clipText : std::string();
    // A save text on the clipboard is what the player means, damaged or not; anything else there
    // (a link, a note) leaves the exported file to try.
    const bool clipIsSave = haveClip && SaveBundle::looksLikeSave(clipText);
    const std::string filePath = writableFolder() + SaveBundle::EXPORT_FILE;
    std::string fileText;
    const bool fileRead = !found && !clipIsSave && SaveBundle::readTextFile(filePath, fileText, fileError);
    if (fileRead && !fileText.empty() && (found = SaveBundle::decode(fileText, files, fileError)))
        chosen = fileText;
    if (!found) {
        if (!fileText.empty() || fileError.getEnglish() == SaveBundle::TOO_LONG)
            say(fill(tr("{problem} Nothing was changed."), {{"problem", SaveNotice::shownText(fileError)}}));
        else if (haveClip)
            say(fill(tr("{problem} Nothing was changed."), {{"problem", SaveNotice::shownText(clipError)}}));
        else
            say(fill(tr("Nothing to import: copy a save text first, or put it in {file}."),
                     {{"file", SaveBundle::EXPORT_FILE}}));
        return;
    }
    confirmImport(chosen, std::move(files));
}

void SettingsLayer::importText(const std::string& text) {
    SaveBundle::Files files;
    PlayerText error;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos)
        say(tr("Nothing to import: the text is empty."));
    else if (!SaveBundle::decode(text, files, error))
        say(fill(tr("{problem} Nothing was changed."), {{"problem", SaveNotice::shownText(error)}}));
    else
        confirmImport(text, std::move(files));
}

void SettingsLayer::confirmImport(const std::string& text, SaveBundle::Files files) {
    SavedGame game;
    SaveCodec::parseUserText(files[SAVE_USER_FILE], game);
    BigNumber* money = BigNumber::create();
    money->initialize(game.money.c_str());
    int staff = 0;
    for (const SavedCharacter& character : game.characters) staff += character.level > 0 ? 1 : 0;
    confirmLabel_->setString(
        fill(trn("It has $ {money} and {count} staff hired. It replaces this game, which is "
                 "kept in {file}.",
                 "It has $ {money} and {count} staff hired. It replaces this game, which is "
                 "kept in {file}.",
                 static_cast<unsigned long long>(staff)),
             {{"money", Utils::displayText(money)},
              {"count", std::to_string(staff)},
              {"file", SaveBundle::BACKUP_FILE}}));
    pending_ = text;
    confirming_ = true;
    say("");
    update(0);
}

void SettingsLayer::onConfirmImport(engine::Ref*) {
    if (!confirming_) return;
    confirming_ = false;
    const std::string text = std::move(pending_);
    pending_.clear();
    update(0);
    // The controller keeps the game as it stands, imports and starts the game again on it, or
    // says here what went wrong.
    notify(EVT_IMPORT_SAVE, EVT_TYPE_BUTTON, nullptr, 0, const_cast<std::string*>(&text));
}

// Also called by update with a null sender, so the argument must stay unused. The board's buttons
// come back with the next update, which sees confirming_ down.
void SettingsLayer::onCancelImport(engine::Ref*) {
    confirming_ = false;
    pending_.clear();
    if (confirm_) confirm_->setVisible(false);
}

engine::MenuItemSprite* SettingsLayer::addOpenButton(Face* optionBoard, orbix::OXView* poster) {
    if (!optionBoard) return nullptr;
    // Between the animation switch and the reset button, the one free strip of the board.
    engine::MenuItemSprite* button = GenreWidgets::pillButton(CHOSEN, tr("Settings"), 170, 36, 22);
    if (!button) return nullptr;
    // Into the board's first menu (its close button's), beside the buttons already there.
    engine::Menu* menu = GenreWidgets::boardMenu(optionBoard);
    button->setPosition(optionBoard->getContentSize().width * 0.5f, 136);
    button->setCallback([poster](engine::Ref*) {
        if (poster) poster->notify(EVT_OPEN_SETTINGS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    });
    menu->addChild(button);
    return button;
}

namespace {

// As the legend was made: a box 20 points wider than its longest line, so no line wraps; smaller
// when the lines are more than the board holds.
void setLegendColumn(engine::Label* label, const std::string& text, float room) {
    label->clearFit();
    label->setDimensions(0, 0);
    label->setString(text);
    label->setDimensions(label->getContentSize().width + 20, 0);
    if (room > 0 && label->getContentSize().height > room)
        label->shrinkToBox(label->getDimensions().width, room);
}

}  // namespace

void SettingsLayer::refreshLegend(engine::Label* legend) {
    std::string text =
        LocalNumbers::legend(SettingsStore::current().notation, Translations::getInstance()->getLanguage(),
                             tr("Legend of Large Numbers"));
    if (!legend || !legend->getParent()) return;
    // Enlarged, its box wraps and scrolls it: one column at the player's size.
    if (BodyText::isEnlarged()) {
        GenreWidgets::setText(legend, text);
        return;
    }
    engine::Node* board = legend->getParent();
    auto* second = dynamic_cast<engine::Label*>(board->getChildByTag(LEGEND_COLUMN_TAG));
    std::string rest;
    // The letters' long list goes in two columns, rows side by side.
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    if (lines > LEGEND_COLUMN_LINES) {
        size_t cut = 0;
        for (size_t i = 0; i < LEGEND_COLUMN_LINES + 1; ++i) cut = text.find('\n', cut) + 1;
        rest = " \n" + text.substr(cut);
        text = text.substr(0, cut);
    }
    if (legend->getString() == text && (second ? second->getString() : std::string()) == rest) return;
    const engine::Size size = board->getContentSize();
    const float room = size.height - LEGEND_MARGIN;
    legend->setFontSize(LEGEND_FONT_SIZE);
    setLegendColumn(legend, text, room);
    if (rest.empty()) {
        legend->setPosition(size.width * 0.5f, size.height * 0.5f + 10);
        if (second) second->removeFromParent();
        return;
    }
    if (!second) {
        second = Utils::createLabel(" ", legend->getStyle().fontFile, LEGEND_FONT_SIZE);
        board->addChild(second, legend->getLocalZOrder(), LEGEND_COLUMN_TAG);
    }
    // Both columns hold as many lines, so they come out at one size, rows side by side; smaller
    // again when the two are wider than the board's inner frame.
    second->setFontSize(LEGEND_FONT_SIZE);
    setLegendColumn(second, rest, room);
    const float gap = 10, inner = size.width - LEGEND_SIDES;
    float total = legend->getContentSize().width + gap + second->getContentSize().width;
    if (total > inner) {
        for (engine::Label* column : {legend, second}) {
            column->setFontSize(LEGEND_FONT_SIZE * inner / total);
            setLegendColumn(column, column->getString(), room);
        }
        total = legend->getContentSize().width + gap + second->getContentSize().width;
    }
    const float left = (size.width - total) * 0.5f;
    legend->setPosition(left + legend->getContentSize().width * 0.5f, size.height * 0.5f + 10);
    second->setPosition(left + total - second->getContentSize().width * 0.5f, size.height * 0.5f + 10);
}
