#include "screens/OptionLayer.h"

#include "engine/KeyFocus.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "orbix/OXMenu.h"
#include "screens/ScreenUtils.h"
#include "screens/SettingsLayer.h"
#include "screens/Spoken.h"
#include "screens/SpokenLabels.h"
#include "sound/SoundModel.h"
#include "text/Translations.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

namespace {

const char* const FONT = "fonts/Transformers Movie.ttf";

}  // namespace

OptionLayer* OptionLayer::create() {
    return engine::createObject<OptionLayer>();
}

// Both models are fetched here because init already uses gameModel_ while it builds the content.
OptionLayer::OptionLayer() : gameModel_(GameModel::getInstance()), soundModel_(SoundModel::getInstance()) {}

bool OptionLayer::init() {
    if (!AbstractLayer::init()) return false;
    initialize();
    return true;
}

void OptionLayer::initialize() {
    mainLayer_ = nullptr;
    draggingSfx_ = false;
    draggingBgm_ = false;
    createLayers();
    createLayersContent();
    SpokenLabels::optionBoard(this);
}

void OptionLayer::createLayers() {
    dimLayer_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
    Utils::coverBeyond(dimLayer_, GameModel::getInstance()->getDisplayResolutionSize());
    addChild(dimLayer_);
    mainLayer_ = engine::Layer::create();
    // Open, the board keeps touches from everything beneath it.
    mainLayer_->setModal(true);
    addChild(mainLayer_);
}

// Fills background and knob, which are the caller's members, and needs board_ to exist already.
// Fill and knob are children of the background, so their positions are in the bar's space, the
// same space toBarSpace returns.
engine::ProgressTimer* OptionLayer::createSlider(float y, float percentage, engine::RefPtr<Face>& background,
                                                 engine::RefPtr<Face>& knob) {
    background = Face::createWithSpriteFrameName("volum_bar1.png");
    // With the anchor in the middle of the left side, the background's x is its left edge.
    // toBarSpace relies on this and subtracts half the size for y only.
    background->setAnchorPoint(engine::Vec2(0, 0.5f));
    background->setPosition(152, y);
    board_->addChild(background);
    const engine::Size size = background->getContentSize();
    const engine::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

    engine::ProgressTimer* fill =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("volum_bar2.png"));
    fill->setType(engine::ProgressTimer::Type::BAR);
    // A midpoint at the left and a change rate in x only make the bar grow from left to right at
    // full height.
    fill->setMidpoint(engine::Vec2(0, 0));
    fill->setBarChangeRate(engine::Vec2(1, 0));
    fill->setPosition(centre);
    // This value lasts until the first update, which works the fill out again from the knob.
    fill->setPercentage(percentage);
    background->addChild(fill);

    knob = Face::createWithSpriteFrameName("vol_control.png");
    knob->setPosition(centre);
    background->addChild(knob);
    engine::KeyFocus::markSlider(knob);
    return fill;
}

void OptionLayer::createLayersContent() {
    const engine::Size screen = gameModel_->getDisplayResolutionSize();

    board_ = Face::createWithSpriteFrameName("option_bg.png");
    board_->setPosition(screen.width * 0.5f, screen.height * 0.5f);
    mainLayer_->addChild(board_);
    const engine::Size board = board_->getContentSize();

    orbix::OXMenu* closeMenu = orbix::OXMenu::create();
    closeMenu->setPosition(0, 0);
    board_->addChild(closeMenu);
    if (engine::MenuItemSprite* close = Utils::createButton("close1.png", "close2.png")) {
        const engine::Size button = close->getContentSize();
        close->setPosition(board.width + button.width * 0.5f - 50, board.height - button.height * 0.5f);
        close->setCallback([this](engine::Ref* sender) { onCloseOptionBoard(sender); });
        closeMenu->addChild(close);
        engine::KeyFocus::markBackButton(close);
    }

    sfxBar_ = createSlider(310, 50, sfxBarBackground_, sfxKnob_);
    bgmBar_ = createSlider(254, 100, bgmBarBackground_, bgmKnob_);

    engine::Label* animation = Utils::createLabel(tr("Animation"), FONT, 30);
    animation->setTextColor(engine::Color4B(128, 215, 255, 255));
    animation->setPosition(112, 185);
    board_->addChild(animation);
    Face* animationSwitch = Face::createWithSpriteFrameName("off_option.png");
    animationSwitch->setPosition(323, 185);
    board_->addChild(animationSwitch);
    // Inert, like the Reset button, but a stop of the keyboard's walk like it too.
    engine::KeyFocus::markTapTarget(animationSwitch);
    engine::KeyFocus::setLabel(animationSwitch, [] { return Spoken::switchState(tr("Animation"), false); });

    orbix::OXMenu* resetMenu = orbix::OXMenu::create();
    resetMenu->setPosition(0, 0);
    board_->addChild(resetMenu);
    resetButton_ = Utils::createButton("buttons/buttonGray.png", "buttons/buttonGray.png", tr("Reset"), 35,
                                       FONT, engine::Color3B(255, 255, 255));
    if (!resetButton_) resetButton_ = engine::MenuItemSprite::create(Face::create(), Face::create());
    resetButton_->setPosition(board.width * 0.5f, 73);
    Face* lock = Face::createWithSpriteFrameName("buttons/lock-icon.png");
    lock->setPosition(35, lock->getContentSize().height * 0.5f + 5);
    resetButton_->addChild(lock);
    resetMenu->addChild(resetButton_);
    SettingsLayer::addOpenButton(board_, this);
}

void OptionLayer::onEnter() {
    AbstractLayer::onEnter();
    // A cancelled touch ends its drag too; otherwise the next touch anywhere would move the knob.
    auto ended = [this](const std::vector<engine::Touch*>& t) { onTouchesEnded(t); };
    listenForTouches([this](const std::vector<engine::Touch*>& t) { onTouchesBegan(t); },
                     [this](const std::vector<engine::Touch*>& t) { onTouchesMoved(t); }, ended, ended);
}

void OptionLayer::onExit() {
    AbstractLayer::onExit();
    removeAllChildrenWithCleanup(true);
}

// Goes from the layer's space to the board's and then to the bar's by subtracting lower-left
// corners. With a board of 400 x 400 centred at (480, 320) and a bar 20 high at (152, 310), a
// touch at (500, 435) becomes (220, 315) on the board and (68, 15) on the bar. Only offsets are
// subtracted, so a scaled or rotated board or bar would give wrong points.
engine::Vec2 OptionLayer::toBarSpace(const engine::Touch* touch, const Face* background) const {
    engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    const engine::Size board = board_->getContentSize();
    p = p - engine::Vec2(board_->getPositionX() - board.width * 0.5f,
                         board_->getPositionY() - board.height * 0.5f);
    const engine::Size bar = background->getContentSize();
    return p - engine::Vec2(background->getPositionX(), background->getPositionY() - bar.height * 0.5f);
}

bool OptionLayer::touchesKnob(const engine::Touch* touch, const Face* background, const Face* knob) const {
    const engine::Size size = knob->getContentSize();
    RectBody* area = RectBody::create(size.width, size.height);
    // The knob's position and the touch are both in bar space, so they can be compared directly.
    area->setPosition(knob->getPosition());
    return Utils::checkPointInRect(area, toBarSpace(touch, background));
}

// Centres the knob on the touch's x and ignores its y, so the finger may leave the bar vertically
// during a drag. With a bar of 200 and a knob of 40 the centre stays within 20 to 180: a touch at
// 5 gives 20 and one at 230 gives 180.
void OptionLayer::dragKnob(const engine::Touch* touch, const Face* background, Face* knob) const {
    const float half = knob->getContentSize().width * 0.5f;
    const float barWidth = background->getContentSize().width;
    float x = toBarSpace(touch, background).x;
    // The knob stays wholly on its bar.
    if (x - half < 0) x = half;
    if (x + half > barWidth) x = barWidth - half;
    knob->setPositionX(x);
}

void OptionLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // The board is hidden in every other state, and so are its knobs.
    if (gameModel_->getGameState() != GAME_STATE_OPTIONS) return;
    for (engine::Touch* touch : touches) {
        if (!touch) continue;
        // The two knobs are tested separately, so two fingers can take hold of both. The flags
        // record which knob is held, not which touch holds it.
        if (touchesKnob(touch, sfxBarBackground_, sfxKnob_)) draggingSfx_ = true;
        if (touchesKnob(touch, bgmBarBackground_, bgmKnob_)) draggingBgm_ = true;
    }
}

void OptionLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        if (!touch) continue;
        // No state check is needed here, because a flag can only have been set while the board was
        // open.
        if (draggingSfx_) dragKnob(touch, sfxBarBackground_, sfxKnob_);
        if (draggingBgm_) dragKnob(touch, bgmBarBackground_, bgmKnob_);
    }
}

// The end of any touch releases both knobs, whichever finger was lifted.
void OptionLayer::onTouchesEnded(const std::vector<engine::Touch*>&) {
    draggingSfx_ = false;
    draggingBgm_ = false;
}

float OptionLayer::fillPercentage(const Face* background, const Face* knob) {
    const float barWidth = background->getContentSize().width;
    // A bar without a picture has no length to fill.
    if (barWidth <= 0) return 0;
    // The fill ends at the knob's left edge. A knob of 40 in the middle of a bar of 200 has x 100,
    // which gives (100 - 20) * 100 / 200 = 40 percent, and at the far left the result is 0.
    return (knob->getPositionX() - knob->getContentSize().width * 0.5f) * 100 / barWidth;
}

void OptionLayer::update(float) {
    const bool shown = gameModel_->getGameState() == GAME_STATE_OPTIONS;
    dimLayer_->setVisible(shown);
    mainLayer_->setVisible(shown);

    // This part runs while the board is hidden too, so the knobs set both volumes from the first
    // frame on, before the player has ever opened the options.
    bgmBar_->setPercentage(fillPercentage(bgmBarBackground_, bgmKnob_));
    sfxBar_->setPercentage(fillPercentage(sfxBarBackground_, sfxKnob_));
    // The sound model is given a fraction, so 40 percent becomes 0.4.
    soundModel_->setBackgroundMusicVolume(bgmBar_->getPercentage() / 100);
    soundModel_->setEffectsVolume(sfxBar_->getPercentage() / 100);
}

// The board stays visible until the game state has changed, as update alone hides it.
void OptionLayer::onCloseOptionBoard(engine::Ref*) {
    notify(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}
