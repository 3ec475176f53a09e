#include "screens/RestoreLayer.h"

#include <algorithm>
#include <cmath>

#include "data/SaveReport.h"
#include "engine/FileUtils.h"
#include "engine/KeyFocus.h"
#include "engine/Menu.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "screens/SettingsLayer.h"
#include "screens/Spoken.h"
#include "screens/SpokenLabels.h"
#include "text/Translations.h"

namespace {

const engine::Color3B BLUE(128, 215, 255);
const engine::Color3B ORANGE(255, 174, 7);
const engine::Color3B WHITE(255, 255, 255);

const char* const CHOSEN = "buttons/buttonGreen.png";
const char* const PLAIN = "buttons/buttonGray.png";

// Each row, from TEXT_X to its button: when, what kind and the play time on its first line, the
// money below on up to two lines (99 digits in words take that, a little shrunk).
const float TEXT_X = 50;
const float FONT_SIZE = 16;
const float LINE_HEIGHT = 19;
const float BUTTON_WIDTH = 120;
const float FIRST_ROW_TOP = 392;
const float ROW_STEP = 60;

std::string kindText(const std::string& kind) {
    if (kind == "10min") return tr("every 10 min");
    if (kind == "hour") return tr("every hour");
    if (kind == "day") return tr("every day");
    if (kind == Snapshots::BEFORE_IMPORT) return tr("before an import");
    if (kind == Snapshots::BEFORE_RESTORE) return tr("before a restore");
    if (kind == Snapshots::BEFORE_VERSION) return tr("before an update");
    return kind;
}

// The play time a snapshot holds, to the minute.
std::string playText(double seconds) {
    const long minutes = std::isfinite(seconds) && seconds > 0 ? long(seconds / 60) : 0;
    if (minutes < 1) return tr("under a minute");
    if (minutes < 60) return fill(tr("{minutes} min"), {{"minutes", std::to_string(minutes)}});
    if (minutes < 24 * 60)
        return fill(tr("{hours} h {minutes} min"),
                    {{"hours", std::to_string(minutes / 60)}, {"minutes", std::to_string(minutes % 60)}});
    return fill(tr("{days} d {hours} h"), {{"days", std::to_string(minutes / (24 * 60))},
                                           {"hours", std::to_string(minutes / 60 % 24)}});
}

std::string moneyText(const std::string& digits) {
    BigNumber* money = BigNumber::create();
    money->initialize(digits.c_str());
    return "$ " + Utils::displayText(money);
}

}  // namespace

RestoreLayer* RestoreLayer::create() {
    return engine::createObject<RestoreLayer>();
}

bool RestoreLayer::init() {
    if (!AbstractLayer::init()) return false;
    gameModel_ = GameModel::getInstance();
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    addChild(dimLayer_);
    mainLayer_ = engine::Layer::create();
    // Open, the board keeps touches and the keyboard's focus from the play screen beneath it.
    mainLayer_->setModal(true);
    addChild(mainLayer_);
    createContent();
    SpokenLabels::restoreBoard(this);
    createConfirm();
    seenReport_ = SaveReport::count();
    update(0);
    return true;
}

void RestoreLayer::createContent() {
    const GenreWidgets::BoardFrame frame = GenreWidgets::boardFrame(
        mainLayer_, gameModel_->getDisplayResolutionSize(), [this](engine::Ref* sender) { onClose(sender); });
    board_ = frame.board;
    closeButton_ = frame.close;
    engine::Menu* menu = frame.menu;
    const engine::Size board = board_->getContentSize();
    const float middle = board.width * 0.5f;

    engine::Label* title = GenreWidgets::label(tr("Backups"), GenreWidgets::TITLE_FONT, 36, WHITE);
    title->setPosition(middle, board.height - 45);
    board_->addChild(title);

    const float textWidth = board.width - 50 - BUTTON_WIDTH - 15 - TEXT_X;
    for (size_t i = 0; i < ROWS; ++i) {
        const float top = FIRST_ROW_TOP - float(i) * ROW_STEP;
        when_[i] = GenreWidgets::label(" ", GenreWidgets::TEXT_FONT, FONT_SIZE, BLUE);
        when_[i]->setAnchorPoint(engine::Vec2(0, 1));
        when_[i]->setPosition(TEXT_X, top);
        when_[i]->shrinkToWidth(textWidth);
        board_->addChild(when_[i]);
        what_[i] = Utils::createLabel(" ", GenreWidgets::TEXT_FONT, FONT_SIZE);
        what_[i]->setAnchorPoint(engine::Vec2(0, 1));
        what_[i]->setPosition(TEXT_X, top - LINE_HEIGHT);
        what_[i]->setHorizontalAlignment(engine::TextHAlignment::LEFT);
        what_[i]->shrinkToBox(textWidth, 2 * LINE_HEIGHT + 2);
        board_->addChild(what_[i]);
        if ((restoreButtons_[i] = GenreWidgets::pillButton(CHOSEN, tr("Restore"), BUTTON_WIDTH, 34, 20))) {
            restoreButtons_[i]->setPosition(board.width - 50 - BUTTON_WIDTH * 0.5f, top - LINE_HEIGHT - 6);
            restoreButtons_[i]->setCallback([this, i](engine::Ref*) { onChoose(i); });
            menu->addChild(restoreButtons_[i]);
        }
    }

    const float pagerY = FIRST_ROW_TOP - float(ROWS) * ROW_STEP - 12;
    if ((newerButton_ = GenreWidgets::pillButton(PLAIN, tr("Newer"), 130, 38, 22))) {
        newerButton_->setPosition(50 + 65, pagerY);
        newerButton_->setCallback([this](engine::Ref*) { onPage(-1); });
        menu->addChild(newerButton_);
    }
    if ((olderButton_ = GenreWidgets::pillButton(PLAIN, tr("Older"), 130, 38, 22))) {
        olderButton_->setPosition(board.width - 50 - 65, pagerY);
        olderButton_->setCallback([this](engine::Ref*) { onPage(1); });
        menu->addChild(olderButton_);
    }
    pageLabel_ = GenreWidgets::label(" ", GenreWidgets::TEXT_FONT, 17, WHITE);
    pageLabel_->setPosition(middle, pagerY);
    board_->addChild(pageLabel_);

    // Two lines at most, inside the board's inner frame.
    message_ = Utils::createLabel(" ", GenreWidgets::TEXT_FONT, 16);
    message_->setColor(ORANGE);
    message_->setDimensions(board.width - 90, 40);
    message_->setPosition(middle, 68);
    board_->addChild(message_);
}

void RestoreLayer::createConfirm() {
    const GenreWidgets::ConfirmPopUp made = GenreWidgets::confirmPopUp(
        mainLayer_, gameModel_->getDisplayResolutionSize(), tr("Restore this backup?"),
        [this](engine::Ref* sender) { onConfirm(sender); },
        [this](engine::Ref* sender) { onCancel(sender); });
    confirm_ = made.popUp;
    confirmLabel_ = made.message;
    confirmButton_ = made.ok;
    cancelButton_ = made.cancel;
}

void RestoreLayer::onEnter() {
    AbstractLayer::onEnter();
    // After the game scene's own step, like the boards it calls.
    scheduleUpdateWithPriority(1);
}

void RestoreLayer::onExit() {
    unscheduleUpdate();
    AbstractLayer::onExit();
    removeAllChildrenWithCleanup(true);
}

void RestoreLayer::update(float) {
    const bool shown = gameModel_->getGameState() == GAME_STATE_RESTORE_BOARD;
    // What is in the folder now, each time the board opens.
    if (shown && !shown_) reload();
    shown_ = shown;
    dimLayer_->setVisible(shown);
    mainLayer_->setVisible(shown);
    if (!shown && confirming_) onCancel(nullptr);
    confirm_->setVisible(shown && confirming_);
    if (closeButton_) closeButton_->setEnabled(!confirming_);
    showPage();
    if (seenReport_ != SaveReport::count()) {
        seenReport_ = SaveReport::count();
        if (shown) say(SaveReport::text());
    }
}

void RestoreLayer::reload() {
    snapshots_ = Snapshots::list(engine::FileUtils::getInstance()->getWritablePath());
    page_ = 0;
    say(snapshots_.empty() ? tr("No backups yet: the first is made after 10 minutes of play.") : "");
}

void RestoreLayer::showPage() {
    const size_t pages = std::max<size_t>(1, (snapshots_.size() + ROWS - 1) / ROWS);
    page_ = std::min(page_, pages - 1);
    for (size_t i = 0; i < ROWS; ++i) {
        const size_t at = page_ * ROWS + i;
        const bool used = at < snapshots_.size();
        const Snapshots::Info* info = used ? &snapshots_[at] : nullptr;
        std::string when = " ";
        if (used && info->readable)
            when = fill(tr("{when}, {kind}, played {time}"), {{"when", Snapshots::timeText(info->time)},
                                                              {"kind", kindText(info->kind)},
                                                              {"time", playText(info->playTime)}});
        else if (used)
            when = fill(tr("{when}, {kind}"),
                        {{"when", Snapshots::timeText(info->time)}, {"kind", kindText(info->kind)}});
        GenreWidgets::setText(when_[i], when);
        if (!used) {
            GenreWidgets::setText(what_[i], " ");
        } else if (info->readable) {
            GenreWidgets::setText(what_[i], moneyText(info->money));
        } else {
            GenreWidgets::setText(what_[i], tr("damaged, cannot be restored"));
        }
        what_[i]->setColor(info && !info->readable ? ORANGE : WHITE);
        if (restoreButtons_[i]) {
            restoreButtons_[i]->setVisible(used);
            restoreButtons_[i]->setEnabled(used && info->readable && !confirming_);
            GenreWidgets::setPillFrame(restoreButtons_[i], used && info->readable ? CHOSEN : PLAIN);
        }
    }
    GenreWidgets::setText(pageLabel_, snapshots_.empty() ? " "
                                                         : fill(tr("Page {page} of {pages}"),
                                                                {{"page", std::to_string(page_ + 1)},
                                                                 {"pages", std::to_string(pages)}}));
    if (newerButton_) {
        newerButton_->setVisible(pages > 1);
        newerButton_->setEnabled(page_ > 0 && !confirming_);
    }
    if (olderButton_) {
        olderButton_->setVisible(pages > 1);
        olderButton_->setEnabled(page_ + 1 < pages && !confirming_);
    }
}

void RestoreLayer::say(const std::string& text) {
    message_->setString(text.empty() ? " " : text);
    Spoken::say(text);
}

void RestoreLayer::onClose(engine::Ref*) {
    say("");
    notify(EVT_OPEN_SETTINGS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

void RestoreLayer::onPage(int step) {
    if (step < 0 && page_ > 0) --page_;
    if (step > 0 && (page_ + 1) * ROWS < snapshots_.size()) ++page_;
    showPage();
}

void RestoreLayer::onChoose(size_t row) {
    const size_t at = page_ * ROWS + row;
    if (row >= ROWS || at >= snapshots_.size() || !snapshots_[at].readable) return;
    const Snapshots::Info& info = snapshots_[at];
    chosen_ = info.name;
    confirmLabel_->setString(fill(
        tr("From {when}: {money}, played {time}. It replaces this game, which is kept as a backup first."),
        {{"when", Snapshots::timeText(info.time)},
         {"money", moneyText(info.money)},
         {"time", playText(info.playTime)}}));
    confirming_ = true;
    say("");
    update(0);
}

void RestoreLayer::onConfirm(engine::Ref*) {
    if (!confirming_) return;
    confirming_ = false;
    const std::string name = std::move(chosen_);
    chosen_.clear();
    update(0);
    notify(EVT_RESTORE_SNAPSHOT, EVT_TYPE_BUTTON, nullptr, 0, const_cast<std::string*>(&name));
}

void RestoreLayer::onCancel(engine::Ref*) {
    confirming_ = false;
    chosen_.clear();
    if (confirm_) confirm_->setVisible(false);
}

engine::MenuItemSprite* RestoreLayer::addOpenButton(engine::Node* menu, const engine::Vec2& at, float width,
                                                    orbix::OXView* poster) {
    if (!menu) return nullptr;
    engine::MenuItemSprite* button = GenreWidgets::pillButton(CHOSEN, tr("Backups"), width, 52, 28);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setCallback([poster](engine::Ref*) {
        if (poster) poster->notify(EVT_OPEN_RESTORE_BOARD, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    });
    menu->addChild(button);
    return button;
}
