// What speech says of the upgrade board's avatars, cards and buttons.
#include "data/AtmBonus.h"
#include "engine/KeyFocus.h"
#include "model/Atm.h"
#include "model/Character.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "model/GameModel.h"
#include "numeric/BigNumber.h"
#include "screens/BuyManyChooser.h"
#include "screens/Spoken.h"
#include "screens/UpgradeLayer.h"
#include "text/TableTexts.h"
#include "text/Translations.h"

std::string UpgradeLayer::spokenAvatar(int id) const {
    std::string text;
    if (id == ATM_ID) {
        text = fill(tr("{name}, bonus level {level}"),
                    {{"name", tr("ATM")}, {"level", std::to_string(gameModel_->getAtm()->getBonusLevel())}});
    } else if (id == FINGER_ID) {
        text = fill(tr("{name}, level {level}"),
                    {{"name", tr("Finger")}, {"level", std::to_string(gameModel_->getFinger()->getLevel())}});
    } else if (Character* character = gameModel_->getCharacter(id)) {
        const std::string name = trc(TABLE_TEXT_STAFF_NAME, character->getName());
        text = character->getLevel() > 0
                   ? fill(tr("{name}, level {level}"),
                          {{"name", name}, {"level", std::to_string(character->getLevel())}})
                   : fill(tr("{name}, not hired"), {{"name", name}});
    }
    return Spoken::choice(text, id == currentId_);
}

std::string UpgradeLayer::spokenCard(int tag) const {
    const char* state = CARD_LOCKED;
    for (engine::Ref* object : *cardArray_)
        if (auto* card = dynamic_cast<engine::Node*>(object); card && card->getTag() == tag)
            state = cardState(card);
    engine::Array* list = targetList();
    engine::Ref* entry = list ? list->objectAtIndex(static_cast<size_t>(tag)) : nullptr;
    std::string name;
    BigNumber* price = nullptr;
    int requiredLevel = 0;
    if (currentId_ == ATM_ID) {
        if (auto* bonus = dynamic_cast<AtmBonus*>(entry)) {
            name = trc(TABLE_TEXT_MACHINE_BONUS, bonus->getName());
            price = bonus->getPrice();
        }
    } else {
        const UpgradeOffer offer = offerOf(list, entry, targetStatus().bought);
        name = offer.name;
        price = offer.price;
        requiredLevel = offer.requiredLevel;
    }
    std::string text;
    if (std::string(state) == CARD_PURCHASED) {
        text = fill(tr("{name}, purchased"), {{"name", name}});
    } else if (std::string(state) == CARD_AVAILABLE) {
        text = Spoken::withPrice(name, price, Spoken::affordable(price));
    } else if (requiredLevel > 0) {
        text = fill(tr("Locked upgrade, level {level} required"), {{"level", std::to_string(requiredLevel)}});
    } else {
        text = tr("Locked upgrade");
    }
    return Spoken::choice(text, tag == selectedUpgrade_);
}

void UpgradeLayer::labelButtons() {
    // The price of the next level (or levels, with buy-many), as the board shows it beside them.
    auto levelText = [this](const char* name) {
        BigNumber* price = nullptr;
        int count = 1;
        engine::RefPtr<BigNumber> planned;
        if (currentId_ == FINGER_ID) {
            price = gameModel_->getFinger()->getCost();
        } else if (Character* character = gameModel_->getCharacter(currentId_)) {
            const BuyManyChooser* chooser = BuyManyChooser::of(this);
            const BuyManyOffer offer =
                BuyManyChooser::plan(character, gameModel_->getEntityCharacter(currentId_),
                                     gameModel_->getScore(), chooser ? chooser->getChoice() : 1);
            planned = offer.price;
            price = planned.get();
            count = offer.count;
        }
        const std::string shown =
            count > 1 ? fill(tr("{name} x{count}"), {{"name", tr(name)}, {"count", std::to_string(count)}})
                      : tr(name);
        return Spoken::withPrice(shown, price, Spoken::affordable(price));
    };
    engine::KeyFocus::setLabel(levelUpButton_, [levelText] { return levelText(trMark("Level up")); });
    engine::KeyFocus::setLabel(hireButton_, [levelText] { return levelText(trMark("Hire this staff")); });
    engine::KeyFocus::setLabel(purchaseButton_, [this] {
        const std::string name = upgradeNameLabel_ ? upgradeNameLabel_->getString() : std::string();
        engine::Array* list = targetList();
        engine::Ref* entry = list ? list->objectAtIndex(static_cast<size_t>(selectedUpgrade_)) : nullptr;
        BigNumber* price = nullptr;
        if (auto* bonus = dynamic_cast<AtmBonus*>(entry))
            price = bonus->getPrice();
        else if (currentId_ != ATM_ID)
            price = offerOf(list, entry, targetStatus().bought).price;
        return Spoken::withPrice(fill(tr("Purchase upgrade {name}"), {{"name", name}}), price,
                                 Spoken::affordable(price));
    });
}
