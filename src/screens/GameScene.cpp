#include "screens/GameScene.h"

#include <string>

#include "bridge/Analytics.h"
#include "bridge/HostBridge.h"
#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/Settings.h"
#include "engine/Actions.h"
#include "engine/Dictionary.h"
#include "engine/Label.h"
#include "engine/RefCast.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/GameConstants.h"
#include "model/GameListener.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXLayer.h"
#include "orbix/OXLayerColor.h"
#include "screens/SaveNotice.h"
#include "screens/ScreenUtils.h"
#include "screens/Spoken.h"
#include "sound/SoundModel.h"
#include "text/Translations.h"
#include "world/Face.h"
#include "world/Obj.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

namespace {

const char* const AMOUNT_FONT = "fonts/Transformers Movie.ttf";
// The machine's hit box reaches this much higher than its picture, half of it below the feet.
const float HIT_BOX_EXTRA_HEIGHT = 150;
const float PRESSED_SCALE = 0.95f;

// Z orders inside machineLayer_, where the machine's face sits at 0: effects lie over it, coins
// over effects and floating amounts over both.
const int COIN_Z = 4;
const int EFFECT_Z = 3;
const int AMOUNT_Z = 6;
// Tags the floating amounts, which go back to the pool when they finish.
const int AMOUNT_TAG = 0x414d54;
// Upper limit of labels kept for reuse; delFuncCallback lets go of a finished label when the pool
// already holds this many.
const size_t AMOUNT_POOL_SIZE = 64;

// Boards are updated in this order, whatever their z.
const int BOARD_UPDATE_ORDER[] = {
    GameScene::Z_HUD,           GameScene::Z_PAUSE_MENU, GameScene::Z_ACHIEVEMENT_BOARD,
    GameScene::Z_UPGRADE_BOARD, GameScene::Z_OPTIONS,    GameScene::Z_STATISTICS_BOARD,
    GameScene::Z_NUMBER_LEGEND,
};

// Gives null when the picture can't be created, so callers test the result before adding it.
engine::Sprite* centredPicture(const char* file, const engine::Size& visible) {
    engine::Sprite* picture = engine::Sprite::create(file);
    if (picture) picture->setPosition(engine::Vec2(visible.width / 2, visible.height / 2));
    return picture;
}

// The body's position wins over the object's own whenever there is a body. The object must not be
// null; callers check that first.
engine::Vec2 bodyPosition(Obj* obj) {
    return obj->getBody() ? obj->getBody()->getPosition() : obj->getPosition();
}

}  // namespace

GameScene* GameScene::create() {
    return engine::createObject<GameScene>();
}

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

// gameModel_ has to be set before createLayers, which reads the layer offset from it. initGame
// comes after the content because the news handlers use the layers and the face built there.
bool GameScene::init() {
    if (!AbstractScene::init()) return false;
    gameModel_ = GameModel::getInstance();
    adCounter_ = 0;
    touched_ = false;
    createLayers();
    createLayersContent();
    initGame();
    scheduleUpdate();
    Analytics::getInstance()->startSession();
    return true;
}

// Swaps only the reference used for hit tests, amounts and picture changes; the layers and the
// touch listener are left as they are.
void GameScene::setAtmFace(Face* face) {
    atmFace_ = face;
}

void GameScene::createLayers() {
    backgroundLayer_ = orbix::OXLayer::create();
    backObjectLayer_ = orbix::OXLayer::create();
    foregroundLayer_ = orbix::OXLayer::create();
    machineLayer_ = orbix::OXLayer::create();
    frontObjectLayer_ = orbix::OXLayer::create();
    dimLayer_ = orbix::OXLayerColor::create();
    // Black at alpha 100 of 255, about 39 percent, so the game stays visible behind the tutorial.
    dimLayer_->initWithColor(engine::Color4B(0, 0, 0, 100));
    Utils::coverBeyond(dimLayer_, GameModel::getInstance()->getDisplayResolutionSize());
    tutorialLayer_ = orbix::OXLayer::create();

    // The machine and the objects behind it share one offset, while the front objects get none.
    // onTouchesBegan subtracts the same offset, so the two places must stay in step.
    const engine::Vec2 move = gameModel_->getVectorMove();
    backObjectLayer_->setPosition(move);
    machineLayer_->setPosition(move);

    addChild(backgroundLayer_, Z_BACKGROUND);
    addChild(backObjectLayer_, Z_BACK_OBJECTS);
    addChild(foregroundLayer_, Z_FOREGROUND);
    addChild(machineLayer_, Z_MACHINE);
    addChild(frontObjectLayer_, Z_FRONT_OBJECTS);
    // addBoard writes into these slots by index, so they must exist before the first board is
    // added. A slot whose board is missing stays null and update skips it.
    boards_.resize(std::size(BOARD_UPDATE_ORDER));
    createBoards();
    addChild(dimLayer_, Z_DIM);
    addChild(tutorialLayer_, Z_TUTORIAL);
    addChild(SaveNotice::create(), Z_TUTORIAL + 1);
}

// The z decides both the drawing order and the update slot: Z_PAUSE_MENU, for example, is second
// in BOARD_UPDATE_ORDER and so lands in boards_[1]. A board whose z isn't in that list is drawn
// but gets no update from this scene's loop.
void GameScene::addBoard(engine::Node* board, int z) {
    if (!board) return;
    addChild(board, z);
    for (size_t i = 0; i < std::size(BOARD_UPDATE_ORDER); ++i)
        if (BOARD_UPDATE_ORDER[i] == z) boards_[i] = board;
}

// Every button hooked here shares one handler, which tells them apart by comparing the sender with
// the pointers in buttons_.
void GameScene::listenTo(engine::MenuItem* button) {
    if (button) button->setCallback([this](engine::Ref* sender) { onButtonClick(sender); });
}

// An empty name means that the model has no picture for the current bonus level. The level is
// checked for being negative before the cast, since -1 as a size_t would become a huge index.
std::string GameScene::atmFaceFrameName() const {
    AtmInformation* info = gameModel_->getAtmInformation();
    Atm* atm = gameModel_->getAtm();
    if (!info || !info->getBonusInfo() || !atm || atm->getBonusLevel() < 0) return "";
    auto* bonus = info->getBonusInfo()->getObjectAtIndex<AtmBonus>(static_cast<size_t>(atm->getBonusLevel()));
    return bonus ? bonus->getBonusFace() : "";
}

void GameScene::createLayersContent() {
    const engine::Size visible = gameModel_->getDisplayResolutionSize();
    if (engine::Sprite* background = centredPicture("special-texture/background3.png", visible)) {
        backgroundLayer_->addChild(background);
        Utils::extendBackdrop(backgroundLayer_, background, 0, visible);
    }
    if (engine::Sprite* fore = centredPicture("special-texture/background-fore3.png", visible)) {
        foregroundLayer_->addChild(fore);
        Utils::extendBackdrop(foregroundLayer_, fore, 0, visible);
    }
    if (engine::Sprite* tutorial = centredPicture("special-texture/tutorial.png", visible))
        tutorialLayer_->addChild(tutorial);
    // The first-time hint is a picture; its lines are read out as it shows.
    if (!gameModel_->isSavedGame())
        Spoken::say(trc("picture", "Tap the cash machine") + "\n" + trc("picture", "to make money!") + "\n" +
                    trc("picture", "Hire staff to tap for you."));

    const std::string frame = atmFaceFrameName();
    atmFace_ = frame.empty() ? Face::create() : Face::createWithSpriteFrameName(frame);
    if (atmFace_) {
        // Stands on its bottom centre, so a taller face grows upwards.
        atmFace_->setAnchorPoint(engine::Vec2(0.5f, 0));
        atmFace_->setPosition(engine::Vec2(480, 20));
        machineLayer_->addChild(atmFace_, 0);
    }
    addCharacter();
}

// Each piece of news has its own handler on this scene; gameSubscription_ holds the resulting
// subscription as a member.
void GameScene::initGame() {
    GameListener* listener = GameListener::create();
    listener->setHandlerObj(this);
    listener->setCoinAppear(listenerCallback(&GameScene::onCoinAppear));
    listener->setCoinOut(listenerCallback(&GameScene::onCoinOut));
    listener->setUpgradeAtmFace(listenerCallback(&GameScene::onUpgradeAtmFace));
    listener->setEffectAppear(listenerCallback(&GameScene::onEffectAppear));
    gameSubscription_ = gameModel_->subscribe(listener);
}

// All staff are added here, hired or not; update then hides those below level 1. A character with
// no staff entry goes on the machine layer at z 1.
void GameScene::addCharacter() {
    engine::Dictionary* characters = gameModel_->getCharacters();
    if (!characters) return;
    for (const auto& entry : characters->entries()) {
        auto* character = dynamic_cast<Character*>(entry.object);
        if (!character) continue;
        const StaffMember* member = staffMember(character->getCharacterId());
        if (!member) {
            addObject(character, 1, machineLayer_);
            continue;
        }
        switch (member->layer()) {
            case StaffLayer::BEHIND_MACHINE:
                addObject(character, member->z, backObjectLayer_);
                break;
            case StaffLayer::FRONT:
                addObject(character, member->z, frontObjectLayer_);
                break;
            case StaffLayer::MACHINE:
                addObject(character, member->z, machineLayer_);
                break;
        }
    }
}

// Face i gets z minus i, so an object with three faces at z 4 occupies 4, 3 and 2. A face that
// already has a parent is only moved, which makes a repeated call harmless to the layer it is in.
void GameScene::addObject(Obj* obj, int z, engine::Node* layer) {
    if (!obj || !layer || !obj->getFaces()) return;
    engine::Array* faces = obj->getFaces();
    for (size_t i = 0; i < faces->count(); ++i) {
        auto* face = faces->getObjectAtIndex<Face>(i);
        if (!face) continue;
        face->setPosition(bodyPosition(obj));
        // The first face lies on top.
        if (!face->getParent()) layer->addChild(face, z - static_cast<int>(i));
    }
}

// Each face is taken from whatever parent it has, so the caller needn't know which layer addObject
// used. Faces with no parent are skipped.
void GameScene::removeObject(Obj* obj) {
    if (!obj || !obj->getFaces()) return;
    engine::Array* faces = obj->getFaces();
    for (size_t i = 0; i < faces->count(); ++i) {
        auto* face = faces->getObjectAtIndex<Face>(i);
        if (face && face->getParent()) face->getParent()->removeChild(face, true);
    }
}

// Besides the opacity, this copies the body's position to the faces, so calling it every frame
// also makes the pictures follow the object.
void GameScene::fadeObject(int opacity, Obj* obj) {
    if (!obj || !obj->getFaces()) return;
    engine::Array* faces = obj->getFaces();
    for (size_t i = 0; i < faces->count(); ++i) {
        auto* face = faces->getObjectAtIndex<Face>(i);
        if (!face) continue;
        face->setPosition(bodyPosition(obj));
        // Clamped before the cast, because a uint8_t would wrap: 300 would come out as 44 instead
        // of 255.
        face->setOpacity(static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
    }
}

void GameScene::onEnter() {
    AbstractScene::onEnter();
    touchListener_ = engine::TouchListener::create();
    touchListener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t) { onTouchesBegan(t); };
    touchListener_->onTouchesEnded = [this](const std::vector<engine::Touch*>& t) { onTouchesEnded(t); };
    // The listener is tied to the face present at this moment, or to the scene if there is none.
    // The cast gives both branches the same pointer type.
    engine::TouchDispatcher::getInstance()->addListener(
        touchListener_, atmFace_ ? static_cast<engine::Node*>(atmFace_.get()) : this);
}

// init builds the children and onEnter doesn't rebuild them, so showing the play screen again
// takes a new scene.
void GameScene::onExit() {
    AbstractScene::onExit();
    unscheduleUpdate();
    removeAllChildrenWithCleanup(true);
}

void GameScene::update(float dt) {
    gameModel_->update(dt);
    updateBoards(dt);

    // A first-time player sees how to play until the first touch, over the play field only: a
    // board opened first from the keys (or kept open while the screens are made again in another
    // language) is not hidden behind it.
    const bool tutorial =
        !gameModel_->isSavedGame() && !touched_ && gameModel_->getGameState() == GAME_STATE_PLAYING;
    dimLayer_->setVisible(tutorial);
    tutorialLayer_->setVisible(tutorial);

    if (gameModel_->getGameState() == GAME_STATE_PLAYING && gameModel_->getCharacters()) {
        for (const auto& entry : gameModel_->getCharacters()->entries()) {
            auto* character = dynamic_cast<Character*>(entry.object);
            // Staff not hired yet stand there unseen.
            if (character) fadeObject(character->getLevel() >= 1 ? 255 : 0, character);
        }
    }
}

void GameScene::updateBoards(float dt) {
    for (engine::Node* board : boards_)
        if (board) board->update(dt);
}

void GameScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        // Brings the touch into machineLayer_ coordinates, where the face's position is given.
        // With an offset of (0, 50), a touch at (480, 120) in the scene becomes (480, 70).
        engine::Vec2 p = convertToNodeSpace(touch->getLocation()) - gameModel_->getVectorMove();
        // Set before the checks below, so a touch that misses the machine, or comes while it can't
        // be tapped, also ends the tutorial.
        touched_ = true;
        if (!gameModel_->isAtmTouchable() || !atmFace_) continue;
        const engine::Size size = atmFace_->getContentSize();
        engine::RefPtr<RectBody> box = RectBody::create(size.width, size.height + HIT_BOX_EXTRA_HEIGHT);
        box->setPosition(atmFace_->getPosition());
        // Each finger is tested on its own: two fingers landing on the machine together give two
        // hits, and a miss doesn't stop the rest from counting.
        if (!Utils::checkPointInRect(box, p)) continue;
        gameModel_->getSoundModel()->playEffect(SOUND_HIT_ATM, false, 0);
        atmFace_->setScale(PRESSED_SCALE);
        notify(EVT_HIT_ATM, EVT_TYPE_SYSTEM, nullptr, 0, nullptr);
        // Delivered at once, so the point outlives its use.
        notify(EVT_HIT_EFFECT, EVT_TYPE_HIT, nullptr, 0, &p);
    }
}

void GameScene::onTouchesEnded(const std::vector<engine::Touch*>&) {
    // Any finger lifted restores the full size, wherever it was.
    if (atmFace_) atmFace_->setScale(1.0f);
}

void GameScene::onButtonClick(engine::Ref* sender) {
    // Entries of buttons_ start as null, so a null sender would match a button that was never set.
    if (!sender) return;
    // Menus keep the touches on their buttons to themselves; a press still counts as the first
    // touch that ends the tutorial.
    touched_ = true;
    if (sender == buttons_.character) {
        Analytics::getInstance()->logEvent("Show Upgrade Table");
        ++adCounter_;
        notify(EVT_OPEN_UPGRADE_BOARD, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    } else if (sender == buttons_.pause) {
        // Returning here leaves the ad counter alone: a pause press outside play opens nothing and
        // isn't counted.
        if (gameModel_->getGameState() != GAME_STATE_PLAYING) return;
        ++adCounter_;
        notify(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    }
    // Only the two buttons above raise the counter. Presses one to three leave it at 1, 2 and 3;
    // the fourth reaches 4, resets it to 0 and shows the ad. The board or menu event has already
    // been sent by then.
    if (adCounter_ >= AD_EVERY) {
        adCounter_ = 0;
        HostBridge::getInstance()->setFullAdVisible();
    }
    if (sender == buttons_.resume) {
        notify(EVT_RESUME_PLAY, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    } else if (sender == buttons_.achievement) {
        Analytics::getInstance()->logEvent("Show Achievement Table");
        notify(EVT_OPEN_ACHIEVEMENT_BOARD, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    } else if (sender == buttons_.statistics) {
        Analytics::getInstance()->logEvent("Show Statistics Table");
        notify(EVT_OPEN_STATISTICS_BOARD, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    } else if (sender == buttons_.conversion) {
        notify(EVT_OPEN_NUMBER_LEGEND, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    } else if (sender == buttons_.option) {
        notify(EVT_OPEN_OPTIONS, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
    }
}

// The coin and the amount are handled separately: addObject ignores a missing coin, and a missing
// amount only means that no label flies. Without an id the label starts at the height for id 0.
void GameScene::onCoinAppear(engine::Ref* news) {
    auto* dict = engine::refCast<engine::Dictionary>(news);
    if (!dict) return;
    auto* coin = engine::kindCast<Obj>(dict->objectForKey("coin"));
    auto* amount = dict->getObjectForKey<BigNumber>("amount");
    auto* id = dict->getObjectForKey<engine::Integer>("id");
    addObject(coin, COIN_Z, machineLayer_);
    if (amount) processPointFly(amount, id ? id->getValue() : 0);
}

void GameScene::onCoinOut(engine::Ref* news) {
    auto* dict = engine::refCast<engine::Dictionary>(news);
    if (dict) removeObject(engine::kindCast<Obj>(dict->objectForKey("coin")));
}

engine::Label* GameScene::takeFromPool(size_t index) {
    // Autoreleased, like a new label: the layer it joins keeps it.
    engine::Label* label = amountPool_[index].get();
    // Erasing the pool entry drops its reference, which may be the last one. The extra retain,
    // balanced by the autorelease, keeps the label alive until the caller has added it to a layer.
    label->retain();
    label->autorelease();
    amountPool_.erase(amountPool_.begin() + static_cast<std::ptrdiff_t>(index));
    return label;
}

// The search runs from the newest entry to the oldest, and the test before the decrement keeps the
// unsigned index from going below zero. With no match the newest label is taken and given the new
// text, and only an empty pool leads to a new label.
engine::Label* GameScene::amountLabel(const std::string& text) {
    // An amount shown before keeps its laid-out text: reuse one with the same text if there is.
    for (size_t i = amountPool_.size(); i-- > 0;) {
        if (amountPool_[i]->getString() != text) continue;
        engine::Label* label = takeFromPool(i);
        return label;
    }
    if (!amountPool_.empty()) {
        engine::Label* label = takeFromPool(amountPool_.size() - 1);
        // Amounts are one line, so the box made for the first text fits every other.
        label->setString(text);
        return label;
    }
    engine::Label* label = Utils::createLabel(text, AMOUNT_FONT, 40);
    if (!label) return nullptr;
    // Width is fixed at 500 while the height comes from the text just laid out, so the size must
    // be read before it is replaced.
    label->setDimensions(500, label->getContentSize().height);
    label->setColor(engine::Color3B(91, 255, 0));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 3);
    // A late-game amount has up to 99 digits: one line across its 500-point box.
    label->shrinkToWidth(500);
    // delFuncCallback accepts only labels with this tag into the pool.
    label->setTag(AMOUNT_TAG);
    return label;
}

void GameScene::processPointFly(BigNumber* amount, int id) {
    if (!amount || !atmFace_) return;
    const std::string text = "+" + Utils::displayText(amount);
    engine::Label* label = amountLabel(text);
    if (!label) return;
    label->setOpacity(255);
    // Amounts from different payers start at different heights, so they do not pile up.
    const engine::Vec2 face = atmFace_->getPosition();
    label->setPosition(engine::Vec2(
        face.x - 30, face.y + atmFace_->getContentSize().height / 3 - 15 + static_cast<float>(id) * 25));
    if (SettingsStore::current().reducedMotion) {
        // Held still for as long as it would have drifted and faded.
        label->runAction(engine::Sequence::create(
            engine::DelayTime::create(1.5f),
            engine::CallFuncN::create([this](engine::Node* node) { delFuncCallback(node); })));
        machineLayer_->addChild(label, AMOUNT_Z);
        return;
    }
    label->runAction(engine::Spawn::create(
        engine::FadeOut::create(1.5f),
        engine::Sequence::create(
            engine::MoveBy::create(1.5f, engine::Vec2(0, 100)), engine::DelayTime::create(1),
            engine::CallFuncN::create([this](engine::Node* node) { delFuncCallback(node); }))));
    machineLayer_->addChild(label, AMOUNT_Z);
}

void GameScene::onEffectAppear(engine::Ref* news) {
    auto* dict = engine::refCast<engine::Dictionary>(news);
    auto* effect = dict ? engine::kindCast<Obj>(dict->objectForKey("effect")) : nullptr;
    if (!effect) return;
    Face* main = effect->getFace("main");
    addObject(effect, EFFECT_Z, machineLayer_);
    // The main face stays for 0.3 seconds before callbackDelEffect takes it off its layer.
    if (main)
        main->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.3f),
            engine::CallFuncN::create([this](engine::Node* node) { callbackDelEffect(node); })));
}

// The news itself isn't read; the picture is looked up again from the model's current bonus level.
// When no name is found the present picture stays.
void GameScene::onUpgradeAtmFace(engine::Ref*) {
    const std::string frame = atmFaceFrameName();
    if (atmFace_ && !frame.empty()) atmFace_->setSpriteFrame(frame);
}

void GameScene::callbackDelEffect(engine::Node* node) {
    if (node && node->getParent()) node->getParent()->removeChild(node, true);
}

void GameScene::delFuncCallback(engine::Node* node) {
    if (!node) return;
    // The parent may hold the last reference, so this one keeps the node alive through its removal
    // and the pool check. If the pool doesn't take the node, this reference is released on return.
    engine::RefPtr<engine::Node> keep = node;
    if (node->getParent()) node->getParent()->removeChild(node, true);
    // A finished amount waits in the pool for the next one.
    auto* label = dynamic_cast<engine::Label*>(node);
    if (label && label->getTag() == AMOUNT_TAG && amountPool_.size() < AMOUNT_POOL_SIZE)
        amountPool_.emplace_back(label);
}

engine::Node* GameScene::getMachineLayer() const {
    return machineLayer_;
}
engine::Node* GameScene::getBackObjectLayer() const {
    return backObjectLayer_;
}
engine::Node* GameScene::getFrontObjectLayer() const {
    return frontObjectLayer_;
}
engine::Node* GameScene::getDimLayer() const {
    return dimLayer_;
}
engine::Node* GameScene::getBackgroundLayer() const {
    return backgroundLayer_;
}
engine::Node* GameScene::getTutorialLayer() const {
    return tutorialLayer_;
}
