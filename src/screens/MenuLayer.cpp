#include "screens/MenuLayer.h"

#include "engine/KeyFocus.h"
#include "engine/Menu.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "orbix/OXMenu.h"
#include "screens/ScreenUtils.h"
#include "text/Translations.h"

namespace {

const char* const BUTTON_FONT = "fonts/Transformers Movie.ttf";
constexpr float BUTTON_FONT_SIZE = 35;

engine::MenuItemSprite* textButton(const char* normal, const char* selected, const std::string& text) {
    engine::MenuItemSprite* button = Utils::createButton(normal, selected, text, BUTTON_FONT_SIZE,
                                                         BUTTON_FONT, engine::Color3B(255, 255, 255));
    // A missing picture leaves an empty button rather than a hole in the column.
    return button ? button : engine::MenuItemSprite::create(Face::create(), Face::create());
}

}  // namespace

MenuLayer* MenuLayer::create() {
    return engine::createObject<MenuLayer>();
}

bool MenuLayer::init() {
    if (!AbstractLayer::init()) return false;
    initialize();
    return true;
}

void MenuLayer::initialize() {
    mainLayer_ = nullptr;
    createLayers();
    createLayersContent();
}

void MenuLayer::createLayers() {
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    // The dimmer is added before the main layer, so it is drawn beneath the board and does not
    // darken it.
    Utils::coverBeyond(dimLayer_, GameModel::getInstance()->getDisplayResolutionSize());
    addChild(dimLayer_);
    mainLayer_ = engine::Layer::create();
    // Open, the board keeps touches from everything beneath it.
    mainLayer_->setModal(true);
    addChild(mainLayer_);
}

void MenuLayer::createLayersContent() {
    const engine::Size screen = GameModel::getInstance()->getDisplayResolutionSize();

    pauseBoard_ = Face::createWithSpriteFrameName("buttons/pauseBoard.png");
    pauseBoard_->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    mainLayer_->addChild(pauseBoard_);
    const engine::Size board = pauseBoard_->getContentSize();

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    menu->setTag(MENU_TAG);
    pauseBoard_->addChild(menu);

    const char* const green = "buttons/buttonGreen.png";
    const char* const red = "buttons/buttonRed.png";
    resumeButton_ = textButton(green, red, tr("Continue game"));
    resumeButton_->setPosition(board.width * 0.5f, board.height - 110);
    menu->addChild(resumeButton_);
    engine::KeyFocus::markBackButton(resumeButton_);

    // Each further button sits one slot (its predecessor's height and 5 points) lower.
    engine::MenuItemSprite* previous = resumeButton_;
    auto below = [&](const std::string& text) {
        engine::MenuItemSprite* button = textButton(green, red, text);
        button->setPosition(board.width * 0.5f,
                            previous->getPositionY() - previous->getContentSize().height - 5);
        menu->addChild(button);
        previous = button;
        return button;
    };
    achievementButton_ = below(tr("Achievements"));
    statButton_ = below(tr("Statistics"));
    optionButton_ = below(tr("Option"));
    conversionButton_ = below(tr("Conversion"));

    resetButton_ = textButton("buttons/buttonGray.png", "buttons/buttonGray.png", tr("Auto Click"));
    resetButton_->setPosition(
        board.width * 0.5f, optionButton_->getPositionY() - 2 * optionButton_->getContentSize().height - 10);
    Face* lock = Face::createWithSpriteFrameName("buttons/lock-icon.png");
    lock->setPosition(35, lock->getContentSize().height * 0.5f + 5);
    resetButton_->addChild(lock);
    menu->addChild(resetButton_);
}

void MenuLayer::onExit() {
    AbstractLayer::onExit();
    removeAllChildrenWithCleanup(true);
}

// Runs whether the menu is open or not, since this is also what opens and closes it.
void MenuLayer::update(float) {
    const bool shown = GameModel::getInstance()->getGameState() == GAME_STATE_PAUSE_MENU;
    if (auto* menu =
            dynamic_cast<engine::Menu*>(pauseBoard_ ? pauseBoard_->getChildByTag(MENU_TAG) : nullptr)) {
        // The menu is switched off along with the picture, so that its buttons are enabled only in
        // the pause state.
        menu->setEnabled(shown);
    }
    dimLayer_->setVisible(shown);
    mainLayer_->setVisible(shown);
}
