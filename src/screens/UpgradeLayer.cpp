#include "screens/UpgradeLayer.h"

#include <cmath>

#include "data/AtmBonus.h"
#include "data/AtmInformation.h"
#include "data/EntityCharacter.h"
#include "data/EntityCharacterAvatar.h"
#include "data/EntityRepository.h"
#include "data/FingerInformation.h"
#include "data/FingerUpgrade.h"
#include "data/Settings.h"
#include "engine/FadeTo.h"
#include "engine/KeyFocus.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/TouchDispatcher.h"
#include "engine/Value.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "model/NotificationListener.h"
#include "model/UpgradeListener.h"
#include "orbix/OXLayer.h"
#include "orbix/OXLayerColor.h"
#include "orbix/OXMenu.h"
#include "screens/BestBuyHint.h"
#include "screens/BodyText.h"
#include "screens/BuyManyChooser.h"
#include "screens/ScreenUtils.h"
#include "text/Translations.h"
#include "world/Face.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::Vec2;
using Utils::LabelBox;
using Utils::LabelFit;

// A card's state tag keeps the pointer to one of these texts, not a copy, so they have to outlive
// every card; as static literals they do.
const char* const UpgradeLayer::CARD_LOCKED = "locked";
const char* const UpgradeLayer::CARD_AVAILABLE = "available";
const char* const UpgradeLayer::CARD_PURCHASED = "purchased";

namespace {

const char* const FONT_TITLE = "fonts/Transformers Movie.ttf";
const char* const FONT_BOLD = "fonts/MYRIADPRO-BOLD.OTF";
const char* const FONT_ITALIC = "fonts/MYRIADPRO-SEMIBOLDIT.OTF";
const engine::Color3B BLUE(128, 215, 255);
const engine::Color3B ORANGE(255, 174, 7);
// Room for the target's texts in the info box, and for the waiting clock at its right.
constexpr float INFO_WIDTH = 310;
// The waiting title and the clock share the line at y 484. The title gets 310 - 80 - 10 = 220
// points, x 170 to 390, and the clock runs from 396 to 476, so they cannot meet.
constexpr float CLOCK_WIDTH = 80;

// A label on the board at a place, as createLabel makes it.
Label* boardLabel(engine::Node* parent, const std::string& text, const char* font, float size,
                  const Vec2& position) {
    Label* label = Utils::createLabel(text, font, size);
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

Face* frameSprite(const std::string& name) {
    return Face::createWithSpriteFrameName(name);
}

// One of the board's buttons: its two pictures, its place and what it does.
struct ButtonLayout {
    // A pointer to the member that receives the button, so a table row can name its field and
    // placeButtons() can fill it in a loop. The field has to be a plain pointer for this type to
    // fit.
    engine::MenuItemSprite* UpgradeLayer::*button;
    const char* normal;
    const char* selected;
    Vec2 position;
    void (UpgradeLayer::*callback)(engine::Ref*);
};

}  // namespace

UpgradeLayer* UpgradeLayer::create() {
    return engine::createObject<UpgradeLayer>();
}

// Makes just the containers and fetches the model; the nodes wait for init().
UpgradeLayer::UpgradeLayer()
    : avatarDict_(engine::Dictionary::create()),
      cardArray_(engine::Array::create()),
      pageButton_(engine::Array::create()),
      gameModel_(GameModel::getInstance()) {}

UpgradeLayer::~UpgradeLayer() = default;

// If the base class fails, nothing has been subscribed or built yet. The layers have to precede
// their content, which is added to them.
bool UpgradeLayer::init() {
    if (!AbstractLayer::init()) return false;
    initialize();
    createLayers();
    createLayersContent();
    return true;
}

// Subscribes to changes of target and to notices. This happens before the nodes exist, and
// onChangeCharacter() uses board_, cardsLayer_ and cardScrollView_, so the model must not announce
// a change until createLayersContent() is done.
void UpgradeLayer::initialize() {
    UpgradeListener* upgrade = UpgradeListener::create();
    upgrade->setHandlerObj(this);
    upgrade->setChangeCharacter(listenerCallback(&UpgradeLayer::onChangeCharacter));
    upgradeSubscription_ = gameModel_->subscribe(upgrade);

    NotificationListener* notification = NotificationListener::create();
    notification->setHandlerObj(this);
    notification->setShowNotification(listenerCallback(&UpgradeLayer::onShowNotification));
    notification->setRemoveNotification(listenerCallback(&UpgradeLayer::onRemoveNotification));
    notificationSubscription_ = gameModel_->subscribe(notification);
}

void UpgradeLayer::createLayers() {
    dimLayer_ = orbix::OXLayerColor::create();
    dimLayer_->initWithColor(engine::Color4B(0, 0, 0, 100));
    Utils::coverBeyond(dimLayer_, GameModel::getInstance()->getDisplayResolutionSize());
    addChild(dimLayer_);
    dimLayer_->setVisible(false);

    boardLayer_ = orbix::OXLayer::create();
    // Open, the board keeps touches from the HUD and its notices beneath.
    boardLayer_->setModal(true);
    addChild(boardLayer_);

    // These two get their parents later: each becomes the content of a scroll view, in
    // placeAvatarScroll() and loadCharacterBoard().
    avatarLayer_ = orbix::OXLayer::create();
    cardsLayer_ = orbix::OXLayer::create();

    // Added after the board, so that pop-ups lie over it.
    popUpLayer_ = orbix::OXLayer::create();
    addChild(popUpLayer_);
}

void UpgradeLayer::createLayersContent() {
    loadCharacterBoard();
    loadPopUp();
    BuyManyChooser::attachTo(this);
    BestBuyHint::attachTo(this);
}

// placeBoard() has to run first, since the other steps add their nodes to board_ or measure from
// it. The avatar column is filled before its scroll view is made, because filling it also sets the
// content size.
void UpgradeLayer::loadCharacterBoard() {
    placeBoard();
    placePriceLabel();
    placeButtons();
    placeInfoLabels();
    placeTimeBar();
    placeUpgradeLabels();

    // createCards() leaves the cards without a place; arrangeCards() then sets them out by their
    // order in cardArray_.
    createCards();
    arrangeCards();
    // Pages move only under our own control (the swipe), never by dragging the view.
    cardScrollView_ = engine::ScrollView::create(Size(380, 400), cardsLayer_);
    cardScrollView_->setPosition(40, 0);
    cardScrollView_->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    cardScrollView_->setContentOffset(Vec2(0, 0), false);
    cardScrollView_->setTouchEnabled(false);
    board_->addChild(cardScrollView_);
    engine::KeyFocus::markSwipeArea(cardScrollView_);
    createPageButtons();

    placeAvatarColumn();
    placeAvatarScroll();
}

void UpgradeLayer::placeBoard() {
    const Size display = gameModel_->getDisplayResolutionSize();
    board_ = frameSprite("GUI-BG.png");
    board_->setPosition(display.width / 2 + 30, display.height / 2);
    boardLayer_->addChild(board_, 10);
    const Size boardSize = board_->getContentSize();

    // The title keeps to the board's top band, clear of the target's name below it.
    boardLabel(board_, tr("Characters Upgrade"), FONT_TITLE, 32,
               Vec2(boardSize.width / 2 - 130, boardSize.height - 33));

    Face* moneyBar = frameSprite("money-bar.png");
    const Size barSize = moneyBar->getContentSize();
    moneyBar->setPosition(boardSize.width - barSize.width / 2 - 25, boardSize.height - 30);
    board_->addChild(moneyBar);
    currentMoneyLabel_ =
        boardLabel(moneyBar, "0", FONT_TITLE, 28, Vec2(barSize.width / 2 - 30, barSize.height / 2 - 3));
    currentMoneyLabel_->setDimensions(300, 0);
    // Centred left of the coin: what is left of the bar on either side of the centre.
    // Two lines of a long number when one would be too small to read.
    currentMoneyLabel_->shrinkToBox(2 * (barSize.width / 2 - 30) - 24, barSize.height - 10);

    Face* levelHolder = frameSprite("level-holder.png");
    levelHolder->setPosition(100, 500);
    board_->addChild(levelHolder);
    const Size holderSize = levelHolder->getContentSize();
    levelLabel_ = boardLabel(levelHolder, "0", FONT_TITLE, 47,
                             Vec2(holderSize.width / 2 + 3, holderSize.height / 2 - 10));
    levelLabel_->setColor(BLUE);
    // Sized to its text: a box fitted to the first "0" would break "12" over two lines.
    levelLabel_->setDimensions(0, 0);
    levelLabel_->shrinkToWidth(holderSize.width * 0.55f);
}

namespace {

// Anchors name the part of a label that sits on its position. With (1, 0) a text grows to the left
// and upwards from there, with (0, 1) to the right and downwards.
constexpr Vec2 LEFT_MIDDLE(0, 0.5f);
constexpr Vec2 LEFT_TOP(0, 1);
constexpr Vec2 LEFT_BOTTOM(0, 0);
constexpr Vec2 RIGHT_MIDDLE(1, 0.5f);
constexpr Vec2 RIGHT_BOTTOM(1, 0);
// Fills the box-size place in rows whose label has no box of its own to give, those with AS_MADE
// or TEXT.
constexpr Size NO_SIZE;

}  // namespace

void UpgradeLayer::placePriceLabel() {
    // From the right end of the info box to the board's right edge.
    const Utils::LabelRow<UpgradeLayer> rows[] = {
        {&UpgradeLayer::characterEarnLabel_,
         {"0", FONT_TITLE, 28, Vec2(818, 515), &ORANGE, RIGHT_BOTTOM, TextHAlignment::RIGHT, LabelBox::WIDTH,
          Size(400, 0), LabelFit::WIDTH, Size(310, 0)}},
    };
    // The right end is fixed at x 818 and the text is held to 310 points, so it reaches no further
    // left than 508 and stays clear of the info box, which ends at 490.
    Utils::placeLabels(this, board_, rows);
}

void UpgradeLayer::placeInfoLabels() {
    // The target's info box runs from x 150 to 490 on the board; its texts keep inside it. The
    // clock is sized to its text, so "READY!" and "10:05" stay on one line, and never run into
    // the title.
    const TextHAlignment left = TextHAlignment::LEFT;
    const Utils::LabelRow<UpgradeLayer> rows[] = {
        {&UpgradeLayer::characterNameLabel_,
         {"0", FONT_TITLE, 30, Vec2(170, 532), nullptr, LEFT_MIDDLE, left, LabelBox::WIDTH,
          Size(INFO_WIDTH, 0), LabelFit::WIDTH, Size(INFO_WIDTH, 0)}},
        {&UpgradeLayer::characterMpsLabel_,
         {"0", FONT_BOLD, 18, Vec2(170, 506), &BLUE, LEFT_MIDDLE, left, LabelBox::WIDTH, Size(INFO_WIDTH, 0),
          LabelFit::WIDTH, Size(INFO_WIDTH, 0)}},
        {&UpgradeLayer::timeUpgradeLabel_,
         {trMark("Time to buy next upgrade:"), FONT_BOLD, 18, Vec2(170, 484), &BLUE, LEFT_MIDDLE, left,
          LabelBox::AS_MADE, NO_SIZE, LabelFit::WIDTH, Size(INFO_WIDTH - CLOCK_WIDTH - 10, 0)}},
        {&UpgradeLayer::totalAtmBonusLabel_,
         {trMark("Total bonus of the ATM:"), FONT_BOLD, 18, Vec2(170, 484), &BLUE, LEFT_MIDDLE, left,
          LabelBox::WIDTH, Size(INFO_WIDTH, 0), LabelFit::WIDTH, Size(INFO_WIDTH, 0)}},
        {&UpgradeLayer::clockLabel_,
         {"0", FONT_BOLD, 18, Vec2(476, 484), &BLUE, RIGHT_MIDDLE, TextHAlignment::RIGHT, LabelBox::TEXT,
          NO_SIZE, LabelFit::WIDTH, Size(CLOCK_WIDTH, 0)}},
    };
    Utils::placeLabels(this, board_, rows);
}

void UpgradeLayer::placeUpgradeLabels() {
    // The upgrade's box runs from x 470 to 835 on the board; the description keeps above the
    // price, which sits inside the box's bottom edge.
    const TextHAlignment left = TextHAlignment::LEFT;
    const Utils::LabelRow<UpgradeLayer> rows[] = {
        {&UpgradeLayer::upgradeNameLabel_,
         {"0", FONT_TITLE, 30, Vec2(490, 342), &BLUE, LEFT_BOTTOM, left, LabelBox::FIXED, Size(350, 0),
          LabelFit::WIDTH, Size(340, 0)}},
        {&UpgradeLayer::upgradeEffectLabel_,
         {"0", FONT_BOLD, BodyText::size(20), Vec2(490, 310), nullptr, LEFT_BOTTOM, left, LabelBox::WIDTH,
          Size(340, 0), LabelFit::WIDTH, Size(340, 0)}},
        {&UpgradeLayer::requiredLevelLabel_,
         {"0", FONT_TITLE, BodyText::size(23), Vec2(490, 330), &ORANGE, LEFT_TOP, left, LabelBox::FIXED,
          Size(340, 70), LabelFit::BOX, Size(340, 70)}},
        {&UpgradeLayer::upgradeDescLabel_,
         {"0", FONT_ITALIC, BodyText::size(20), Vec2(487, 300), nullptr, LEFT_TOP, left, LabelBox::FIXED,
          Size(340, 110), LabelFit::BOX, Size(340, 86)}},
        {&UpgradeLayer::upgradeEarnLabel_,
         {"$ 0", FONT_TITLE, 28, Vec2(810, 175), &ORANGE, RIGHT_BOTTOM, TextHAlignment::RIGHT,
          LabelBox::WIDTH, Size(300, 0), LabelFit::WIDTH, Size(300, 0)}},
    };
    Utils::placeLabels(this, board_, rows);
    // Enlarged, what the upgrade asks for, does and says share the box under its name, one under
    // another, above the price.
    if (BodyText::isEnlarged())
        BodyBox::create(board_, engine::Rect(487, 220, 345, 120),
                        {requiredLevelLabel_, upgradeEffectLabel_, upgradeDescLabel_}, 6);
}

void UpgradeLayer::placeButtons() {
    const ButtonLayout rows[] = {
        {&UpgradeLayer::levelUpButton_, "level-up-button1.png", "level-up-button2.png", Vec2(655, 480),
         &UpgradeLayer::showLevelUpPopUp},
        {&UpgradeLayer::hireButton_, "hire-this-staff1.png", "hire-this-staff2.png", Vec2(655, 480),
         &UpgradeLayer::showLevelUpPopUp},
        {&UpgradeLayer::purchaseButton_, "purchase-upgrade1.png", "purchase-upgrade2.png", Vec2(655, 140),
         &UpgradeLayer::showUpgradePopUp},
        {&UpgradeLayer::continueButton_, "continue-game1.png", "continue-game2.png", Vec2(655, 67),
         &UpgradeLayer::onButtonClick},
        {&UpgradeLayer::skipButton_, "skiptime1.png", "skiptime2.png", Vec2(460, 530),
         &UpgradeLayer::showSkipTimePopUp},
    };
    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    board_->addChild(menu);
    for (const ButtonLayout& row : rows) {
        engine::MenuItemSprite* item = Utils::createButton(row.normal, row.selected);
        item->setPosition(row.position);
        item->setCallback(
            [this, callback = row.callback](engine::Ref* sender) { (this->*callback)(sender); });
        menu->addChild(item);
        this->*row.button = item;
        // Esc carries on playing, as the continue button does.
        if (row.button == &UpgradeLayer::continueButton_) engine::KeyFocus::markBackButton(item);
    }
    labelButtons();
}

// The filling bar is a child of its background, so moving or hiding downBar_ takes timeBar_ with
// it.
void UpgradeLayer::placeTimeBar() {
    downBar_ = frameSprite("process_bar_down.png");
    downBar_->setAnchorPoint(Vec2(0, 0.5f));
    downBar_->setPosition(170, 460);
    board_->addChild(downBar_);
    timeBar_ = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("process_bar_up.png"));
    timeBar_->setType(engine::ProgressTimer::Type::BAR);
    // The midpoint at the left and a change rate of (1, 0) make the bar grow from left to right at
    // full height.
    timeBar_->setMidpoint(Vec2(0, 0));
    timeBar_->setBarChangeRate(Vec2(1, 0));
    timeBar_->setPercentage(100);
    timeBar_->setPosition(downBar_->getContentSize().width / 2, downBar_->getContentSize().height / 2);
    downBar_->addChild(timeBar_);
}

void UpgradeLayer::placeAvatarColumn() {
    // From the top: machine, finger, then the staff in id order.
    engine::Dictionary* characters = gameModel_->getCharacters();
    const int count = characters ? static_cast<int>(characters->count()) : 0;
    auto addAvatar = [&](int tag, const std::string& picture, int slot) {
        Face* frame = frameSprite("character_locked2.png");
        const Size frameSize = frame->getContentSize();
        frame->setTag(tag);
        frame->setPosition(40, (frameSize.height + 2) * slot + 40);
        Face* image = Face::createWithSpriteFrameName(picture);
        image->setPosition(frameSize.width / 2 - 4, frameSize.height / 2 + 1);
        frame->addChild(image, 10, AVATAR_PICTURE_TAG);
        Face* icon = frameSprite("notif_upgrade.png");
        const Size iconSize = icon->getContentSize();
        icon->setPosition(frameSize.width - iconSize.width / 2, frameSize.height - iconSize.height / 2);
        icon->setVisible(false);
        frame->addChild(icon, 11, AVATAR_NOTICE_TAG);
        avatarLayer_->addChild(frame);
        avatarDict_->setObject(frame, tag);
        engine::KeyFocus::markTapTarget(frame);
        engine::KeyFocus::setLabel(frame, [this, tag] { return spokenAvatar(tag); });
    };
    if (AtmInformation* atm = gameModel_->getAtmInformation())
        addAvatar(ATM_ID, atm->getAvatarImage(), count + 1);
    if (FingerInformation* finger = gameModel_->getFingerInformation()) {
        addAvatar(FINGER_ID, finger->getAvatarImage(), count);
    }
    for (int i = count - 1; i >= 0; --i) {
        EntityCharacter* entity = gameModel_->getEntityCharacter(i);
        if (!entity) continue;
        addAvatar(entity->getCharacterId(), entity->getAvatarImage(), count - 1 - i);
    }
    avatarLayer_->setPosition(0, 0);
    avatarLayer_->setContentSize(Size(80, 75.0f * avatarDict_->count() + 16));
    // Tab goes down the avatars, then through the panel, not to and fro between them.
    engine::KeyFocus::markColumn(avatarLayer_);
}

void UpgradeLayer::placeAvatarScroll() {
    const Size boardSize = board_->getContentSize();
    avatarScrollView_ = engine::ScrollView::create(Size(100, boardSize.height - 100), avatarLayer_);
    // The view is a child of boardLayer_, not of the board, so the board's lower-left corner is
    // worked out from its centre first. The column starts 80 points to the left of the board's
    // edge.
    avatarScrollView_->setPosition(board_->getPositionX() - boardSize.width / 2 - 80,
                                   board_->getPositionY() - boardSize.height / 2 + 32);
    avatarScrollView_->setDirection(engine::ScrollView::Direction::VERTICAL);
    // An offset of 0 would show the bottom of the column, where the last staff are; moving the
    // content down by 317 brings the higher slots into view.
    avatarScrollView_->setContentOffset(Vec2(0, -317), false);
    boardLayer_->addChild(avatarScrollView_);

    orbix::OXMenu* scrollMenu = orbix::OXMenu::create();
    scrollMenu->setPosition(0, 0);
    boardLayer_->addChild(scrollMenu);
    const Vec2 viewPosition = avatarScrollView_->getPosition();
    scrollButtonDown_ = Utils::createButton("scoll_down_button1.png", "scoll_down_button2.png");
    scrollButtonDown_->setPosition(viewPosition.x + 37, viewPosition.y - 20);
    // Both scroll buttons and the continue button call onButtonClick(), so the sender is what
    // tells them apart.
    scrollButtonDown_->setCallback([this](engine::Ref* sender) { onButtonClick(sender); });
    scrollMenu->addChild(scrollButtonDown_);
    scrollButtonUp_ = Utils::createButton("scoll_up_button1.png", "scoll_up_button2.png");
    scrollButtonUp_->setPosition(viewPosition.x + 37, viewPosition.y + 540);
    scrollButtonUp_->setCallback([this](engine::Ref* sender) { onButtonClick(sender); });
    scrollMenu->addChild(scrollButtonUp_);
}

// The current target's upgrades, or null if its data is missing. The entries' type depends on the
// target (AtmBonus, FingerUpgrade or EntityCharacterAvatar), so a caller has to check currentId_
// before it casts them.
engine::Array* UpgradeLayer::targetList() const {
    if (currentId_ == ATM_ID) {
        AtmInformation* atm = gameModel_->getAtmInformation();
        return atm ? atm->getBonusInfo() : nullptr;
    }
    if (currentId_ == FINGER_ID) {
        FingerInformation* finger = gameModel_->getFingerInformation();
        return finger ? finger->getUpgradeInfo() : nullptr;
    }
    EntityCharacter* entity = gameModel_->getEntityCharacter(currentId_);
    return entity ? entity->getAvatars() : nullptr;
}

void UpgradeLayer::createCards() {
    engine::Array* list = targetList();
    if (!list) return;
    for (size_t i = 1; i < list->count(); ++i) {
        int tag = static_cast<int>(i);
        std::string picture;
        bool beyond = false;
        if (currentId_ == ATM_ID) {
            auto* bonus = list->getObjectAtIndex<AtmBonus>(i);
            if (!bonus) continue;
            tag = bonus->getBonusId();
            picture = bonus->getBonusAvatar();
            beyond = tag > gameModel_->getAtm()->getBonusLevel();
        } else if (currentId_ == FINGER_ID) {
            auto* upgrade = list->getObjectAtIndex<FingerUpgrade>(i);
            if (!upgrade) continue;
            picture = upgrade->getUpgradeAvatar();
            beyond = tag > gameModel_->getFinger()->getUpgradeLevel();
        } else {
            auto* avatar = list->getObjectAtIndex<EntityCharacterAvatar>(i);
            if (!avatar) continue;
            picture = avatar->getUpgradeAvatar();
            Character* character = gameModel_->getCharacter(currentId_);
            beyond = !character || tag > character->getUpgradeLevel();
        }

        Face* card = frameSprite("upgrade_locked.png");
        card->setTag(tag);
        const Size cardSize = card->getContentSize();

        Face* image = Face::createWithSpriteFrameName(picture);
        image->setPosition(cardSize.width / 2 + 1, cardSize.height / 2 + 15);
        card->addChild(image, 0, CARD_PICTURE_TAG);

        Face* stateTag = frameSprite(beyond ? "locked-tag.png" : "purchase-tag.png");
        stateTag->setPosition(cardSize.width / 2, 10);
        stateTag->setUserData(const_cast<char*>(beyond ? CARD_LOCKED : CARD_PURCHASED));
        card->addChild(stateTag, 0, CARD_STATE_TAG);

        Face* icon = frameSprite("notif_upgrade.png");
        icon->setPosition(cardSize.width - icon->getContentSize().width / 2, cardSize.height);
        if (!SettingsStore::current().reducedMotion)
            icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::FadeTo::create(0.5f, 100), engine::FadeTo::create(0.5f, 255))));
        icon->setVisible(false);
        card->addChild(icon, 11, CARD_NOTICE_TAG);

        cardsLayer_->addChild(card);
        cardArray_->addObject(card);
        engine::KeyFocus::markTapTarget(card);
        engine::KeyFocus::setLabel(card, [this, tag] { return spokenCard(tag); });
    }
}

// Sets the cards out in pages of six, three columns by two rows, in the order of cardArray_. Card
// k = 4 is on page 0, column 1, row 1, at (190, 140); k = 7 is on page 1, column 1, row 0, at
// (580, 300). A page is 390 wide, exactly three columns of 130.
void UpgradeLayer::arrangeCards() {
    for (size_t k = 0; k < cardArray_->count(); ++k) {
        auto* card = cardArray_->getObjectAtIndex<engine::Node>(k);
        const int page = static_cast<int>(k) / 6;
        const int slot = static_cast<int>(k) % 6;
        const int column = slot % 3;
        const int row = slot / 3;
        card->setPosition(390.0f * page + 60 + 130.0f * column, 300.0f - 160 * row);
    }
}

void UpgradeLayer::createPageButtons() {
    engine::Array* list = targetList();
    // Entry 0 has no card and is not counted. The test for more than one entry also keeps an empty
    // list from giving -1.
    const int cards = list && list->count() > 1 ? static_cast<int>(list->count()) - 1 : 0;
    // Rounds up: 6 cards need one page, 7 need two, and none give no dots.
    const int pages = (cards + 5) / 6;
    for (int j = 0; j < pages; ++j) {
        Face* dot = frameSprite("page-chose2.png");
        // Keeps the row of dots centred on x 230, the middle of the card view (40 + 380 / 2): two
        // pages give 210 and 250, three give 190, 230 and 270.
        dot->setPosition(250.0f - 20 * pages + 40 * j, 40);
        board_->addChild(dot);
        pageButton_->addObject(dot);
    }
}

// Rebuilds cards and dots for the new target. currentId_ must already hold the new id, because
// createCards() and createPageButtons() both read it through targetList().
void UpgradeLayer::onChangeCharacter(engine::Ref*) {
    // The nodes leave their parents before the array is emptied; the other way round, the old
    // cards could no longer be reached and would stay on the layer.
    for (engine::Ref* card : *cardArray_) static_cast<engine::Node*>(card)->removeFromParentAndCleanup(true);
    cardArray_->removeAllObjects();
    createCards();
    arrangeCards();
    for (engine::Ref* dot : *pageButton_) static_cast<engine::Node*>(dot)->removeFromParentAndCleanup(true);
    pageButton_->removeAllObjects();
    createPageButtons();
    currentPage_ = 0;
    // The first card is number 1, since entry 0 of the list has none.
    selectedUpgrade_ = 1;
    pageMove_ = 0;
    // Goes back to the first page at once, without a scroll, to match currentPage_.
    cardScrollView_->setContentOffset(Vec2(0, 0), false);
}

// data has to be an Integer with the target's id, the same id that keys avatarDict_. Null, another
// type or an unknown id is ignored.
void UpgradeLayer::onShowNotification(engine::Ref* data) {
    auto* id = dynamic_cast<engine::Integer*>(data);
    if (!id) return;
    if (auto* frame = avatarDict_->getObjectForKey<engine::Node>(id->getValue())) {
        if (engine::Node* icon = Utils::childOf<engine::Node>(frame, AVATAR_NOTICE_TAG))
            icon->setVisible(true);
    }
}

// The reverse of onShowNotification(), with the same rules for data; hiding an icon that is
// already hidden changes nothing.
void UpgradeLayer::onRemoveNotification(engine::Ref* data) {
    auto* id = dynamic_cast<engine::Integer*>(data);
    if (!id) return;
    if (auto* frame = avatarDict_->getObjectForKey<engine::Node>(id->getValue())) {
        if (engine::Node* icon = Utils::childOf<engine::Node>(frame, AVATAR_NOTICE_TAG))
            icon->setVisible(false);
    }
}

void UpgradeLayer::onEnter() {
    AbstractLayer::onEnter();
    listenForTouches([this](const std::vector<engine::Touch*>& t) { touchesBegan(t); },
                     [this](const std::vector<engine::Touch*>& t) { touchesMoved(t); },
                     [this](const std::vector<engine::Touch*>& t) { touchesEnded(t); });
}

void UpgradeLayer::onExit() {
    // An untaken skip price is given up; the pop-up's menu lets go of the OK button as it leaves,
    // and the button is not touched again.
    dropSkipPrice();
    okButton_ = nullptr;
    AbstractLayer::onExit();
    // onEnter() does not build the nodes again, as init() alone does that, so a layer that has
    // left the stage is finished.
    removeAllChildrenWithCleanup(true);
}

// Reads the state that createCards() stored on the card's state tag. A card with no tag, or a tag
// with no state, counts as locked. The result points to a static text, so the caller must not free
// it.
const char* UpgradeLayer::cardState(engine::Node* card) {
    engine::Node* stateTag = Utils::childOf<engine::Node>(card, CARD_STATE_TAG);
    const char* state = stateTag ? static_cast<const char*>(stateTag->getUserData()) : nullptr;
    return state ? state : CARD_LOCKED;
}
