#include "screens/ConversionLayer.h"

#include "engine/KeyFocus.h"
#include "engine/MenuItem.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/ScreenUtils.h"
#include "screens/SettingsLayer.h"

// Each row is 1,000 times the one above it. Case matters: q is quadrillion but Q quintillion, s
// sextillion but S septillion, d decillion but D duodecillion.
const char* const ConversionLayer::LEGEND_TEXT =
    "Legend of Large Numbers\n"
    "1K\t=\t1,000\t=\tOne Thousand\n"
    "1M\t=\t1,000K\t=\tOne Million\n"
    "1B\t=\t1,000M\t=\tOne Billion\n"
    "1T\t=\t1,000B\t=\tOne Trillion\n"
    "1q\t=\t1,000T\t=\tOne Quadrillion\n"
    "1Q\t=\t1,000q\t=\tOne Quintillion\n"
    "1s\t=\t1,000Q\t=\tOne Sextillion\n"
    "1S\t=\t1,000s\t=\tOne Septillion\n"
    "1O\t=\t1,000S\t=\tOne Octillion\n"
    "1N\t=\t1,000O\t=\tOne Nonillion\n"
    "1d\t=\t1,000N\t=\tOne Decillion\n"
    "1U\t=\t1,000d\t=\tOne Undecillion\n"
    "1D\t=\t1,000U\t=\tOne Duodecillion\n";

ConversionLayer* ConversionLayer::create() {
    return engine::createObject<ConversionLayer>();
}

bool ConversionLayer::init() {
    if (!AbstractLayer::init()) return false;
    mainLayer_ = nullptr;
    // The layers come first, since createLayersContent adds the board to mainLayer_.
    createLayers();
    createLayersContent();
    return true;
}

void ConversionLayer::createLayers() {
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    Utils::coverBeyond(dimLayer_, GameModel::getInstance()->getDisplayResolutionSize());
    addChild(dimLayer_);
    mainLayer_ = engine::Layer::create();
    // Open, the board keeps touches from everything beneath it.
    mainLayer_->setModal(true);
    addChild(mainLayer_);
}

void ConversionLayer::createLayersContent() {
    const engine::Size screen = GameModel::getInstance()->getDisplayResolutionSize();

    board_ = Face::createWithSpriteFrameName("convertion_bg.png");
    board_->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    mainLayer_->addChild(board_);
    const engine::Size board = board_->getContentSize();

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    board_->addChild(menu);
    if (engine::MenuItemSprite* close = Utils::createButton("close1.png", "close2.png")) {
        const engine::Size button = close->getContentSize();
        close->setPosition(board.width + button.width * 0.5f - 20, board.height - button.height * 0.5f);
        close->setCallback([this](engine::Ref* sender) { onCloseAchievementBoard(sender); });
        menu->addChild(close);
        engine::KeyFocus::markBackButton(close);
    }

    legendLabel_ = Utils::createLabel(LEGEND_TEXT, "fonts/MYRIADPRO-BOLD.OTF", BodyText::size(22));
    legendLabel_->setPosition(board.width * 0.5f, board.height * 0.5f + 10);
    board_->addChild(legendLabel_);
    // Enlarged, the legend is one column inside the board's frame that scrolls.
    if (BodyText::isEnlarged())
        BodyBox::create(board_, engine::Rect(70, 65, board.width - 140, board.height - 110), {legendLabel_},
                        0, engine::TextVAlignment::CENTER);
}

void ConversionLayer::onExit() {
    AbstractLayer::onExit();
    // The members hold their own references, so the layers and the label outlive this and a later
    // update still finds them.
    removeAllChildrenWithCleanup(true);
}

void ConversionLayer::update(float) {
    const bool shown = GameModel::getInstance()->getGameState() == GAME_STATE_NUMBER_LEGEND;
    dimLayer_->setVisible(shown);
    mainLayer_->setVisible(shown);
    if (shown) SettingsLayer::refreshLegend(legendLabel_);
}

void ConversionLayer::onCloseAchievementBoard(engine::Ref*) {
    notify(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}
