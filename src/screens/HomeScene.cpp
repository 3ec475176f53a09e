#include "screens/HomeScene.h"

#include <string>

#include "bridge/HostBridge.h"
#include "engine/Sprite.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXLayer.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/ScreenUtils.h"
#include "screens/Spoken.h"
#include "sound/SoundModel.h"
#include "text/Translations.h"

namespace {

const char* const TITLE_FONT = "fonts/Transformers Movie.ttf";
const float BUTTON_Y = 50;
const char* const NOTICE_FONT = "fonts/MYRIADPRO-BOLD.OTF";
// The share notice: above the button row, narrower than the play area.
const float NOTICE_Y = 110;
const float NOTICE_WIDTH = 620;

}  // namespace

HomeScene* HomeScene::create() {
    return engine::createObject<HomeScene>();
}

HomeScene::HomeScene() = default;
HomeScene::~HomeScene() = default;

bool HomeScene::init() {
    if (!AbstractScene::init()) return false;
    // The model has to be set before the content is built, because createLayersContent asks it for
    // the screen size and showStartOrContinue asks it for the saved game.
    gameModel_ = GameModel::getInstance();
    started_ = false;
    // The content is added to these layers, so they have to exist first.
    createLayers();
    createLayersContent();
    // Right away, so not even the first frame shows both captions on one spot.
    showStartOrContinue();
    scheduleUpdate();
    return true;
}

void HomeScene::createLayers() {
    pictureLayer_ = orbix::OXLayer::create();
    menuLayer_ = orbix::OXLayer::create();
    addChild(pictureLayer_);
    addChild(menuLayer_);
}

void HomeScene::createLayersContent() {
    const engine::Size visible = gameModel_->getDisplayResolutionSize();
    const float w = visible.width, h = visible.height;

    if (engine::Sprite* background = engine::Sprite::create("special-texture/homebackground.jpg")) {
        background->setPosition(engine::Vec2(w / 2, h / 2));
        pictureLayer_->addChild(background, 0);
        Utils::extendBackdrop(pictureLayer_, background, 0, visible);
    }
    if (engine::Sprite* left = engine::Sprite::create("special-texture/leftforeground.png")) {
        left->setPosition(engine::Vec2(left->getContentSize().width / 2 - 80, h / 2));
        pictureLayer_->addChild(left, 2);
    }
    if (engine::Sprite* right = engine::Sprite::create("special-texture/rightforeground.png")) {
        right->setPosition(engine::Vec2(w - right->getContentSize().width / 2 + 150, h / 2 - 70));
        pictureLayer_->addChild(right, 1);
    }
    if (engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("logo.png")) {
        logo->setAnchorPoint(engine::Vec2(1, 0.5f));
        logo->setPosition(engine::Vec2(w - 10, h * 550 / 640 + 10));
        pictureLayer_->addChild(logo, 4);
    }

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menuLayer_->addChild(menu);

    const engine::Color3B white(255, 255, 255);
    playButton_ = Utils::createButton("buttons/buttonGreen.png", "buttons/buttonRed.png", tr("Start game"),
                                      35, TITLE_FONT, white);
    continueButton_ = Utils::createButton("buttons/buttonRed.png", "buttons/buttonRed.png",
                                          tr("Continue game"), 35, TITLE_FONT, white);
    facebookButton_ = Utils::createButton("facebook-share1.png", "facebook-share2.png");
    rateButton_ = Utils::createButton("rating1.png", "rating2.png");

    const float continueWidth = continueButton_ ? continueButton_->getContentSize().width : 0;
    if (playButton_) playButton_->setPosition(engine::Vec2(w / 2, BUTTON_Y));
    if (continueButton_) continueButton_->setPosition(engine::Vec2(w / 2, BUTTON_Y));
    if (facebookButton_)
        facebookButton_->setPosition(engine::Vec2(
            w / 2 - continueWidth / 2 - 10 - facebookButton_->getContentSize().width / 2, BUTTON_Y));
    if (rateButton_)
        rateButton_->setPosition(
            engine::Vec2(w / 2 + continueWidth / 2 + 10 + rateButton_->getContentSize().width / 2, BUTTON_Y));

    for (engine::MenuItemSprite* button :
         {playButton_.get(), continueButton_.get(), facebookButton_.get(), rateButton_.get()}) {
        if (!button) continue;
        button->setCallback([this](engine::Ref* sender) { onButtonClick(sender); });
        menu->addChild(button);
    }
    // A host with no page to rate the game on gets no rate button.
    if (rateButton_ && !HostBridge::getInstance()->canCallStore()) {
        rateButton_->setVisible(false);
        rateButton_->setEnabled(false);
    }

    // A dark strip across the middle of the screen above the buttons, its text wrapped inside it.
    notice_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 170));
    noticeLabel_ = Utils::createLabel(" ", NOTICE_FONT, BodyText::size(20));
    noticeLabel_->setDimensions(NOTICE_WIDTH - 30, 0);
    noticeLabel_->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    notice_->addChild(noticeLabel_);
    notice_->setVisible(false);
    menuLayer_->addChild(notice_, 1);
}

void HomeScene::showNotice(const std::string& text) {
    if (!notice_ || text.empty()) return;
    noticeLabel_->setString(text);
    Spoken::say(text);
    const engine::Size label = noticeLabel_->getContentSize();
    const engine::Size strip(NOTICE_WIDTH, label.height + 16);
    notice_->setContentSize(strip);
    const float w = gameModel_->getDisplayResolutionSize().width;
    notice_->setPosition(engine::Vec2((w - strip.width) / 2, NOTICE_Y));
    noticeLabel_->setPosition(engine::Vec2(strip.width / 2, strip.height / 2));
    notice_->setVisible(true);
    noticeLeft_ = NOTICE_SECONDS;
}

void HomeScene::update(float dt) {
    SoundModel::getInstance()->update(dt);
    showStartOrContinue();
    if (noticeLeft_ > 0 && (noticeLeft_ -= dt) <= 0 && notice_) notice_->setVisible(false);
}

void HomeScene::showStartOrContinue() {
    const bool saved = gameModel_->isSavedGame();
    if (continueButton_) {
        // Visibility and enabling change together, since both buttons lie on the same spot and
        // only the one on show may take the press.
        continueButton_->setVisible(saved);
        continueButton_->setEnabled(saved);
    }
    if (playButton_) {
        playButton_->setVisible(!saved);
        playButton_->setEnabled(!saved);
    }
}

void HomeScene::onButtonClick(engine::Ref* sender) {
    if (!sender) return;
    if (sender == playButton_.get() || sender == continueButton_.get()) {
        // Once per home scene: a second press before the scene change would build a second game.
        if (started_) return;
        started_ = true;
        notify(EVT_START_GAME, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    } else if (sender == rateButton_.get()) {
        HostBridge::getInstance()->callStore();
    } else if (sender == facebookButton_.get()) {
        // The total earned over every session, not what is in the pocket now.
        BigNumber* total = gameModel_->getCounter() ? gameModel_->getCounter()->getTotalMoney() : nullptr;
        showNotice(HostBridge::getInstance()->callFacebook(Utils::displayText(total)));
    }
}

void HomeScene::onExit() {
    AbstractScene::onExit();
    // The RefPtr members still hold the layers and buttons after this, so the pointers stay valid
    // although the objects have left the scene.
    removeAllChildrenWithCleanup(true);
}
