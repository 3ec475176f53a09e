#include "screens/BuyManyChooser.h"

#include "engine/KeyFocus.h"

#include <string>

#include "data/Settings.h"
#include "engine/Label.h"
#include "model/Character.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "orbix/OXMenu.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "screens/Spoken.h"
#include "screens/UpgradeLayer.h"
#include "text/Translations.h"
#include "world/Face.h"

namespace {

// Beside the level-up button, in the gap above the selected card's panel (board points).
const float ROW_X = 655;
const float ROW_Y = 420;
const float BUTTON_WIDTH = 58;
const float BUTTON_HEIGHT = 30;
const float BUTTON_GAP = 4;
// Max's total is worked out again at most this often while the money changes under it.
const float MAX_REFRESH_SECONDS = 0.25f;

const engine::Color3B COUNT_COLOUR(255, 214, 0);

const char* const CHOSEN_FRAME = "buttons/buttonGreen.png";
const char* const PLAIN_FRAME = "buttons/buttonGray.png";

}  // namespace

std::string BuyManyChooser::caption(int choice) {
    return choice == BUY_MANY_MAX ? tr("Max") : "x" + std::to_string(choice);
}

BuyManyChooser* BuyManyChooser::attachTo(UpgradeLayer* layer) {
    if (!layer || !layer->getBoard()) return nullptr;
    BuyManyChooser* chooser = engine::createObject<BuyManyChooser>();
    if (chooser) layer->getBoard()->addChild(chooser, 20, TAG);
    return chooser;
}

BuyManyChooser* BuyManyChooser::of(const UpgradeLayer* layer) {
    if (!layer || !layer->getBoard()) return nullptr;
    return dynamic_cast<BuyManyChooser*>(layer->getBoard()->getChildByTag(TAG));
}

bool BuyManyChooser::init() {
    if (!engine::Node::init()) return false;
    setPosition(ROW_X, ROW_Y);
    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    addChild(menu);
    const float step = BUTTON_WIDTH + BUTTON_GAP;
    for (size_t i = 0; i < CHOICES.size(); ++i) {
        const int choice = CHOICES[i];
        engine::MenuItemSprite* button =
            GenreWidgets::pillButton(PLAIN_FRAME, caption(choice), BUTTON_WIDTH, BUTTON_HEIGHT, 20);
        if (!button) return false;
        button->setPosition((float(i) - 1.5f) * step, 0);
        button->setCallback([this, choice](engine::Ref*) { setChoice(choice); });
        engine::KeyFocus::setLabel(
            button, [this, choice] { return Spoken::choice(caption(choice), choice_ == choice); });
        menu->addChild(button);
        buttons_[i] = button;
    }
    setChoice(SettingsStore::current().buyMany);
    settingsSeen_ = SettingsStore::changeCount();
    return true;
}

void BuyManyChooser::setChoice(int choice) {
    // A value outside CHOICES, such as 5, becomes 1, so choice_ matches one of the buttons and one
    // is highlighted.
    bool known = false;
    for (int c : CHOICES) known = known || c == choice;
    choice_ = known ? choice : 1;
    showChoice();
}

void BuyManyChooser::showChoice() {
    for (size_t i = 0; i < CHOICES.size(); ++i)
        GenreWidgets::setPillFrame(buttons_[i], CHOICES[i] == choice_ ? CHOSEN_FRAME : PLAIN_FRAME);
}

BuyManyOffer BuyManyChooser::plan(const Character* character, EntityCharacter* record, const BigNumber* money,
                                  int choice) {
    BuyManyOffer offer;
    if (!character || !character->getCost()) return offer;
    // The price of one level is the answer for x1, for a missing record, and for a Max that cannot
    // pay for its first level.
    offer.price = character->getCost()->add(0);
    if (choice == 1 || !record) return offer;
    // A stand-in that walks up the levels by the character's own rule, leaving the real one be.
    engine::RefPtr<Character> walker = Character::create();
    engine::RefPtr<BigNumber> total = BigNumber::create();
    total->initialize(0);
    engine::RefPtr<BigNumber> next = character->getCost();
    const int wanted = choice == BUY_MANY_MAX ? MAX_COUNT : choice;
    int count = 0;
    while (count < wanted) {
        engine::RefPtr<BigNumber> sum = total->add(next);
        // Only Max looks at the money; x10 and x100 add up their total whether or not it can be
        // paid. With 100 in hand and prices of 30, 40 and 50, the sums are 30, 70 and 120, so Max
        // stops at two levels for 70.
        if (choice == BUY_MANY_MAX && money && sum->compare(money) > 0) break;
        total = sum;
        ++count;
        // Puts the walker at the level reached after count purchases, so its cost is the price of
        // the following one.
        walker->upLevel(record, character->getLevel() + count, character->getUpgradeLevel());
        next = walker->getCost();
        if (!next) break;
    }
    if (count == 0) return offer;
    offer.count = count;
    offer.price = total;
    return offer;
}

BuyManyOffer BuyManyChooser::offerFor(UpgradeLayer* layer, Character* character) {
    BuyManyChooser* chooser = of(layer);
    GameModel* model = GameModel::getInstance();
    const int choice = chooser ? chooser->choice_ : 1;
    BuyManyOffer offer =
        plan(character, character ? model->getEntityCharacter(character->getCharacterId()) : nullptr,
             model->getScore(), choice);
    // Remembers what the pop-up offered, so confirming it uses that count even if the money or the
    // choice has changed since.
    if (chooser) chooser->pendingCount_ = offer.count;
    return offer;
}

int BuyManyChooser::takeCount(UpgradeLayer* layer) {
    BuyManyChooser* chooser = of(layer);
    if (!chooser) return 1;
    const int count = chooser->pendingCount_;
    // Back to 1 once read, so a remembered count serves a single confirmation.
    chooser->pendingCount_ = 1;
    return count;
}

void BuyManyChooser::refresh(UpgradeLayer* layer, float dt) {
    if (BuyManyChooser* chooser = of(layer)) chooser->refreshSelf(layer, dt);
}

void BuyManyChooser::refreshSelf(UpgradeLayer* layer, float dt) {
    if (settingsSeen_ != SettingsStore::changeCount()) {
        settingsSeen_ = SettingsStore::changeCount();
        setChoice(SettingsStore::current().buyMany);
    }
    const int id = layer->getCurrentId();
    GameModel* model = GameModel::getInstance();
    Character* character = isStaffId(id) ? model->getCharacter(id) : nullptr;
    setVisible(character != nullptr);
    for (engine::MenuItemSprite* button : buttons_) button->setEnabled(character && !layer->isPopUpShown());
    if (!character || choice_ == 1) {
        shown_.id = -1;
        showCount(layer, "");
        return;
    }

    shown_.age += dt;
    const bool stale = shown_.id != id || shown_.level != character->getLevel() ||
                       shown_.upgradeLevel != character->getUpgradeLevel() || shown_.choice != choice_ ||
                       (choice_ == BUY_MANY_MAX && shown_.age >= MAX_REFRESH_SECONDS);
    if (stale) {
        const BuyManyOffer offer = plan(character, model->getEntityCharacter(id), model->getScore(), choice_);
        shown_ = Shown{
            id, character->getLevel(), character->getUpgradeLevel(), choice_, 0, offer.price, offer.count};
    }
    if (engine::Label* price = layer->getCharacterEarnLabel()) {
        const std::string count = choice_ == BUY_MANY_MAX ? " (x" + std::to_string(shown_.count) + ")" : "";
        GenreWidgets::setText(price, "$ " + Utils::displayText(shown_.price) + count);
    }
    showCount(layer, choice_ == BUY_MANY_MAX
                         ? fill(tr("Max x{count}"), {{"count", std::to_string(shown_.count)}})
                         : caption(choice_));
}

engine::Label* BuyManyChooser::countLabel(engine::MenuItemSprite* button) {
    if (!button) return nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(button->getChildByTag(COUNT_TAG))) return label;
    engine::Label* label = GenreWidgets::label(" ", GenreWidgets::TITLE_FONT, 18, COUNT_COLOUR);
    label->enableOutline(engine::Color4B(40, 20, 70, 255), 2);
    // On the button's lower right rim: clear of its lettering, of the price above it and of the
    // choice below.
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    const engine::Size size = button->getContentSize();
    label->setPosition(size.width - 10, 6);
    button->addChild(label, 1, COUNT_TAG);
    return label;
}

void BuyManyChooser::showCount(UpgradeLayer* layer, const std::string& text) {
    for (engine::MenuItemSprite* button : {layer->getLevelUpButton(), layer->getHireButton()}) {
        engine::Label* label =
            text.empty() ? dynamic_cast<engine::Label*>(button ? button->getChildByTag(COUNT_TAG) : nullptr)
                         : countLabel(button);
        if (!label) continue;
        label->setVisible(!text.empty());
        if (!text.empty()) GenreWidgets::setText(label, text);
    }
}
