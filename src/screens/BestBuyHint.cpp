#include "screens/BestBuyHint.h"

#include "data/Settings.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/DrawNode.h"
#include "engine/MenuItem.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "screens/BodyText.h"
#include "screens/BuyManyChooser.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "screens/UpgradeLayer.h"
#include "text/Translations.h"
#include "world/Face.h"

namespace {

const engine::Color4B BADGE_COLOUR(255, 196, 0, 255);
const engine::Color3B BADGE_TEXT(70, 20, 0);
const engine::Color3B LINE_COLOUR(150, 255, 150);

// A small gold "BEST" badge whose bottom-left corner sits at (x, y) in its parent.
engine::Node* makeBadge(float x, float y) {
    engine::Node* badge = engine::Node::create();
    engine::Label* text = GenreWidgets::label(tr("BEST"), GenreWidgets::TITLE_FONT, 13, BADGE_TEXT);
    const engine::Size size(text->getContentSize().width + 8, 17);
    engine::DrawNode* back = engine::DrawNode::create();
    back->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(size.width, size.height), BADGE_COLOUR);
    badge->addChild(back);
    text->setPosition(size.width / 2, size.height / 2);
    badge->addChild(text);
    badge->setContentSize(size);
    badge->setPosition(x, y);
    return badge;
}

// Shows the badge on a node (made on first use), or hides it.
void markNode(engine::Node* node, bool on, float x, float y) {
    if (!node) return;
    engine::Node* badge = node->getChildByTag(BestBuyHint::BADGE_TAG);
    if (!badge) {
        if (!on) return;
        badge = makeBadge(x, y);
        node->addChild(badge, 30, BestBuyHint::BADGE_TAG);
    }
    badge->setVisible(on);
}

int buyManyChoice(UpgradeLayer* layer) {
    BuyManyChooser* chooser = BuyManyChooser::of(layer);
    return chooser ? chooser->getChoice() : SettingsStore::current().buyMany;
}

}  // namespace

BestBuyHint* BestBuyHint::attachTo(UpgradeLayer* layer) {
    if (!layer || !layer->getBoard()) return nullptr;
    BestBuyHint* hint = engine::createObject<BestBuyHint>();
    if (!hint) return nullptr;
    layer->getBoard()->addChild(hint, 0, TAG);
    if (Face* popUp = layer->getPopUp()) {
        const engine::Size size = popUp->getContentSize();
        hint->line_ = GenreWidgets::label(" ", GenreWidgets::TITLE_FONT, BodyText::size(18), LINE_COLOUR);
        // In the band along the pop-up's top, above the message.
        hint->line_->setPosition(size.width / 2, size.height - 31);
        hint->line_->setVisible(false);
        popUp->addChild(hint->line_, 5, LINE_TAG);
        if (BodyText::isEnlarged())
            BodyBox::create(popUp, engine::Rect(20, size.height - 47, size.width - 40, 32), {hint->line_}, 0,
                            engine::TextVAlignment::CENTER, 5);
    }
    return hint;
}

BestBuyHint* BestBuyHint::of(const UpgradeLayer* layer) {
    if (!layer || !layer->getBoard()) return nullptr;
    return dynamic_cast<BestBuyHint*>(layer->getBoard()->getChildByTag(TAG));
}

bool BestBuyHint::init() {
    return engine::Node::init();
}

void BestBuyHint::refresh(UpgradeLayer* layer, float dt) {
    if (BestBuyHint* hint = of(layer)) hint->refreshSelf(layer, dt);
}

void BestBuyHint::refreshSelf(UpgradeLayer* layer, float dt) {
    GameModel* model = GameModel::getInstance();
    const bool on = SettingsStore::current().bestBuyHint && model->getGameState() == GAME_STATE_UPGRADE_BOARD;
    if (!on) {
        if (!order_.empty() || (line_ && line_->isVisible())) {
            order_.clear();
            showBadges(layer, false);
            showLine(layer, false);
        }
        age_ = REFRESH_SECONDS;
        return;
    }
    age_ += dt;
    if (age_ >= REFRESH_SECONDS) {
        age_ = 0;
        order_ = paybackOrder(*model, buyManyChoice(layer), recentTapsPerSecond(model->getHistory()));
    }
    showBadges(layer, true);
    showLine(layer, true);
}

void BestBuyHint::showBadges(UpgradeLayer* layer, bool on) {
    const PaybackOption* best = on && !order_.empty() ? &order_.front() : nullptr;
    if (engine::Dictionary* frames = layer->getAvatarDict()) {
        for (const auto& entry : frames->entries()) {
            auto* frame = dynamic_cast<engine::Node*>(entry.object);
            if (!frame) continue;
            const bool marked = best && best->target == entry.key.getIntKey();
            markNode(frame, marked, 6, 6);
        }
    }
    const bool here = best && best->target == layer->getCurrentId();
    // The level button for a level-up, the next card for an upgrade or a machine bonus.
    for (engine::MenuItemSprite* button : {layer->getLevelUpButton(), layer->getHireButton()}) {
        if (!button) continue;
        markNode(button->getNormalImage(), here && best->kind == PurchaseKind::LEVEL_UP, 12, 8);
        markNode(button->getSelectedImage(), here && best->kind == PurchaseKind::LEVEL_UP, 12, 8);
    }
    int next = -1;
    if (here && best->kind != PurchaseKind::LEVEL_UP) {
        GameModel* model = GameModel::getInstance();
        const int id = layer->getCurrentId();
        next = 1 + (id == ATM_ID      ? model->getAtm()->getBonusLevel()
                    : id == FINGER_ID ? model->getFinger()->getUpgradeLevel()
                                      : model->getCharacter(id)->getUpgradeLevel());
    }
    if (engine::Array* cards = layer->getCardArray()) {
        for (size_t i = 0; i < cards->count(); ++i) {
            auto* card = cards->getObjectAtIndex<engine::Node>(i);
            if (card) markNode(card, card->getTag() == next, 8, card->getContentSize().height - 25);
        }
    }
}

void BestBuyHint::showLine(UpgradeLayer* layer, bool on) {
    if (!line_) return;
    const engine::MenuItemSprite* ok = layer->getOkButton();
    const int kind = ok ? ok->getTag() : 0;
    const PaybackOption* shown = nullptr;
    if (on && layer->isPopUpShown() &&
        (kind == UpgradeLayer::KIND_LEVEL_UP || kind == UpgradeLayer::KIND_UPGRADE)) {
        for (const PaybackOption& option : order_) {
            const bool levelUp = option.kind == PurchaseKind::LEVEL_UP;
            if (option.target == layer->getCurrentId() && levelUp == (kind == UpgradeLayer::KIND_LEVEL_UP)) {
                shown = &option;
                break;
            }
        }
    }
    line_->setVisible(shown != nullptr);
    if (!shown) return;
    const bool best = shown == &order_.front();
    GenreWidgets::setText(
        line_, fill(best ? tr("Best buy: pays for itself in {time}") : tr("Pays for itself in {time}"),
                    {{"time", Utils::durationText(shown->seconds)}}));
    // Enlarged, its box wraps it instead.
    if (!BodyText::isEnlarged())
        GenreWidgets::fitWidth(line_, line_->getParent()->getContentSize().width - 40);
}
