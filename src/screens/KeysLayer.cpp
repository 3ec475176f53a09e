#include "screens/KeysLayer.h"

#include "data/Settings.h"
#include "engine/KeyFocus.h"
#include "engine/Keyboard.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "orbix/OXMenu.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "screens/SettingsLayer.h"
#include "screens/Spoken.h"
#include "screens/SpokenLabels.h"
#include "text/Translations.h"

namespace {

const engine::Color3B ORANGE(255, 174, 7);
const engine::Color3B WHITE(255, 255, 255);
const char* const CHOSEN = "buttons/buttonGreen.png";
const char* const PLAIN = "buttons/buttonGray.png";

// Two columns of rows under the title; the switch and the reset along the bottom.
constexpr size_t ROWS = (KEY_ACTION_COUNT + 1) / 2;
constexpr float FIRST_ROW = 360, ROW_STEP = 26;
// The switches along the bottom.
constexpr float SWITCH_ROW = 88;
constexpr float COLUMN_X[2] = {40, 330};
constexpr float LABEL_WIDTH = 160, KEY_WIDTH = 106, KEY_HEIGHT = 25;

// The key's name as keyboards sold with the player's language print it; letters, digits and the
// F keys read the same everywhere.
std::string keyText(engine::Key key) {
    using engine::Key;
    switch (key) {
        case Key::ESCAPE:
            return trc("key", "Esc");
        case Key::ENTER:
            return trc("key", "Enter");
        case Key::SPACE:
            return trc("key", "Space");
        case Key::TAB:
            return trc("key", "Tab");
        case Key::LEFT:
            return trc("key", "Left");
        case Key::RIGHT:
            return trc("key", "Right");
        case Key::UP:
            return trc("key", "Up");
        case Key::DOWN:
            return trc("key", "Down");
        case Key::PAGE_UP:
            return trc("key", "Page Up");
        case Key::PAGE_DOWN:
            return trc("key", "Page Down");
        case Key::HOME:
            return trc("key", "Home");
        case Key::END:
            return trc("key", "End");
        case Key::INSERT:
            return trc("key", "Insert");
        case Key::DELETE:
            return trc("key", "Delete");
        case Key::BACKSPACE:
            return trc("key", "Backspace");
        default:
            return engine::keyName(key);
    }
}

void changed() {
    SettingsStore::noteChanged();
    if (!SettingsStore::save()) engine::log("Settings: could not be saved");
}

}  // namespace

std::string KeysLayer::keyLabel(const KeyBinding& binding) {
    const std::string key = keyText(binding.key);
    if (key.empty() || !binding.shift) return key;
    return fill(trc("key", "Shift+{key}"), {{"key", key}});
}

KeysLayer* KeysLayer::create() {
    return engine::createObject<KeysLayer>();
}

std::string KeysLayer::actionLabel(KeyAction action) {
    switch (action) {
        case KeyAction::TAP:
            return tr("Tap the machine");
        case KeyAction::PRESS:
            return tr("Press framed button");
        case KeyAction::BACK:
            return tr("Back");
        case KeyAction::NEXT:
            return tr("Next button");
        case KeyAction::PREVIOUS:
            return tr("Previous button");
        case KeyAction::LEFT:
            return tr("Frame left");
        case KeyAction::RIGHT:
            return tr("Frame right");
        case KeyAction::UP:
            return tr("Frame up");
        case KeyAction::DOWN:
            return tr("Frame down");
        case KeyAction::PAGE_PREVIOUS:
            return tr("Previous page");
        case KeyAction::PAGE_NEXT:
            return tr("Next page");
        case KeyAction::STAFF_BOARD:
            return tr("Staff board");
        case KeyAction::PAUSE:
            return tr("Pause and resume");
        case KeyAction::BUY_MANY:
            return tr("Buy-many count");
        case KeyAction::ACHIEVEMENTS:
            return tr("Achievements");
        case KeyAction::STATISTICS:
            return tr("Statistics");
        case KeyAction::LEGEND:
            return tr("Number legend");
        case KeyAction::OPTIONS:
            return tr("Options");
        case KeyAction::SAY_MONEY:
            return tr("Say money and income");
        default:
            return {};
    }
}

bool KeysLayer::init() {
    if (!AbstractLayer::init()) return false;
    gameModel_ = GameModel::getInstance();
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    addChild(dimLayer_);
    mainLayer_ = engine::Layer::create();
    mainLayer_->setModal(true);
    addChild(mainLayer_);
    createContent();
    SpokenLabels::keysPage(this);
    showKeys();
    update(0);
    return true;
}

void KeysLayer::createContent() {
    const GenreWidgets::BoardFrame frame = GenreWidgets::boardFrame(
        mainLayer_, gameModel_->getDisplayResolutionSize(), [this](engine::Ref* sender) { onClose(sender); });
    board_ = frame.board;
    closeButton_ = frame.close;
    engine::Menu* menu = frame.menu;
    const engine::Size board = board_->getContentSize();
    const float middle = board.width * 0.5f;

    engine::Label* title = GenreWidgets::label(tr("Accessibility"), GenreWidgets::TITLE_FONT, 36, WHITE);
    title->setPosition(middle, board.height - 45);
    board_->addChild(title);

    // Two lines at most under the title: what the page waits for, or why a key was refused.
    message_ = Utils::createLabel(" ", GenreWidgets::TEXT_FONT, 16);
    message_->setColor(ORANGE);
    message_->setDimensions(board.width - 90, 36);
    message_->setPosition(middle, board.height - 85);
    board_->addChild(message_);

    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        const KeyAction action = KeyAction(i);
        const float x = COLUMN_X[i / ROWS];
        const float y = FIRST_ROW - float(i % ROWS) * ROW_STEP;
        engine::Label* label = GenreWidgets::label(actionLabel(action), GenreWidgets::TEXT_FONT, 17, WHITE);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(x, y);
        board_->addChild(label);
        GenreWidgets::fitWidth(label, LABEL_WIDTH);
        engine::MenuItemSprite* button = GenreWidgets::pillButton(PLAIN, " ", KEY_WIDTH, KEY_HEIGHT, 16);
        if (!button) continue;
        button->setPosition(x + LABEL_WIDTH + 10 + KEY_WIDTH * 0.5f, y);
        button->setCallback([this, action](engine::Ref*) { onChoose(action); });
        menu->addChild(button);
        keyButtons_[i] = button;
    }

    auto addSwitch = [&](const std::string& text, size_t column, auto onPress) {
        engine::Label* label = GenreWidgets::label(text, GenreWidgets::TEXT_FONT, 17, WHITE);
        label->setAnchorPoint(engine::Vec2(0, 0.5f));
        label->setPosition(COLUMN_X[column], SWITCH_ROW);
        board_->addChild(label);
        GenreWidgets::fitWidth(label, LABEL_WIDTH);
        engine::MenuItemSprite* button = GenreWidgets::pillButton(PLAIN, tr("Off"), KEY_WIDTH, 34, 20);
        if (!button) return button;
        button->setPosition(COLUMN_X[column] + LABEL_WIDTH + 10 + KEY_WIDTH * 0.5f, SWITCH_ROW);
        button->setCallback([this, onPress](engine::Ref* sender) { (this->*onPress)(sender); });
        menu->addChild(button);
        return button;
    };
    thickButton_ = addSwitch(tr("Thick focus frame"), 0, &KeysLayer::onThickFrame);
    motionButton_ = addSwitch(tr("Reduced motion"), 1, &KeysLayer::onReducedMotion);

    // In the top strip, left of the title.
    if ((resetButton_ = GenreWidgets::pillButton(CHOSEN, tr("Default keys"), 150, 34, 17))) {
        resetButton_->setPosition(40 + 75, board.height - 45);
        resetButton_->setCallback([this](engine::Ref* sender) { onReset(sender); });
        menu->addChild(resetButton_);
    }
}

engine::MenuItemSprite* KeysLayer::addOpenButton(Face* settingsBoard, orbix::OXView* poster) {
    if (!settingsBoard) return nullptr;
    engine::MenuItemSprite* button = GenreWidgets::pillButton(CHOSEN, tr("Accessibility"), 150, 34, 17);
    if (!button) return nullptr;
    engine::Menu* menu = GenreWidgets::boardMenu(settingsBoard);
    // Left of the title, in the board's top strip.
    button->setPosition(40 + 75, settingsBoard->getContentSize().height - 45);
    button->setCallback([poster](engine::Ref*) {
        if (poster) poster->notify(EVT_OPEN_KEYS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    });
    menu->addChild(button);
    return button;
}

void KeysLayer::onEnter() {
    AbstractLayer::onEnter();
    scheduleUpdateWithPriority(1);
}

void KeysLayer::onExit() {
    stopWaiting();
    unscheduleUpdate();
    AbstractLayer::onExit();
    removeAllChildrenWithCleanup(true);
}

void KeysLayer::update(float) {
    const bool shown = gameModel_->getGameState() == GAME_STATE_KEYS;
    dimLayer_->setVisible(shown);
    mainLayer_->setVisible(shown);
    if (!shown && waiting_) {
        stopWaiting();
        showKeys();
        say("");
    }
}

void KeysLayer::showKeys() {
    const Settings& settings = SettingsStore::current();
    for (size_t i = 0; i < KEY_ACTION_COUNT; ++i) {
        engine::MenuItemSprite* button = keyButtons_[i];
        if (!button) continue;
        const bool waiting = waiting_ && waitingFor_ == KeyAction(i);
        GenreWidgets::setPillFrame(button, waiting ? CHOSEN : PLAIN);
        GenreWidgets::setPillText(button, waiting ? "?" : keyLabel(settings.keys.get(KeyAction(i))));
    }
    GenreWidgets::setPillFrame(motionButton_, settings.reducedMotion ? CHOSEN : PLAIN);
    GenreWidgets::setPillText(motionButton_, settings.reducedMotion ? tr("On") : tr("Off"));
    GenreWidgets::setPillFrame(thickButton_, settings.thickFocusFrame ? CHOSEN : PLAIN);
    GenreWidgets::setPillText(thickButton_, settings.thickFocusFrame ? tr("On") : tr("Off"));
    engine::KeyFocus::getInstance()->setThickFrame(settings.thickFocusFrame);
}

void KeysLayer::say(const std::string& text) {
    message_->setString(text.empty() ? " " : text);
    Spoken::say(text);
}

void KeysLayer::stopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    engine::KeyDispatcher::getInstance()->setCapture(nullptr);
}

void KeysLayer::onClose(engine::Ref*) {
    stopWaiting();
    showKeys();
    say("");
    notify(EVT_OPEN_SETTINGS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

void KeysLayer::onChoose(KeyAction action) {
    if (waiting_ && waitingFor_ == action) {
        stopWaiting();
        showKeys();
        say("");
        return;
    }
    waiting_ = true;
    waitingFor_ = action;
    engine::KeyDispatcher::getInstance()->setCapture(
        [this](const engine::KeyEvent& event) { return onKey(event); });
    showKeys();
    say(fill(tr("Press the new key for {action}; Esc keeps the old one."),
             {{"action", actionLabel(action)}}));
}

bool KeysLayer::onKey(const engine::KeyEvent& event) {
    if (!waiting_) return false;
    // Esc cancels, except for the action Esc belongs to by default, which it may get back.
    if (event.key == engine::Key::ESCAPE && waitingFor_ != KeyAction::BACK) {
        stopWaiting();
        showKeys();
        say("");
        return true;
    }
    const KeyBinding binding{event.key, event.shift};
    if (event.key == engine::Key::UNKNOWN) {
        say(tr("That key cannot be chosen; press another."));
        return true;
    }
    KeyMap& keys = SettingsStore::current().keys;
    KeyAction clash = waitingFor_;
    if (!keys.set(waitingFor_, binding, &clash)) {
        if (clash != waitingFor_)
            say(fill(tr("{key} is already the key for {action}; press another."),
                     {{"key", keyLabel(binding)}, {"action", actionLabel(clash)}}));
        else
            say(tr("That key cannot be chosen; press another."));
        return true;
    }
    stopWaiting();
    changed();
    showKeys();
    say(fill(tr("{action}: {key}."), {{"action", actionLabel(waitingFor_)}, {"key", keyLabel(binding)}}));
    return true;
}

void KeysLayer::onThickFrame(engine::Ref*) {
    SettingsStore::current().thickFocusFrame = !SettingsStore::current().thickFocusFrame;
    changed();
    showKeys();
}

void KeysLayer::onReducedMotion(engine::Ref*) {
    Settings& settings = SettingsStore::current();
    settings.reducedMotion = !settings.reducedMotion;
    settings.reducedMotionChosen = true;
    changed();
    showKeys();
    say(settings.reducedMotion ? tr("Coins land without bouncing and nothing blinks or drifts.") : "");
}

void KeysLayer::onReset(engine::Ref*) {
    stopWaiting();
    SettingsStore::current().keys.reset();
    changed();
    showKeys();
    say(tr("Every action has its default key again."));
}
