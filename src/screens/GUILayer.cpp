#include "screens/GUILayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "data/AbstractAchievement.h"
#include "data/Settings.h"
#include "engine/KeyFocus.h"
#include "engine/Log.h"
#include "engine/Value.h"
#include "model/Combo.h"
#include "model/Counter.h"
#include "model/GUIListener.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/ScreenUtils.h"
#include "screens/Spoken.h"
#include "screens/SpokenLabels.h"
#include "text/TableTexts.h"
#include "text/Translations.h"

namespace {

const char* const TITLE_FONT = "fonts/Transformers Movie.ttf";
const char* const BADGE_FONT = "fonts/MYRIADPRO-BOLD.OTF";
const char* const TEXT_FONT = "fonts/MyriadPro-Regular.ttf";
constexpr engine::Color4B LIGHT_BLUE(128, 215, 255, 255);
constexpr engine::Color4B RED(255, 0, 0, 255);
constexpr engine::Color4B WHITE(255, 255, 255, 255);
// Room for the money on the score board's bar and for the income above it.
constexpr float SCORE_WIDTH = 340;
constexpr float SCORE_HEIGHT = 40;
constexpr float INCOME_WIDTH = 420;

// A BigNumber's screen text as a string (display() hands out a buffer to free).
engine::Label* noticeLabel(const std::string& text, const char* font, float size,
                           const engine::Color4B& colour) {
    engine::Label* label = Utils::createLabel(text, font, size);
    label->setTextColor(colour);
    // Anchored at its top left corner, a label's position is where its text begins, so lines stack
    // downwards by subtracting from y.
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    return label;
}

}  // namespace

GUILayer* GUILayer::create() {
    return engine::createObject<GUILayer>();
}

GUILayer::GUILayer() : gameModel_(GameModel::getInstance()) {}

GUILayer::~GUILayer() = default;

bool GUILayer::init() {
    if (!AbstractLayer::init()) return false;
    initialize();
    // Has to exist before the first notice arrives, since both opening and closing a notice use it
    // unchecked.
    notiBoards_ = engine::Array::create();
    return true;
}

void GUILayer::initialize() {
    GUIListener* listener = GUIListener::create();
    listener->setHandlerObj(this);
    // The argument that reaches onShowAchievementNoti is the achievement's index, boxed as an
    // engine::Integer.
    listener->setShowAchievementNoti(listenerCallback(&GUILayer::onShowAchievementNoti));
    guiSubscription_ = gameModel_->subscribe(listener);

    // Zero matches the "0" the score label is created with, so updateCurrentScore writes nothing
    // until the score differs from it.
    BigNumber* zero = BigNumber::create();
    zero->initialize(0);
    lastShownScore_ = zero;

    createLayers();
    createLayersContent();
}

void GUILayer::createLayers() {
    headerLayer_ = engine::Layer::create();
    notiLayer_ = engine::Layer::create();
    addChild(headerLayer_);
    addChild(notiLayer_);
}

void GUILayer::createLayersContent() {
    const engine::Size screen = gameModel_->getDisplayResolutionSize();

    scoreBoard_ = Face::create("special-texture/score-board.png");
    if (!scoreBoard_) {
        engine::log("GUILayer: no score board picture");
        scoreBoard_ = Face::create();
    }
    const engine::Size board = scoreBoard_->getContentSize();
    scoreBoard_->setPosition(screen.width * 0.5f, screen.height - board.height * 0.5f + 5);
    addChild(scoreBoard_);

    engine::Label* dollar = Utils::createLabel("$", TITLE_FONT, 40);
    dollar->setPosition(160, 37);
    scoreBoard_->addChild(dollar);

    currentScoreLabel_ = Utils::createLabel("0", TITLE_FONT, 40);
    currentScoreLabel_->setPosition(board.width * 0.5f, board.height * 0.5f - 25);
    currentScoreLabel_->setDimensions(800, currentScoreLabel_->getContentSize().height);
    // Between the "$" coin and the right end of the money bar, however many digits.
    // Two lines of a long number when one would be too small to read.
    currentScoreLabel_->setVerticalAlignment(engine::TextVAlignment::CENTER);
    currentScoreLabel_->shrinkToBox(SCORE_WIDTH, SCORE_HEIGHT);
    scoreBoard_->addChild(currentScoreLabel_);

    moneyPerSecondLabel_ = Utils::createLabel("abc", TITLE_FONT, 28);
    moneyPerSecondLabel_->setTextColor(LIGHT_BLUE);
    moneyPerSecondLabel_->setDimensions(960, 0);
    // Centred left of the combo bar, inside the score board's top.
    moneyPerSecondLabel_->shrinkToWidth(INCOME_WIDTH);
    moneyPerSecondLabel_->setPosition(board.width * 0.5f - 30, board.height * 0.5f + 30);
    scoreBoard_->addChild(moneyPerSecondLabel_);

    comboBar_ = StatusBar::create();
    if (!comboBar_->initWithParameter("special-texture/score-combo.png", "special-texture/combo-bar.png")) {
        engine::log("GUILayer: combo bar pictures missing");
    }
    const engine::Vec2 perSecond = moneyPerSecondLabel_->getPosition();
    comboBar_->setPosition(perSecond.x + 275, perSecond.y + 3);
    scoreBoard_->addChild(comboBar_);

    currentComboLabel_ = Utils::createLabel("0", TITLE_FONT, 28);
    currentComboLabel_->setTextColor(LIGHT_BLUE);
    currentComboLabel_->setPosition(comboBar_->getPositionX() + 80, comboBar_->getPositionY());
    scoreBoard_->addChild(currentComboLabel_);

    createButtons();
    SpokenLabels::headUpDisplay(this);
}

void GUILayer::createButtons() {
    const engine::Size screen = gameModel_->getDisplayResolutionSize();
    const engine::Size board = scoreBoard_->getContentSize();

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    addChild(menu);

    characterButton_ = Utils::createButton("buttons/character-1.png", "buttons/character-2.png");
    // Without its pictures the button becomes an item with two empty faces, since the layout, the
    // badge and update use characterButton_ without a check.
    if (!characterButton_) characterButton_ = engine::MenuItemSprite::create(Face::create(), Face::create());
    const engine::Size character = characterButton_->getContentSize();
    // Leaves a gap of 10 points to the right of the score board. With a screen 800 wide, a board
    // of 400 and a button of 60, the centre is at 400 + 200 + 30 + 10 = 640, so the button starts
    // at 610, where the board ends at 600.
    characterButton_->setPosition(screen.width * 0.5f + board.width * 0.5f + character.width * 0.5f + 10,
                                  screen.height - character.height * 0.5f - 5);

    Face* badge = Face::createWithSpriteFrameName("notif_upgrade2.png");
    const engine::Size badgeSize = badge->getContentSize();
    // update finds the badge, and the number inside it, by their tags.
    badge->setTag(BADGE_TAG);
    // Hangs the badge over the button's top right corner, its right edge 12 points beyond the
    // button's.
    badge->setPosition(character.width - badgeSize.width * 0.5f + 12, character.height - 12);
    engine::Label* count = Utils::createLabel("0", BADGE_FONT, 18);
    count->setTag(BADGE_LABEL_TAG);
    count->setPosition(badgeSize.width * 0.5f, badgeSize.height * 0.5f - 3);
    count->setDimensions(badgeSize.width, count->getContentSize().height);
    badge->addChild(count);
    characterButton_->addChild(badge);
    menu->addChild(characterButton_);

    pauseButton_ = Utils::createButton("buttons/pause1.png", "buttons/pause2.png");
    if (!pauseButton_) pauseButton_ = engine::MenuItemSprite::create(Face::create(), Face::create());
    const engine::Size pause = pauseButton_->getContentSize();
    // Mirrors the character button on the left side: with the same sizes the centre is at 400 -
    // 200 - 30 - 10 = 160, again 10 points clear of the board.
    pauseButton_->setPosition(screen.width * 0.5f - board.width * 0.5f - pause.width * 0.5f - 10,
                              screen.height - pause.height * 0.5f - 5);
    menu->addChild(pauseButton_);
    engine::KeyFocus::markBackButton(pauseButton_);
}

void GUILayer::onExit() {
    AbstractLayer::onExit();
    removeAllChildrenWithCleanup(true);
}

void GUILayer::update(float) {
    updateCurrentScore(gameModel_->getScore());

    Counter* counter = gameModel_->getCounter();
    moneyPerSecondLabel_->setString(
        fill(tr("${amount} per sec"),
             {{"amount", Utils::displayText(counter ? counter->getTotalSpeed() : nullptr)}}));
    char text[32];

    if (Combo* combo = gameModel_->getCombo()) {
        std::snprintf(text, sizeof text, "x%d", combo->getCurrentComboInt());
        currentComboLabel_->setString(text);
        const float c = combo->getCurrentCombo();
        comboBar_->setValue(c - std::floor(c));
    }

    if (engine::Node* badge = characterButton_->getChildByTag(BADGE_TAG)) {
        const int pending = gameModel_->getNumberOfNoti();
        if (pending < 1) {
            badge->setVisible(false);
        } else {
            badge->setVisible(true);
            if (auto* count = dynamic_cast<engine::Label*>(badge->getChildByTag(BADGE_LABEL_TAG))) {
                std::snprintf(text, sizeof text, "%d", pending);
                count->setString(text);
            }
        }
    }

    switch (gameModel_->getGameState()) {
        case GAME_STATE_PLAYING:
            characterButton_->setEnabled(true);
            pauseButton_->setEnabled(true);
            break;
        case GAME_STATE_UPGRADE_BOARD:
        case GAME_STATE_PAUSE_MENU:
        case GAME_STATE_ACHIEVEMENT_BOARD:
            characterButton_->setEnabled(false);
            pauseButton_->setEnabled(false);
            break;
        default:
            // The boards reached from the pause menu keep the buttons as that menu left them.
            break;
    }
}

void GUILayer::updateCurrentScore(BigNumber* score) {
    const int settings = SettingsStore::changeCount();
    if (!score || (score->compare(lastShownScore_) == 0 && settings == lastShownSettings_)) return;
    lastShownScore_ = score->add(0);
    lastShownSettings_ = settings;
    currentScoreLabel_->setString(Utils::displayText(score));
}

void GUILayer::onShowAchievementNoti(engine::Ref* index) {
    // The cast gives null for a missing index as well as for one of another type; both are logged
    // and dropped.
    auto* boxed = dynamic_cast<engine::Integer*>(index);
    if (!boxed) {
        engine::log("GUILayer: achievement notice without an index");
        return;
    }
    createAchievementNoti(boxed->getValue());
}

void GUILayer::createAchievementNoti(int index) {
    engine::Array* achievements = gameModel_->getAchievements();
    AbstractAchievement* achievement =
        (achievements && index >= 0) ? achievements->getObjectAtIndex<AbstractAchievement>(index) : nullptr;
    if (!achievement) {
        // A notice for an achievement we do not know would show nothing useful.
        engine::log("GUILayer: no achievement %d to announce", index);
        return;
    }
    const engine::Size screen = gameModel_->getDisplayResolutionSize();

    Face* notice = Face::createWithSpriteFrameName("notification-pop-up.png");
    const engine::Size size = notice->getContentSize();
    notice->setPosition(
        screen.width * 0.5f,
        scoreBoard_->getPositionY() - scoreBoard_->getContentSize().height * 0.5f - 10 - size.height * 0.5f);
    // Notices stack exactly on top of each other: the one below is covered, so it is not drawn
    // (nor asked about touches) until the one above it is closed.
    if (auto* below = dynamic_cast<engine::Node*>(notiBoards_->lastObject())) below->setVisible(false);
    notiLayer_->addChild(notice);
    notiBoards_->addObject(notice);

    engine::Label* title = noticeLabel(tr("Achievement Unlocked"), TITLE_FONT, 21, RED);
    title->setPosition(25, 97);
    title->setTag(0);
    notice->addChild(title);

    engine::Label* name =
        noticeLabel(trc(TABLE_TEXT_ACHIEVEMENT, achievement->getName()), TITLE_FONT, 25, LIGHT_BLUE);
    name->setDimensions(size.width - 35, name->getContentSize().height);
    name->shrinkToWidth(size.width - 35);
    name->setPosition(25, title->getPositionY() - 21);
    name->setTag(1);
    notice->addChild(name);

    engine::Label* description =
        noticeLabel(trc(TABLE_TEXT_ACHIEVEMENT_DESCRIPTION, achievement->getDescription()), TEXT_FONT,
                    BodyText::size(15), WHITE);
    // One line each under the name: the notice has room for no more.
    description->setPosition(25, name->getPositionY() - 25);
    description->setDimensions(size.width - 35, 100);
    description->shrinkToWidth(size.width - 35);
    description->setTag(2);
    notice->addChild(description);

    const double percent = achievement->getEffectPercent() * 100.0;
    const std::string effect = Utils::effectLine(achievement->getEffectType(), percent, true);
    engine::Label* effectLine = noticeLabel(effect, TEXT_FONT, BodyText::size(15), WHITE);
    effectLine->setPosition(25, description->getPositionY() - 18);
    effectLine->setDimensions(size.width - 35, 100);
    effectLine->shrinkToWidth(size.width - 35);
    effectLine->setTag(2);
    notice->addChild(effectLine);
    // Enlarged, the two lines wrap in the room under the name, clear of the star, and scroll when
    // they need more.
    if (BodyText::isEnlarged())
        BodyBox::create(notice, engine::Rect(25, 6, size.width - 60, description->getPositionY() - 6),
                        {description, effectLine}, 2);

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    notice->addChild(menu);
    if (engine::MenuItemSprite* close = Utils::createButton("close1.png", "close2.png")) {
        const engine::Size button = close->getContentSize();
        close->setPosition(size.width + button.width * 0.5f - 20, size.height - button.height * 0.5f);
        close->setTag(3);
        close->setCallback([this](engine::Ref* sender) { onCloseNotification(sender); });
        menu->addChild(close);
    }
    Spoken::sayShown(notice);
}

// The sender is ignored and the newest notice is closed. That is the one whose button was pressed,
// because the notices under it are hidden.
void GUILayer::onCloseNotification(engine::Ref*) {
    if (notiBoards_->empty()) return;
    // Held while it is taken down, since the array and the noti layer may hold the last references.
    engine::RefPtr<engine::Node> newest = dynamic_cast<engine::Node*>(notiBoards_->lastObject());
    // Taken off the stack first, so that lastObject at the end means the notice beneath.
    notiBoards_->removeLastObject();
    if (!newest) return;
    newest->removeAllChildrenWithCleanup(true);
    newest->removeFromParentAndCleanup(true);
    // Uncovers one notice at a time: with A, B and C stacked, closing C shows B while A stays
    // hidden.
    if (auto* next = dynamic_cast<engine::Node*>(notiBoards_->lastObject())) next->setVisible(true);
}
