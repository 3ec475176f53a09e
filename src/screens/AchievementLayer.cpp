#include "screens/AchievementLayer.h"

#include "engine/LayerColor.h"

#include <cstdio>
#include <string>

#include "data/AbstractAchievement.h"
#include "engine/KeyFocus.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/Value.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXLayer.h"
#include "orbix/OXLayerColor.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/ScreenUtils.h"
#include "screens/Spoken.h"
#include "text/TableTexts.h"
#include "text/Translations.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

namespace {

const char* const TITLE_FONT = "fonts/Transformers Movie.ttf";
const char* const BOLD_FONT = "fonts/MYRIADPRO-BOLD.OTF";
const char* const REGULAR_FONT = "fonts/MyriadPro-Regular.ttf";
const engine::Color3B BLUE(128, 215, 255);
const engine::Color3B ORANGE(255, 174, 7);
const engine::Color3B WHITE(255, 255, 255);

// Room for the selected achievement's texts in the info box at the top left.
constexpr float INFO_WIDTH = 320;
// The board picture is the upgrade board's, with two inner panels where that board has its cards
// and its upgrade text; the seven columns of achievements get one panel over both.
const engine::Rect GRID_PANEL(34, 44, 810, 364);
constexpr float GRID_PANEL_BORDER = 3;

// Tags are looked up among one parent's children, so the picture tag can serve both the cards and
// the badge, and need only differ from its siblings' tags.
constexpr int PICTURE_TAG = 0;
constexpr int POPUP_QUESTION_TAG = 1;
constexpr int POPUP_PRICE_TAG = 2;
constexpr int POPUP_NOTE_TAG = 3;

// Grid spacing on the cards layer; one page is this wide.
constexpr float PAGE_WIDTH = 770;
// Seven columns of this fill one page exactly: 7 * 110 = 770.
constexpr float CARD_SPACING = 110;
// The page move runs in steps of a quarter of this, so it lands two points past the grid's page.
constexpr float PAGE_MOVE_DISTANCE = 772;
// Has to divide the move distance evenly, or the last step would overshoot the target: 4 * 193 =
// 772.
constexpr int PAGE_MOVE_STEP = 193;
// A swipe turns the page when it is longer than this and faster than SWIPE_MIN_SPEED points a second.
constexpr float SWIPE_MIN_DISTANCE = 70;
constexpr float SWIPE_MIN_SPEED = 150;
// A finger that wanders further than this is a swipe, not a card choice.
constexpr float TAP_SLOP = 50;

// The first index is the achievement's status and the second is 1 for the selected card, so the
// rows must stay in the order of the status values, from locked to unlocked.
const char* const CARD_FRAMES[3][2] = {
    {"achievement/locked.png", "achievement/locked_sellected.png"},
    {"achievement/buyed.png", "achievement/buyed_sellected.png"},
    {"achievement/unlocked.png", "achievement/unlocked_sellected.png"},
};

// A result longer than 511 characters is cut to fit the buffer. The arguments go through C
// varargs, so a std::string has to be passed as c_str().
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

std::string pictureFrame(int id) {
    return format("achievement/%d.png", id);
}

engine::Label* makeLabel(const std::string& text, const char* font, float size,
                         const engine::Color3B& colour) {
    engine::Label* label = Utils::createLabel(text, font, size);
    label->setColor(colour);
    return label;
}

}  // namespace

AchievementLayer* AchievementLayer::create() {
    return engine::createObject<AchievementLayer>();
}

// The model pointer has to be set before initialize(), because placing the board and the cards
// reads it straight away.
AchievementLayer::AchievementLayer() {
    gameModel_ = GameModel::getInstance();
    achievementEffectType_ = -1;
    initialize();
}

AchievementLayer::~AchievementLayer() = default;

bool AchievementLayer::init() {
    return AbstractLayer::init();
}

// The order matters: the layers must exist before content is added to them, and the page dots need
// both board_ and the pageButtons_ array.
void AchievementLayer::initialize() {
    pageButtons_ = engine::Array::create();
    popUpShown_ = false;
    createLayers();
    createLayersContent();
    createPageButtons();
}

// The layers are added from back to front: dimming, board, pop-up. The cards layer gets no parent
// here, because placeCardView() hands it to the scroll view as its content.
void AchievementLayer::createLayers() {
    orbix::OXLayerColor* dim = orbix::OXLayerColor::create();
    dim->initWithColor(engine::Color4B(0, 0, 0, 100));
    dim->setVisible(false);
    dimLayer_ = dim;
    Utils::coverBeyond(dimLayer_, GameModel::getInstance()->getDisplayResolutionSize());
    addChild(dimLayer_);
    boardLayer_ = orbix::OXLayer::create();
    addChild(boardLayer_);
    popUpLayer_ = orbix::OXLayer::create();
    addChild(popUpLayer_);
    cardsLayer_ = orbix::OXLayer::create();
}

// placeBoard() comes first because the info box, the reveal offer, the grid panel and the scroll
// view all become children of board_. The panel is added before the scroll view so that the cards
// are drawn over it.
void AchievementLayer::createLayersContent() {
    placeBoard();
    placeInfoBox();
    placeRevealOffer();
    placeGridPanel();
    placeCards();
    placeCardView();
    loadPopUp();
}

void AchievementLayer::placeBoard() {
    const engine::Size visible = gameModel_->getDisplayResolutionSize();
    board_ = Face::createWithSpriteFrameName("GUI-BG.png");
    board_->setPosition(visible.width / 2, visible.height / 2);
    board_->setVisible(false);
    // Open, the board keeps touches from the HUD and its notices beneath.
    board_->setModal(true);
    const engine::Size boardSize = board_->getContentSize();

    orbix::OXMenu* closeMenu = orbix::OXMenu::create();
    closeMenu->setPosition(0, 0);
    board_->addChild(closeMenu);
    closeButton_ = Utils::createButton("close1.png", "close2.png");
    if (closeButton_) {
        const engine::Size button = closeButton_->getContentSize();
        closeButton_->setPosition(boardSize.width + button.width / 2 - 20,
                                  boardSize.height - button.height / 2);
        closeButton_->setCallback([this](engine::Ref* sender) { onCloseAchievementBoard(sender); });
        closeMenu->addChild(closeButton_);
        engine::KeyFocus::markBackButton(closeButton_);
    }

    achievementTitle_ = makeLabel(tr("Achievement"), TITLE_FONT, 32, WHITE);
    // In the board's top band, clear of the name below it.
    achievementTitle_->setPosition(boardSize.width / 2 - 150, boardSize.height - 33);
    achievementTitle_->setDimensions(500, achievementTitle_->getContentSize().height);
    board_->addChild(achievementTitle_);
    boardLayer_->addChild(board_);

    engine::Sprite* moneyBar = engine::Sprite::createWithSpriteFrameName("money-bar.png");
    const engine::Size bar = moneyBar->getContentSize();
    moneyBar->setPosition(boardSize.width - bar.width / 2 - 25, boardSize.height - 30);
    board_->addChild(moneyBar);
    currentMoneyLabel_ = makeLabel("0", TITLE_FONT, 28, WHITE);
    currentMoneyLabel_->setPosition(bar.width / 2 - 30, bar.height / 2 - 3);
    currentMoneyLabel_->setDimensions(300, 0);
    // Centred left of the coin: what is left of the bar on either side of the centre.
    // Two lines of a long number when one would be too small to read.
    currentMoneyLabel_->shrinkToBox(2 * (bar.width / 2 - 30) - 24, bar.height - 10);
    moneyBar->addChild(currentMoneyLabel_);
}

void AchievementLayer::placeInfoBox() {
    achievementBadge_ = Face::createWithSpriteFrameName("achievement/unlocked.png");
    achievementBadge_->setPosition(95, 500);
    board_->addChild(achievementBadge_);
    engine::Sprite* badgePicture =
        engine::Sprite::createWithSpriteFrameName(pictureFrame(selectedAchievement_));
    const engine::Size badge = achievementBadge_->getContentSize();
    badgePicture->setPosition(badge.width / 2, badge.height / 2);
    achievementBadge_->addChild(badgePicture, 0, PICTURE_TAG);

    // Name, description and effect share the info box at the top left (x 150 to 490).
    const engine::Vec2 leftMiddle(0, 0.5f);
    const engine::TextHAlignment left = engine::TextHAlignment::LEFT;
    const Utils::LabelRow<AchievementLayer, engine::RefPtr<engine::Label>> rows[] = {
        {&AchievementLayer::currentName_,
         {"0", TITLE_FONT, 30, engine::Vec2(160, 532), &WHITE, leftMiddle, left, Utils::LabelBox::WIDTH,
          engine::Size(400, 0), Utils::LabelFit::WIDTH, engine::Size(INFO_WIDTH, 0)}},
        {&AchievementLayer::currentDesc_,
         {"0", BOLD_FONT, BodyText::size(20), engine::Vec2(160, 505), &BLUE, leftMiddle, left,
          Utils::LabelBox::WIDTH, engine::Size(800, 0), Utils::LabelFit::WIDTH, engine::Size(INFO_WIDTH, 0)}},
        {&AchievementLayer::currentEffectLabel_,
         {"0", BOLD_FONT, BodyText::size(20), engine::Vec2(160, 492), &BLUE, engine::Vec2(0, 1), left,
          Utils::LabelBox::FIXED, engine::Size(350, 200), Utils::LabelFit::BOX,
          engine::Size(INFO_WIDTH, 46)}},
    };
    Utils::placeLabels(this, board_.get(), rows);
    // Enlarged, description and effect share the info box under the name, one under another.
    if (BodyText::isEnlarged())
        BodyBox::create(board_.get(), engine::Rect(160, 444, INFO_WIDTH, 70),
                        {currentDesc_.get(), currentEffectLabel_.get()}, 4);
}

void AchievementLayer::placeRevealOffer() {
    orbix::OXMenu* buttonMenu = orbix::OXMenu::create();
    buttonMenu->setPosition(0, 0);
    board_->addChild(buttonMenu);
    showButton_ = Utils::createButton("buttons/buttonGreen.png", "buttons/buttonGray.png", tr("show it now"),
                                      35, TITLE_FONT, WHITE);
    if (showButton_) {
        showButton_->setPosition(655, 480);
        showButton_->setCallback([this](engine::Ref* sender) { showInfoPopUp(sender); });
        buttonMenu->addChild(showButton_);
    }

    const Utils::LabelRow<AchievementLayer, engine::RefPtr<engine::Label>> rows[] = {
        {&AchievementLayer::showCostLabel_,
         {trMark("$ 1 billion"), TITLE_FONT, 28, engine::Vec2(818, 515), &ORANGE, engine::Vec2(1, 0),
          engine::TextHAlignment::RIGHT, Utils::LabelBox::WIDTH, engine::Size(400, 0), Utils::LabelFit::WIDTH,
          engine::Size(300, 0)}},
    };
    Utils::placeLabels(this, board_.get(), rows);
}

// Draws the border as a filled rectangle with a smaller one on top. The inner one is a child, so
// its position counts from the border's corner: with 3 points on each side it measures 804 by 358.
void AchievementLayer::placeGridPanel() {
    engine::LayerColor* gridBorder = engine::LayerColor::create(engine::Color4B(21, 0, 42, 255));
    gridBorder->setContentSize(GRID_PANEL.size);
    gridBorder->setPosition(GRID_PANEL.origin);
    board_->addChild(gridBorder);
    engine::LayerColor* grid = engine::LayerColor::create(engine::Color4B(36, 0, 70, 255));
    grid->setContentSize(engine::Size(GRID_PANEL.size.width - 2 * GRID_PANEL_BORDER,
                                      GRID_PANEL.size.height - 2 * GRID_PANEL_BORDER));
    grid->setPosition(GRID_PANEL_BORDER, GRID_PANEL_BORDER);
    gridBorder->addChild(grid);
}

void AchievementLayer::placeCards() {
    // Seven columns by three rows a page, pages side by side.
    const int count = achievementCount();
    for (int k = 0; k < count; ++k) {
        AbstractAchievement* achievement = achievementAt(k);
        if (!achievement) continue;
        engine::Sprite* card = achievement->getFace();
        if (!card) {
            card = Face::createWithSpriteFrameName(ACHIEVEMENT_LOCKED_FRAME);
            achievement->setFace(card);
        }
        const int slot = k % CARDS_PER_PAGE;
        const int page = k / CARDS_PER_PAGE;
        const int column = slot % COLUMNS;
        const int row = slot / COLUMNS;
        card->setPosition(PAGE_WIDTH * page + 53 + CARD_SPACING * column, 325 - CARD_SPACING * row);
        // A card already on a board (a second board over the same model) is moved here.
        if (card->getParent()) card->removeFromParentAndCleanup(false);
        cardsLayer_->addChild(card);
        engine::KeyFocus::markTapTarget(card);
        engine::KeyFocus::setLabel(card, [this, k] { return spokenCard(k); });
        if (!card->getChildByTag(PICTURE_TAG)) {
            engine::Sprite* picture =
                engine::Sprite::createWithSpriteFrameName(pictureFrame(achievement->getAchievementID()));
            const engine::Size face = card->getContentSize();
            picture->setPosition(face.width / 2 + 2, face.height / 2 + 2);
            card->addChild(picture, 0, PICTURE_TAG);
        }
    }
    cardsLayer_->setContentSize(engine::Size(2000, 500));
}

void AchievementLayer::placeCardView() {
    cardScrollView_ = engine::ScrollView::create(engine::Size(770, 400), cardsLayer_);
    cardScrollView_->setPosition(45, 0);
    cardScrollView_->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    cardScrollView_->setContentOffset(engine::Vec2(0, 0), false);
    // The view must not scroll by itself: the swipe code sets the target page and update() moves
    // the offset, and dragging by the view would disturb both.
    cardScrollView_->setTouchEnabled(false);
    board_->addChild(cardScrollView_);
    engine::KeyFocus::markSwipeArea(cardScrollView_);
}

void AchievementLayer::createPageButtons() {
    const int count = achievementCount();
    // Rounds up, so a last page that is partly filled still counts: 21 cards give 1 page, 22 give
    // 2, and an empty list gives none.
    const int pages = (count + CARDS_PER_PAGE - 1) / CARDS_PER_PAGE;
    for (int j = 0; j < pages; ++j) {
        engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("page-chose2.png");
        // Dots stand 40 points apart and the row is centred on x 425 for any number of pages: two
        // dots sit at 405 and 445, three at 385, 425 and 465.
        dot->setPosition(445 - 20 * pages + 40 * j, 40);
        board_->addChild(dot);
        // The array's length also serves onTouchesEnded() as the number of pages, so it must hold
        // one dot per page, in page order.
        pageButtons_->addObject(dot);
    }
}

void AchievementLayer::loadPopUp() {
    const engine::Size visible = gameModel_->getDisplayResolutionSize();
    popUp_ = Face::createWithSpriteFrameName("pop-up-bg.png");
    popUp_->setPosition(visible.width / 2, visible.height / 2);
    popUp_->setModal(true);
    popUpLayer_->addChild(popUp_);
    const float w = popUp_->getContentSize().width;

    engine::Label* question = makeLabel(tr("Are you sure to spend"), TITLE_FONT, 28, WHITE);
    question->setAnchorPoint(engine::Vec2(0.5f, 1));
    question->setDimensions(350, 100);
    // Up to three lines, ending above the price line.
    question->shrinkToBox(350, Utils::POPUP_MESSAGE_HEIGHT);
    question->setPosition(w / 2, 215);
    popUp_->addChild(question, 0, POPUP_QUESTION_TAG);

    engine::Label* price = makeLabel("$123.456 Million", TITLE_FONT, 35, ORANGE);
    price->shrinkToBox(w - 40, Utils::POPUP_PRICE_HEIGHT);
    price->setPosition(w / 2, Utils::POPUP_OFFER_PRICE_Y);
    popUp_->addChild(price, 0, POPUP_PRICE_TAG);

    engine::Label* note = makeLabel(tr("The content of this achievement will be revealed"), REGULAR_FONT,
                                    BodyText::size(17), WHITE);
    note->setDimensions(320, 200);
    // Between the price and the OK and Cancel buttons.
    note->shrinkToBox(320, Utils::POPUP_DESCRIPTION_HEIGHT);
    note->setAnchorPoint(engine::Vec2(0.5f, 1));
    note->setPosition(w / 2, Utils::POPUP_DESCRIPTION_TOP);
    popUp_->addChild(note, 0, POPUP_NOTE_TAG);
    if (BodyText::isEnlarged())
        BodyBox::create(
            popUp_,
            engine::Rect(w / 2 - 160, Utils::POPUP_DESCRIPTION_TOP - Utils::POPUP_DESCRIPTION_HEIGHT, 320,
                         Utils::POPUP_DESCRIPTION_HEIGHT),
            {note});

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    popUp_->addChild(menu);
    okButton_ = Utils::createButton("ok-button1.png", "ok-button2.png");
    if (okButton_) {
        okButton_->setPosition(125, 50);
        menu->addChild(okButton_);
        engine::KeyFocus::markBackButton(okButton_, engine::KeyFocus::BACK_ACKNOWLEDGE);
    }
    cancelButton_ = Utils::createButton("cancel-button1.png", "cancel-button2.png");
    if (cancelButton_) {
        cancelButton_->setPosition(275, 50);
        cancelButton_->setCallback([this](engine::Ref* sender) { cancelPopUp(sender); });
        menu->addChild(cancelButton_);
        engine::KeyFocus::markBackButton(cancelButton_, engine::KeyFocus::BACK_CANCEL);
    }
    popUp_->setVisible(false);
}

void AchievementLayer::showInfoPopUp(engine::Ref*) {
    BigNumber* price = GameModel::getRevealPrice();
    const float w = popUp_->getContentSize().width;
    engine::Label* question = Utils::childOf<engine::Label>(popUp_, POPUP_QUESTION_TAG);
    engine::Label* priceLabel = Utils::childOf<engine::Label>(popUp_, POPUP_PRICE_TAG);
    engine::Label* note = BodyText::find(popUp_, POPUP_NOTE_TAG);
    const std::string priceText = "$ " + Utils::displayText(price);
    BigNumber* score = gameModel_->getScore();

    canAfford_ = score && score->compare(price) >= 0;
    if (!canAfford_) {
        question->setString(tr("Sorry! Don't have enough money to show this. You need: "));
        question->setPosition(w / 2, 215);
        priceLabel->setString(priceText);
        priceLabel->setPosition(w / 2, 110);
        note->setVisible(false);
        if (okButton_) okButton_->setPosition(200, 50);
        if (cancelButton_) cancelButton_->setVisible(false);
    } else {
        question->setString(tr("Are you sure to spend"));
        question->setPosition(w / 2, 205);
        priceLabel->setString(priceText);
        priceLabel->setPosition(w / 2, Utils::POPUP_OFFER_PRICE_Y);
        note->setVisible(true);
        if (cancelButton_) cancelButton_->setVisible(true);
        if (okButton_) okButton_->setPosition(125, 50);
    }
    if (okButton_) {
        okButton_->setCallback([this](engine::Ref* sender) { onButtonClick(sender); });
        okButton_->setTag(1);
    }
    popUp_->setVisible(true);
    popUpShown_ = true;
}

// In the refusal form OK merely closes the pop-up. In the offer form it posts the reveal request
// and then closes; the price is not deducted here.
void AchievementLayer::onButtonClick(engine::Ref* sender) {
    if (!canAfford_) {
        cancelPopUp(sender);
        return;
    }
    if (!sender || sender != okButton_.get()) return;
    // The event takes its argument as a bare void*, which cannot hold a reference, so the member
    // keeps the Integer alive after this call returns. The number is the position in the model's
    // list, not the achievement's id.
    revealArgument_ = engine::Integer::create(selectedAchievement_);
    notify(EVT_REVEAL_ACHIEVEMENT, EVT_TYPE_BUTTON, nullptr, 0, revealArgument_.get());
    cancelPopUp(sender);
}

// Also used by OK once its work is done. Clearing the flag lets touches on the grid and the close
// button work again.
void AchievementLayer::cancelPopUp(engine::Ref*) {
    popUpShown_ = false;
    popUp_->setVisible(false);
}

void AchievementLayer::onCloseAchievementBoard(engine::Ref*) {
    // The close button is ignored while the pop-up is open, so the question has to be answered
    // first. Closing just posts a request; the board disappears when update() sees another game
    // state.
    if (popUpShown_) return;
    notify(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

AbstractAchievement* AchievementLayer::achievementAt(int index) const {
    engine::Array* list = gameModel_->getAchievements();
    // Negative indexes are stopped before the cast, which would turn -1 into a huge unsigned
    // value. Callers must be ready for null.
    return list && index >= 0 ? list->getObjectAtIndex<AbstractAchievement>(size_t(index)) : nullptr;
}

int AchievementLayer::achievementCount() const {
    engine::Array* list = gameModel_->getAchievements();
    return list ? int(list->count()) : 0;
}

// Converts from layer to board coordinates by subtracting the board's lower-left corner, as its
// position is its centre. For a board of 900 by 600 at (480, 320) the corner is (30, 20), so the
// layer point (100, 100) becomes (70, 80).
engine::Vec2 AchievementLayer::boardPoint(const engine::Vec2& layerPoint) const {
    const engine::Size size = board_->getContentSize();
    return layerPoint -
           engine::Vec2(board_->getPositionX() - size.width / 2, board_->getPositionY() - size.height / 2);
}

// Takes the point in board coordinates and brings the card there by adding the view's position and
// scroll offset. The first card, at x 53, lies at 53 + 45 = 98 on page 0. The first card of the
// next page, at x 823, lies at 823 + 45 - 772 = 96 once that page is shown.
bool AchievementLayer::cardHolds(engine::Node* card, const engine::Vec2& point) const {
    engine::RefPtr<RectBody> area =
        RectBody::create(card->getContentSize().width, card->getContentSize().height);
    area->setPosition(card->getPosition() + cardScrollView_->getPosition() +
                      cardScrollView_->getContentOffset());
    return Utils::checkPointInRect(area, point);
}

// Takes board coordinates. One rectangle covers the grid, so a swipe may also start in the gaps
// between cards.
bool AchievementLayer::swipeAreaHolds(const engine::Vec2& point) const {
    engine::RefPtr<RectBody> area = RectBody::create(800, 310);
    area->setPosition(engine::Vec2(board_->getContentSize().width / 2, 220));
    return Utils::checkPointInRect(area, point);
}

// All three touch handlers ask this first. Refusing touches during a page move keeps the target
// and step from changing before update() has reached them.
bool AchievementLayer::touchesAllowed() const {
    return gameModel_->getGameState() == GAME_STATE_ACHIEVEMENT_BOARD && pageMove_ == 0 && !popUpShown_;
}

void AchievementLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (!touchesAllowed()) return;
    const int count = achievementCount();
    for (engine::Touch* touch : touches) {
        // Two coordinate systems are in use: p, in layer space, measures how far the finger
        // travels, and q, in board space, is for hit tests.
        const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
        const engine::Vec2 q = boardPoint(p);
        for (int k = 0; k < count; ++k) {
            AbstractAchievement* achievement = achievementAt(k);
            engine::Sprite* card = achievement ? achievement->getFace() : nullptr;
            if (card && card->isVisible() && cardScrollView_->isNodeVisible(card) && cardHolds(card, q)) {
                touchedAchievementIndex_ = k;
            }
        }
        // A touch on a card may also be the start of a swipe, so both are noted here and the later
        // handlers decide between them. There is one start point and one timer, so a later finger
        // in this area replaces an earlier one's.
        if (swipeAreaHolds(q)) {
            swiping_ = true;
            touchTime_ = 0;
            touchStartPoint_ = p;
        }
    }
}

void AchievementLayer::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (!touchesAllowed()) return;
    for (engine::Touch* touch : touches) {
        const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
        // No card has index -1, so the choice stays cancelled even if the finger comes back to the
        // card.
        if (Utils::distance(p, touchStartPoint_) > TAP_SLOP) touchedAchievementIndex_ = -1;
    }
}

void AchievementLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!touchesAllowed()) return;
    const int count = achievementCount();
    const int pages = int(pageButtons_->count());
    for (engine::Touch* touch : touches) {
        const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
        const engine::Vec2 q = boardPoint(p);
        for (int k = 0; k < count; ++k) {
            AbstractAchievement* achievement = achievementAt(k);
            engine::Sprite* card = achievement ? achievement->getFace() : nullptr;
            // A card is selected when the finger lifts over the same card it came down on.
            if (card && card->isVisible() && k == touchedAchievementIndex_ && cardHolds(card, q)) {
                selectedAchievement_ = k;
            }
        }
        const float d = Utils::distance(p, touchStartPoint_);
        // 120 points in 0.5 seconds is 240 a second and turns the page; the same distance in a
        // full second does not. A drag of 60 points does nothing, being too long for a tap and too
        // short for a swipe. If no update() ran during the touch, the time is 0 and the
        // floating-point quotient is infinite, which passes as fast.
        if (swiping_ && d > SWIPE_MIN_DISTANCE && d / touchTime_ > SWIPE_MIN_SPEED) {
            // Length counts in both directions but the turn depends on x alone: a finger moving
            // right goes back a page, one moving left goes forward. At the first or last page the
            // swipe has no effect.
            if (p.x > touchStartPoint_.x && currentPage_ > 0) {
                currentPage_ -= 1;
                // The content moves left as pages advance, so offsets are zero or negative: page 1
                // rests at -772. The step's sign must match pageMove_, where 2 raises the offset
                // and 1 lowers it.
                pageTargetX_ = -PAGE_MOVE_DISTANCE * currentPage_;
                pageStep_ = PAGE_MOVE_STEP;
                pageMove_ = 2;
            } else if (p.x < touchStartPoint_.x && currentPage_ < pages - 1) {
                currentPage_ += 1;
                pageTargetX_ = -PAGE_MOVE_DISTANCE * currentPage_;
                pageStep_ = -PAGE_MOVE_STEP;
                pageMove_ = 1;
            }
        }
        swiping_ = false;
        touchedAchievementIndex_ = -1;
    }
}

// Jumps to a page without the sliding move and ends any move in progress. The page is not checked,
// so callers must pass one from 0 to the page count less one.
void AchievementLayer::showPage(int page) {
    currentPage_ = page;
    pageMove_ = 0;
    pageTargetX_ = -PAGE_MOVE_DISTANCE * currentPage_;
    cardScrollView_->setContentOffset(engine::Vec2(pageTargetX_, 0), false);
}

void AchievementLayer::update(float dt) {
    const bool shown = gameModel_->getGameState() == GAME_STATE_ACHIEVEMENT_BOARD;
    board_->setVisible(shown);
    dimLayer_->setVisible(shown);
    // An open pop-up belongs to the board: it goes and comes back with it.
    popUpLayer_->setVisible(shown);

    if (swiping_) touchTime_ += dt;

    const float x = cardScrollView_->getContentOffset().x;
    if (pageMove_ == 2) {
        if (x <= pageTargetX_ - 1) {
            cardScrollView_->setContentOffset(engine::Vec2(x + pageStep_, 0), false);
        } else {
            cardScrollView_->setContentOffset(engine::Vec2(pageTargetX_, 0), false);
            pageMove_ = 0;
        }
    } else if (pageMove_ == 1) {
        if (x >= pageTargetX_ + 1) {
            cardScrollView_->setContentOffset(engine::Vec2(x + pageStep_, 0), false);
        } else {
            cardScrollView_->setContentOffset(engine::Vec2(pageTargetX_, 0), false);
            pageMove_ = 0;
        }
    }
    // Nothing below shows while the board is closed, and the frame that opens it runs this first.
    if (!shown) return;

    const int count = achievementCount();
    // Whole percent, "0%" included; an empty table shows 0 rather than dividing by zero.
    const long done = count > 0 ? long(gameModel_->getUnlockedAchievementCount()) * 100 / count : 0;
    achievementTitle_->setString(fill(tr("Achievement - {percent}%"), {{"percent", std::to_string(done)}}));

    currentMoneyLabel_->setString("$ " + Utils::displayText(gameModel_->getScore()));
    currentMoneyLabel_->setPosition(143, 26);

    AbstractAchievement* selected = achievementAt(selectedAchievement_);
    if (selected) {
        const bool known = selected->getStatus() != ACHIEVEMENT_STATUS_LOCKED;
        currentName_->setString(known ? trc(TABLE_TEXT_ACHIEVEMENT, selected->getName())
                                      : tr("Locked Achievement"));
        currentDesc_->setString(
            known
                ? fill(tr("Description: {description}"),
                       {{"description", trc(TABLE_TEXT_ACHIEVEMENT_DESCRIPTION, selected->getDescription())}})
                : "?\?\?-?\?\?");
        const double percent = double(selected->getEffectPercent()) * 100;
        // No other kind raises anyone's income, so there is nothing to promise.
        currentEffectLabel_->setString(Utils::effectLine(selected->getEffectType(), percent, false));
        const bool offer = selected->getStatus() == ACHIEVEMENT_STATUS_LOCKED;
        if (showButton_) showButton_->setVisible(offer);
        showCostLabel_->setVisible(offer);
    }

    refreshCards();
    refreshBadge(selected);

    for (size_t j = 0; j < pageButtons_->count(); ++j) {
        if (auto* dot = pageButtons_->getObjectAtIndex<engine::Sprite>(j)) {
            dot->setSpriteFrame(int(j) == currentPage_ ? "page-chose.png" : "page-chose2.png");
        }
    }
}

void AchievementLayer::refreshCards() {
    const int count = achievementCount();
    for (int k = 0; k < count; ++k) {
        AbstractAchievement* achievement = achievementAt(k);
        engine::Sprite* card = achievement ? achievement->getFace() : nullptr;
        if (!card) continue;
        // The status is used as an index into CARD_FRAMES, so a value outside the known range is
        // treated as locked to stay within the table.
        int status = achievement->getStatus();
        if (status < ACHIEVEMENT_STATUS_LOCKED || status > ACHIEVEMENT_STATUS_UNLOCKED)
            status = ACHIEVEMENT_STATUS_LOCKED;
        card->setSpriteFrame(CARD_FRAMES[status][k == selectedAchievement_ ? 1 : 0]);
        if (engine::Node* picture = card->getChildByTag(PICTURE_TAG)) {
            // Centred again on each refresh, because the card's size may change with its frame.
            // The picture shows once the achievement is unlocked; a merely revealed one has its
            // text but no picture.
            const engine::Size face = card->getContentSize();
            picture->setPosition(face.width / 2, face.height / 2);
            picture->setVisible(status == ACHIEVEMENT_STATUS_UNLOCKED);
        }
    }
}

void AchievementLayer::refreshBadge(AbstractAchievement* selected) {
    auto* picture = Utils::childOf<engine::Sprite>(achievementBadge_, PICTURE_TAG);
    // With nothing selected the badge looks locked. This also means that selected cannot be null
    // in the unlocked branch below, which reads its id.
    const int status = selected ? selected->getStatus() : ACHIEVEMENT_STATUS_LOCKED;
    if (status == ACHIEVEMENT_STATUS_UNLOCKED) {
        achievementBadge_->setSpriteFrame("achievement/unlocked.png");
        if (picture) {
            picture->setVisible(true);
            // By the achievement's own id, as its card is: the table's ids need not follow its order.
            picture->setSpriteFrame(pictureFrame(selected->getAchievementID()));
        }
    } else {
        achievementBadge_->setSpriteFrame(status == ACHIEVEMENT_STATUS_REVEALED ? "achievement/buyed.png"
                                                                                : "achievement/locked.png");
        if (picture) picture->setVisible(false);
    }
}

void AchievementLayer::onEnter() {
    AbstractLayer::onEnter();
    listenForTouches([this](const std::vector<engine::Touch*>& t) { onTouchesBegan(t); },
                     [this](const std::vector<engine::Touch*>& t) { onTouchesMoved(t); },
                     [this](const std::vector<engine::Touch*>& t) { onTouchesEnded(t); });
}

void AchievementLayer::onExit() {
    AbstractLayer::onExit();
    // The tree is built in the constructor and onEnter() does not rebuild it, so once this layer
    // has left the stage, showing the board again takes a new one.
    removeAllChildrenWithCleanup(true);
}

std::string AchievementLayer::spokenCard(int index) const {
    const AbstractAchievement* achievement = achievementAt(index);
    if (!achievement || achievement->getStatus() == ACHIEVEMENT_STATUS_LOCKED)
        return tr("Unknown achievement, locked");
    const std::string name = trc(TABLE_TEXT_ACHIEVEMENT, achievement->getName());
    return fill(achievement->getStatus() == ACHIEVEMENT_STATUS_UNLOCKED ? tr("{name}, unlocked")
                                                                        : tr("{name}, locked"),
                {{"name", name}});
}
