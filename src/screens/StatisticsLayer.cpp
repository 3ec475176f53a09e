#include "screens/StatisticsLayer.h"

#include <algorithm>

#include <cstdio>
#include <string>
#include <vector>

#include "bridge/HostBridge.h"
#include "data/EntityCharacter.h"
#include "data/Settings.h"
#include "engine/DrawNode.h"
#include "engine/KeyFocus.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "model/StaffRegistry.h"
#include "numeric/BigNumber.h"
#include "orbix/OXLayer.h"
#include "orbix/OXLayerColor.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/HistoryPanel.h"
#include "screens/IncomePanel.h"
#include "screens/ScreenUtils.h"
#include "screens/SpokenLabels.h"
#include "text/TableTexts.h"
#include "text/Translations.h"
#include "world/RectBody.h"
#include "world/WorldUtils.h"

namespace {

const char* const TITLE_FONT = "fonts/Transformers Movie.ttf";
const char* const BOLD_FONT = "fonts/MYRIADPRO-BOLD.OTF";
const engine::Color3B BLUE(128, 215, 255);
const engine::Color3B WHITE(255, 255, 255);

const char* const GENERAL_BOARD = "generalBoard.png";
const char* const CHARACTER_BOARD = "characterBoard.png";
const char* const TAB_SELECTED = "character_locked.png";
const char* const TAB_NORMAL = "character_locked2.png";

constexpr int TITLE_TAG = 0;
constexpr float TITLE_WIDTH = 500;
constexpr int TAB_COUNT = 4;

// The General tab's rows, top to bottom, with the tag of each value label.
struct GeneralRow {
    const char* title;
    int valueTag;
};
const GeneralRow GENERAL_ROWS[] = {
    {trMark("Money in bank:"), 0},
    {trMark("Money all the time:"), 1},
    {trMark("Current session:"), 2},
    {trMark("Total time played:"), 3},
    {trMark("Total levels:"), 4},
    {trMark("Total upgrade levels:"), 9},
    {trMark("Money per second:"), 5},
    {trMark("Money per touch:"), 6},
    {trMark("Total touch:"), 7},
    {trMark("Money by touch:"), 8},
    {trMark("Number of unlocked achievements:"), 10},
    {trMark("ATM upgrade level:"), 11},
    {trMark("Total bonus percents of the ATM:"), 12},
};

// A character panel's rows. Every value box is 400 wide: the values are left-aligned, so a wider
// box would show nothing more and only make a larger text picture.
struct CharacterRow {
    const char* title;
    // Height of the text's middle above the panel's lower edge; the rows stand 20 apart.
    float y;
    int valueTag;
};
const CharacterRow CHARACTER_ROWS[] = {
    {trMark("Level: "), 75, 0},
    {trMark("Total money get: "), 55, 1},
    {trMark("Money per second: "), 35, 2},
    {trMark("Base Mps: "), 15, 3},
};
constexpr float CHARACTER_VALUE_WIDTH = 400;
constexpr float VALUE_GAP = 8;
// A value too long for its row wraps rather than shrinking out of sight: at most this many
// points high (two lines of the rows' font), and the rows below move down to make room.
constexpr float VALUE_MAX_HEIGHT = 44;
constexpr float GENERAL_ROW_STEP = 25;
constexpr float GENERAL_TOP = 485 + GENERAL_ROW_STEP / 2;
constexpr float CHARACTER_ROW_STEP = 20;
// A character panel: its name row above the value rows, and the gap to the next panel.
constexpr float PANEL_NAME_HEIGHT = 35;
constexpr float PANEL_GAP = 20;
constexpr float PANEL_MIN_HEIGHT = 120;
constexpr float LIST_TOP_MARGIN = 10;
// Under the General tab's rows, when they scroll: the share button's place.
constexpr float GENERAL_SHARE_ROOM = 70;
// The tags of the row titles (of both tabs): their value's tag and this.
constexpr int GENERAL_TITLE_TAG = 100;
constexpr int AVATAR_TAG = 200;
constexpr int NAME_TAG = 201;
// The board's inner panel: where the General rows end, and the Characters list's place in it.
constexpr float GENERAL_ROWS_RIGHT = 760;
// With a height of 430 the list reaches from y 84 to y 514 on the board.
constexpr float LIST_BOTTOM = 84;
const engine::Size LIST_SIZE(560, 430);

std::string money(const BigNumber* number) {
    return "$ " + Utils::displayText(number);
}

// Formats as printf does, into 255 characters at most; a longer result is cut but still
// terminated. The arguments go through C varargs, so each type has to fit its pattern: an int for
// %d, a double for %.2f.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// A left-aligned label anchored at its left middle, as every text on this board is.
engine::Label* leftLabel(const std::string& text, const char* font, float size,
                         const engine::Color3B& colour) {
    engine::Label* label = Utils::createLabel(text, font, size);
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setColor(colour);
    return label;
}

std::string levels(int count) {
    return fill(trn("{count} level", "{count} levels", static_cast<unsigned long long>(std::max(count, 0))),
                {{"count", std::to_string(count)}});
}

// Accepts null, so the refresh methods can pass on whatever the getters find without checking each
// label.
void setText(engine::Label* label, const std::string& text) {
    if (label) label->setString(text);
}

// The History and Income tabs draw their icons: a rising line on a frame, and bars of shares.
engine::Node* tabIcon(int tab, const engine::Size& tabSize) {
    engine::DrawNode* icon = engine::DrawNode::create();
    const float w = tabSize.width * 0.5f, h = tabSize.height * 0.5f;
    icon->setPosition((tabSize.width - w) / 2, (tabSize.height - h) / 2);
    const engine::Color4B frame(255, 255, 255, 255), gold(255, 174, 7, 255), blue(60, 150, 230, 255);
    icon->drawSolidRect(engine::Vec2(-3, -3), engine::Vec2(w + 3, h + 3), engine::Color4B(40, 40, 90, 255));
    if (tab == StatisticsLayer::TAB_HISTORY) {
        icon->drawLine(engine::Vec2(0, 0), engine::Vec2(w, 0), 2, frame);
        icon->drawLine(engine::Vec2(0, 0), engine::Vec2(0, h), 2, frame);
        icon->drawPolyline({{3, 4}, {w * 0.35f, h * 0.45f}, {w * 0.6f, h * 0.35f}, {w - 2, h - 3}}, 3, gold);
    } else {
        const float shares[3] = {1.0f, 0.65f, 0.35f};
        for (int i = 0; i < 3; ++i) {
            const float y = h - (float(i) + 0.5f) * h / 3;
            icon->drawSolidRect(engine::Vec2(0, y - h / 9), engine::Vec2(w * shares[i], y + h / 9),
                                i == 0 ? gold : blue);
        }
    }
    return icon;
}

}  // namespace

StatisticsLayer* StatisticsLayer::create() {
    return engine::createObject<StatisticsLayer>();
}

StatisticsLayer::StatisticsLayer() {
    gameModel_ = GameModel::getInstance();
    charactersDict_ = engine::Dictionary::create();
    avatarDict_ = engine::Dictionary::create();
    createLayers();
    createLayersContent();
    typeInfo_ = TAB_GENERAL;
    SpokenLabels::statisticsBoard(this);
}

StatisticsLayer::~StatisticsLayer() = default;

// The content already stands at this point; what remains is the base class's own set-up.
bool StatisticsLayer::init() {
    return AbstractLayer::init();
}

void StatisticsLayer::createLayers() {
    orbix::OXLayerColor* dim = orbix::OXLayerColor::create();
    dim->initWithColor(engine::Color4B(0, 0, 0, 100));
    dimLayer_ = dim;
    Utils::coverBeyond(dimLayer_, GameModel::getInstance()->getDisplayResolutionSize());
    boardLayer_ = orbix::OXLayer::create();
    // Open, the board keeps touches from everything beneath it.
    boardLayer_->setModal(true);
    // Neither of these two is added to this layer. createGeneralTab() puts the first on the board
    // face, and createCharacterTab() hands the second to the scroll view.
    generalLayer_ = orbix::OXLayer::create();
    characterLayer_ = orbix::OXLayer::create();
    addChild(dimLayer_);
    addChild(boardLayer_);
}

void StatisticsLayer::createLayersContent() {
    createBoard();
    createGeneralTab();
    createCharacterTab();
    // The History and Income tabs share the inner panel, above the tab buttons.
    historyPanel_ = HistoryPanel::create(engine::Size(GENERAL_ROWS_RIGHT - 40, 505 - 112));
    historyPanel_->setPosition(40, 112);
    historyPanel_->setVisible(false);
    boardFace_->addChild(historyPanel_);
    const engine::Size incomeRoom(GENERAL_ROWS_RIGHT - 50, 500 - 110);
    const float incomeHeight = std::max(incomeRoom.height, IncomePanel::neededHeight());
    incomePanel_ = IncomePanel::create(engine::Size(incomeRoom.width, incomeHeight));
    incomePanel_->setVisible(false);
    if (incomeHeight > incomeRoom.height) {
        // Its rows, grown, scroll inside the room the tab has, from the top.
        incomeView_ = engine::ScrollView::create(incomeRoom, incomePanel_);
        incomeView_->setPosition(45, 110);
        incomeView_->setDirection(engine::ScrollView::Direction::VERTICAL);
        incomeView_->setBounceable(false);
        incomeView_->setContentOffset(engine::Vec2(0, incomeRoom.height - incomeHeight));
        incomeView_->setVisible(false);
        boardFace_->addChild(incomeView_);
        engine::KeyFocus::markScrollArea(incomeView_);
    } else {
        incomePanel_->setPosition(45, 110);
        boardFace_->addChild(incomePanel_);
    }
}

void StatisticsLayer::createBoard() {
    const engine::Size visible = gameModel_->getDisplayResolutionSize();
    boardFace_ = engine::Sprite::createWithSpriteFrameName(GENERAL_BOARD);
    boardFace_->setPosition(visible.width / 2, visible.height / 2);
    boardLayer_->addChild(boardFace_);
    const engine::Size board = boardFace_->getContentSize();

    engine::Label* title = leftLabel(tr("General"), TITLE_FONT, 45, WHITE);
    // Wide enough for "CHARACTERS": a box cut to "General" would wrap the longer titles.
    title->setDimensions(TITLE_WIDTH, 0);
    // Title and version share the band above the inner panel without touching.
    title->setFontSize(42);
    title->setPosition(50, 565);
    boardFace_->addChild(title, 0, TITLE_TAG);

    // The build's own version, as --version gives it.
    engine::Label* version =
        leftLabel(fill(tr("Version {version}"), {{"version", CASH_VERSION}}), BOLD_FONT, 20, BLUE);
    version->setPosition(50, 531);
    boardFace_->addChild(version);

    for (int q = 0; q < TAB_COUNT; ++q) {
        engine::Sprite* tab = engine::Sprite::createWithSpriteFrameName(TAB_NORMAL);
        const engine::Size tabSize = tab->getContentSize();
        // The first two where they always were; the newer tabs to their left.
        const int slot = q < 2 ? q : q - TAB_COUNT;
        tab->setPosition(slot * (tabSize.width + 10) + 610, 70);
        if (q < 2) {
            engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(
                q == TAB_GENERAL ? "gamestatic.png" : "chacracter.png");
            icon->setPosition(tabSize.width / 2, tabSize.height / 2);
            tab->addChild(icon);
        } else {
            tab->addChild(tabIcon(q, tabSize));
        }
        boardFace_->addChild(tab);
        engine::KeyFocus::markTapTarget(tab);
        avatarDict_->setObject(tab, q);
    }

    orbix::OXMenu* closeMenu = orbix::OXMenu::create();
    closeMenu->setPosition(0, 0);
    boardFace_->addChild(closeMenu);
    closeButton_ = Utils::createButton("close1.png", "close2.png");
    if (closeButton_) {
        const engine::Size button = closeButton_->getContentSize();
        closeButton_->setPosition(board.width + button.width * 0.5f - 20,
                                  board.height - button.height * 0.5f);
        closeButton_->setCallback([this](engine::Ref* sender) { onCloseStatsBoard(sender); });
        closeMenu->addChild(closeButton_);
        engine::KeyFocus::markBackButton(closeButton_);
    }
}

void StatisticsLayer::createGeneralTab() {
    generalLayer_->setPosition(0, 0);
    generalLayer_->setVisible(false);
    boardFace_->addChild(generalLayer_);

    int k = 0;
    const float size = BodyText::size(20);
    for (const GeneralRow& row : GENERAL_ROWS) {
        engine::Label* title = leftLabel(tr(row.title), TITLE_FONT, size, BLUE);
        title->setPosition(55, 485 - GENERAL_ROW_STEP * float(k));
        generalLayer_->addChild(title, 0, GENERAL_TITLE_TAG + row.valueTag);

        const bool moneyRow = row.valueTag == 0 || row.valueTag == 1;
        engine::Label* value = leftLabel(moneyRow ? "1234.567B" : "999 hours ago", TITLE_FONT, size, WHITE);
        value->setPosition(title->getPositionX() + title->getContentSize().width, title->getPositionY());
        // Up to the right end of the rows' panel, however many digits the money has.
        const float width = GENERAL_ROWS_RIGHT - value->getPositionX();
        value->setDimensions(width, 0);
        // Enlarged, a value wraps to as many lines as it needs and the rows scroll.
        if (!BodyText::isEnlarged()) value->shrinkToBox(width, VALUE_MAX_HEIGHT);
        generalLayer_->addChild(value, 0, row.valueTag);
        ++k;
    }

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    generalLayer_->addChild(menu);
    facebookButton_ = Utils::createButton("facebook-share.png", "facebook-share.png");
    if (facebookButton_) {
        facebookButton_->setPosition(100, 100);
        facebookButton_->setCallback([this](engine::Ref* sender) { onButtonClick(sender); });
        menu->addChild(facebookButton_);
    }
    if (BodyText::isEnlarged()) {
        // The rows, grown, run past the inner panel: the tab scrolls inside it, the share button
        // under its last row. Board and tab points stay the same across the view's width.
        generalLayer_->removeFromParentAndCleanup(false);
        generalView_ = engine::ScrollView::create(
            engine::Size(GENERAL_ROWS_RIGHT + 5, GENERAL_TOP - LIST_BOTTOM + GENERAL_ROW_STEP / 2),
            generalLayer_);
        generalView_->setPosition(0, LIST_BOTTOM);
        generalView_->setDirection(engine::ScrollView::Direction::VERTICAL);
        generalView_->setBounceable(false);
        generalView_->setVisible(false);
        boardFace_->addChild(generalView_);
        if (facebookButton_) facebookButton_->setPosition(100, GENERAL_SHARE_ROOM / 2);
        engine::KeyFocus::markScrollArea(generalView_);
    }
}

void StatisticsLayer::createCharacterTab() {
    characterLayer_->setContentSize(engine::Size(500, 1250));
    // Entries that are not a Character are passed over and get no panel.
    for (const engine::Dictionary::Entry& entry : gameModel_->getCharacters()->entries()) {
        if (auto* character = dynamic_cast<Character*>(entry.object))
            createCharacterPanel(character->getCharacterId());
    }

    // The list keeps inside the board's inner panel (it would draw over its bottom border), and
    // starts at its top.
    scrollView_ = engine::ScrollView::create(LIST_SIZE, characterLayer_);
    scrollView_->setPosition(5, LIST_BOTTOM);
    scrollView_->setDirection(engine::ScrollView::Direction::VERTICAL);
    // 430 - 1250 = -820: the content is pushed down by what does not fit, so its upper end, where
    // character 0 stands, is in view first.
    scrollView_->setContentOffset(
        engine::Vec2(0, LIST_SIZE.height - characterLayer_->getContentSize().height));
    boardFace_->addChild(scrollView_);
}

void StatisticsLayer::createCharacterPanel(int characterId) {
    orbix::OXLayer* panel = orbix::OXLayer::create();
    panel->setContentSize(engine::Size(435, 120));
    panel->setPosition(50, 1120 - 140 * characterId);
    characterLayer_->addChild(panel);
    charactersDict_->setObject(panel, characterId);

    EntityCharacter* record = gameModel_->getEntityCharacter(characterId);
    Character* character = gameModel_->getCharacter(characterId);
    if (record) {
        engine::Sprite* avatar = engine::Sprite::createWithSpriteFrameName(record->getAvatarImage());
        avatar->setPosition(avatar->getContentSize().width * 0.5f, 90);
        panel->addChild(avatar, 0, AVATAR_TAG);
    }
    const std::string name = trc(TABLE_TEXT_STAFF_NAME, character ? character->getName()
                                                        : record  ? record->getName()
                                                                  : "");
    engine::Label* nameLabel = leftLabel(name, TITLE_FONT, 28, WHITE);
    const float size = BodyText::size(20);
    nameLabel->setPosition(65, 105);
    panel->addChild(nameLabel, 0, NAME_TAG);

    for (const CharacterRow& row : CHARACTER_ROWS) {
        engine::Label* title = leftLabel(tr(row.title), TITLE_FONT, size, BLUE);
        title->setPosition(65, row.y);
        panel->addChild(title);
        engine::Label* value = leftLabel("250", TITLE_FONT, size, WHITE);
        // A little air after the title, then up to the list's right edge.
        const float x = title->getPositionX() + title->getContentSize().width - 20 + VALUE_GAP;
        const float width = std::min(CHARACTER_VALUE_WIDTH, LIST_SIZE.width - panel->getPositionX() - x - 5);
        value->setDimensions(width, 0);
        value->setPosition(x, row.y);
        if (!BodyText::isEnlarged()) value->shrinkToBox(width, VALUE_MAX_HEIGHT);
        panel->addChild(value, 0, row.valueTag);
        title->setTag(GENERAL_TITLE_TAG + row.valueTag);
    }
}

engine::Label* StatisticsLayer::getTitleLabel() const {
    return boardFace_ ? dynamic_cast<engine::Label*>(boardFace_->getChildByTag(TITLE_TAG)) : nullptr;
}

// Null when there is no such child or it is not a label; setText() takes that without harm.
engine::Label* StatisticsLayer::getGeneralValue(int tag) const {
    return generalLayer_ ? dynamic_cast<engine::Label*>(generalLayer_->getChildByTag(tag)) : nullptr;
}

engine::Label* StatisticsLayer::getCharacterValue(int characterId, int tag) const {
    auto* panel = charactersDict_ ? charactersDict_->getObjectForKey<engine::Node>(characterId) : nullptr;
    return panel ? dynamic_cast<engine::Label*>(panel->getChildByTag(tag)) : nullptr;
}

void StatisticsLayer::update(float) {
    const bool shown = gameModel_->getGameState() == GAME_STATE_STATISTICS_BOARD;
    dimLayer_->setVisible(shown);
    boardLayer_->setVisible(shown);
    // A hidden board is brought up to date on the frame it opens, before it is drawn.
    if (!shown) return;

    for (const engine::Dictionary::Entry& entry : avatarDict_->entries()) {
        if (auto* tab = dynamic_cast<engine::Sprite*>(entry.object)) {
            tab->setSpriteFrame(entry.key.getIntKey() == typeInfo_ ? TAB_SELECTED : TAB_NORMAL);
        }
    }

    const bool general = typeInfo_ == TAB_GENERAL;
    const bool characters = typeInfo_ == TAB_CHARACTERS;
    const bool history = typeInfo_ == TAB_HISTORY;
    const bool income = typeInfo_ == TAB_INCOME;
    boardFace_->setSpriteFrame(general || history ? GENERAL_BOARD : CHARACTER_BOARD);
    setText(getTitleLabel(), general      ? tr("GENERAL")
                             : characters ? tr("CHARACTERS")
                             : history    ? tr("HISTORY")
                                          : tr("INCOME"));
    scrollView_->setVisible(characters);
    generalLayer_->setVisible(general);
    if (generalView_) generalView_->setVisible(general);
    if (incomeView_) incomeView_->setVisible(income);
    historyPanel_->setVisible(history);
    incomePanel_->setVisible(income);

    refreshGeneral();
    refreshCharacters();
    if (history) historyPanel_->refresh(gameModel_->getHistory(), gameModel_->getHistory().now());
    if (income) incomePanel_->refresh(*gameModel_);
}

void StatisticsLayer::refreshGeneral() {
    Counter* counter = gameModel_->getCounter();
    setText(getGeneralValue(0), money(gameModel_->getScore()));
    if (counter) {
        setText(getGeneralValue(1), money(counter->getTotalMoney()));
        setText(getGeneralValue(2), Utils::convertTimeString(static_cast<long>(counter->getTimeSession())));
        setText(getGeneralValue(3), Utils::convertTimeString(static_cast<long>(counter->getTimePlay())));
        setText(getGeneralValue(5), money(counter->getTotalSpeed()));
        setText(getGeneralValue(6), money(counter->getMoneyPerTouch()));
        setText(getGeneralValue(7), fill(trn("{count} time", "{count} times", counter->getTouchNumbers(),
                                             SettingsStore::current().notation),
                                         {{"count", Utils::displayText(counter->getTouchNumbers())}}));
        setText(getGeneralValue(8), money(counter->getTouchMoney()));
        setText(getGeneralValue(12), Utils::decimalText(counter->getTotalBonusPercentATM(), 2) + " %");
    }
    setText(getGeneralValue(4), levels(gameModel_->getTotalCharactersLevel()));
    setText(getGeneralValue(9), levels(gameModel_->getTotalCharactersUpgrade()));
    setText(getGeneralValue(10), format("%d", gameModel_->getUnlockedAchievementCount()));
    if (Atm* atm = gameModel_->getAtm()) setText(getGeneralValue(11), levels(atm->getBonusLevel()));

    // Each row as high as its value, the next one below it.
    const float step = GENERAL_ROW_STEP * BodyText::scale();
    float top = GENERAL_TOP;
    if (generalView_) {
        // Scrolling, the rows hang from the top of the tab, the share button's room below them.
        float rows = 0;
        for (const GeneralRow& row : GENERAL_ROWS)
            if (engine::Label* value = getGeneralValue(row.valueTag))
                rows += std::max(step, value->getContentSize().height);
        const float room = generalView_->getViewSize().height;
        const float height = std::max(room, rows + GENERAL_SHARE_ROOM + 10);
        const engine::Size before = generalLayer_->getContentSize();
        if (before.height != height) {
            generalLayer_->setContentSize(engine::Size(GENERAL_ROWS_RIGHT + 5, height));
            const engine::Vec2 offset = generalView_->getContentOffset();
            generalView_->setContentOffset(
                engine::Vec2(0, before.height > 0 ? offset.y - (height - before.height) : room - height),
                false);
        }
        top = height - 10;
    }
    for (const GeneralRow& row : GENERAL_ROWS) {
        engine::Node* title = generalLayer_->getChildByTag(GENERAL_TITLE_TAG + row.valueTag);
        engine::Label* value = getGeneralValue(row.valueTag);
        if (!title || !value) continue;
        const float height = std::max(step, value->getContentSize().height);
        title->setPositionY(top - step / 2);
        value->setPositionY(top - height / 2);
        top -= height;
    }
}

void StatisticsLayer::refreshCharacters() {
    for (const engine::Dictionary::Entry& entry : charactersDict_->entries()) {
        const int id = entry.key.getIntKey();
        Character* character = gameModel_->getCharacter(id);
        if (!character) continue;
        setText(getCharacterValue(id, 0), format("%d", character->getLevel()));
        setText(getCharacterValue(id, 1), money(character->getCharacterMoney()));
        setText(getCharacterValue(id, 2), money(character->getMoneyPerSec()));
        setText(getCharacterValue(id, 3), money(character->getDps()));
    }
    layOutCharacterPanels();
}

void StatisticsLayer::layOutCharacterPanels() {
    // Panels in id order, each as high as its rows, the list as long as the panels.
    struct Placed {
        int id;
        engine::Node* panel;
        float height;
    };
    std::vector<Placed> panels;
    const float rowStep = CHARACTER_ROW_STEP * BodyText::scale();
    float listHeight = LIST_TOP_MARGIN;
    for (int id = 0; id < CHARACTER_COUNT; ++id) {
        auto* panel = charactersDict_->getObjectForKey<engine::Node>(id);
        if (!panel) continue;
        float rows = 0;
        for (const CharacterRow& row : CHARACTER_ROWS)
            if (engine::Label* value = getCharacterValue(id, row.valueTag))
                rows += std::max(rowStep, value->getContentSize().height);
        const float height = std::max(PANEL_MIN_HEIGHT, PANEL_NAME_HEIGHT + rows + 5);
        listHeight += height + (panels.empty() ? 0 : PANEL_GAP);
        panels.push_back({id, panel, height});
    }
    listHeight = std::max(listHeight, LIST_SIZE.height);
    float top = listHeight - LIST_TOP_MARGIN;
    for (const Placed& placed : panels) {
        engine::Node* panel = placed.panel;
        const float height = placed.height;
        if (panel->getContentSize().height != height) panel->setContentSize(engine::Size(435, height));
        panel->setPositionY(top - height);
        // Counted up from the panel's bottom: the picture and the name at its top, the rows below.
        if (engine::Node* avatar = panel->getChildByTag(AVATAR_TAG)) avatar->setPositionY(height - 30);
        if (engine::Node* name = panel->getChildByTag(NAME_TAG)) name->setPositionY(height - 15);
        float rowTop = height - PANEL_NAME_HEIGHT;
        for (const CharacterRow& row : CHARACTER_ROWS) {
            engine::Label* value = getCharacterValue(placed.id, row.valueTag);
            engine::Node* title = panel->getChildByTag(GENERAL_TITLE_TAG + row.valueTag);
            if (!value || !title) continue;
            const float rowHeight = std::max(rowStep, value->getContentSize().height);
            title->setPositionY(rowTop - rowStep / 2);
            value->setPositionY(rowTop - rowHeight / 2);
            rowTop -= rowHeight;
        }
        top -= height + PANEL_GAP;
    }
    const engine::Size before = characterLayer_->getContentSize();
    if (before.height != listHeight) {
        characterLayer_->setContentSize(engine::Size(before.width, listHeight));
        // The same part of the list stays in view, counted from its top.
        const engine::Vec2 offset = scrollView_->getContentOffset();
        scrollView_->setContentOffset(engine::Vec2(offset.x, offset.y - (listHeight - before.height)), false);
    }
}

void StatisticsLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    // The listener stays on while the board is hidden, so without this check a touch elsewhere in
    // the game could switch the tab.
    if (gameModel_->getGameState() != GAME_STATE_STATISTICS_BOARD || !boardFace_) return;
    const engine::Size board = boardFace_->getContentSize();
    // The board's lower-left corner in this layer's points. Tab places count from that corner, so
    // it is subtracted from the touch. With a board of 860 by 600 at (480, 320) the corner is (50,
    // 20), and a touch at (660, 90) becomes (610, 70), the place of the first tab.
    const engine::Vec2 corner(boardFace_->getPositionX() - board.width * 0.5f,
                              boardFace_->getPositionY() - board.height * 0.5f);
    for (engine::Touch* touch : touches) {
        const engine::Vec2 point = convertToNodeSpace(touch->getLocation()) - corner;
        for (const engine::Dictionary::Entry& entry : avatarDict_->entries()) {
            auto* tab = dynamic_cast<engine::Node*>(entry.object);
            if (!tab) continue;
            engine::RefPtr<RectBody> area =
                RectBody::create(tab->getContentSize().width, tab->getContentSize().height);
            area->setPosition(tab->getPosition());
            // The new tab appears at the next update(). If several touches land on tabs at once,
            // the last one checked wins.
            if (Utils::checkPointInRect(area, point)) typeInfo_ = entry.key.getIntKey();
        }
    }
}

// Nothing to do on a move or a release: a tab is chosen as soon as the finger goes down.
void StatisticsLayer::onTouchesMoved(const std::vector<engine::Touch*>&) {}

void StatisticsLayer::onTouchesEnded(const std::vector<engine::Touch*>&) {}

void StatisticsLayer::onButtonClick(engine::Ref* sender) {
    if (!sender || sender != facebookButton_.get()) return;
    Counter* counter = gameModel_->getCounter();
    // Shares the same total as the "Money all the time:" row, without the "$ " that money() puts
    // before it.
    HostBridge::getInstance()->callFacebook(Utils::displayText(counter ? counter->getTotalMoney() : nullptr));
}

// The board does not hide itself here; update() does that once the game has left the statistics
// state.
void StatisticsLayer::onCloseStatsBoard(engine::Ref*) {
    notify(EVT_OPEN_PAUSE_MENU, EVT_TYPE_BUTTON, nullptr, 0, nullptr);
}

void StatisticsLayer::onEnter() {
    AbstractLayer::onEnter();
    listenForTouches([this](const std::vector<engine::Touch*>& t) { onTouchesBegan(t); },
                     [this](const std::vector<engine::Touch*>& t) { onTouchesMoved(t); },
                     [this](const std::vector<engine::Touch*>& t) { onTouchesEnded(t); });
}

// The constructor alone builds the nodes, so entering the stage again after this does not bring
// the board back.
void StatisticsLayer::onExit() {
    AbstractLayer::onExit();
    removeAllChildrenWithCleanup(true);
}
