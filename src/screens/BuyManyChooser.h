#pragma once

#include <array>
#include <string>

#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Ref.h"

class BigNumber;
class Character;
class EntityCharacter;
class UpgradeLayer;

// What a staff member's level-up costs under a buy-many choice.
struct BuyManyOffer {
    // Level-ups offered: the choice, or for Max as many as the money pays (at least 1).
    int count = 1;
    // Their prices added up; for an unaffordable Max, the price of one.
    engine::RefPtr<BigNumber> price;
};

// The x1 / x10 / x100 / Max choice on the upgrade board, beside a staff member's level-up
// button. Buying many posts the level-up event once per level, so the controller buys them one
// at a time by its own rules (each price, event, achievement and click as if bought one by
// one); Max buys as many as the money allows. It starts from the settings' choice (x1 unless the
// player picked another) and shows only for the staff.
class BuyManyChooser : public engine::Node {
public:
    // The child tag on the upgrade board.
    static constexpr int TAG = 7301;
    // Max never offers more than this in one go.
    static constexpr int MAX_COUNT = 1000;
    static constexpr std::array<int, 4> CHOICES = {1, 10, 100, 0};
    // The tag of the count the level-up and hire buttons show ("x10", "Max x275").
    static constexpr int COUNT_TAG = 7302;

    // Builds the choice and puts it on the layer's board.
    // A choice's button text: "x10", or "Max" in the player's language.
    static std::string caption(int choice);
    static BuyManyChooser* attachTo(UpgradeLayer* layer);
    // The layer's choice, or null when it has none.
    static BuyManyChooser* of(const UpgradeLayer* layer);

    // The offer for one more level of character under a choice (1, 10, 100 or BUY_MANY_MAX).
    // The prices come from the character's own level rule, so they are what the purchases
    // will charge.
    static BuyManyOffer plan(const Character* character, EntityCharacter* record, const BigNumber* money,
                             int choice);

    // For the level-up pop-up of character: the offer under the layer's choice, remembered until
    // the pop-up is confirmed. x1 (and a layer with no choice) gives the character's own cost.
    static BuyManyOffer offerFor(UpgradeLayer* layer, Character* character);
    // The number of level-ups the open pop-up offered (1 when none was remembered).
    static int takeCount(UpgradeLayer* layer);

    // Per frame, after the board's own refresh: shown only for a staff member, disabled while a
    // pop-up is open, and the board's price shows the total of the choice.
    static void refresh(UpgradeLayer* layer, float dt);

    int getChoice() const { return choice_; }
    void setChoice(int choice);
    engine::MenuItemSprite* getButton(size_t index) const { return buttons_[index]; }

    bool init() override;

protected:
    BuyManyChooser() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    void refreshSelf(UpgradeLayer* layer, float dt);
    void showChoice();
    // The count the level-up and hire buttons show; empty hides it.
    static void showCount(UpgradeLayer* layer, const std::string& text);
    static engine::Label* countLabel(engine::MenuItemSprite* button);

    int choice_ = 1;
    int pendingCount_ = 1;
    int settingsSeen_ = -1;
    std::array<engine::MenuItemSprite*, 4> buttons_{};
    // The total shown on the board, worked out again only when what it depends on changes.
    struct Shown {
        int id = -1;
        int level = -1;
        int upgradeLevel = -1;
        int choice = -1;
        float age = 0;
        engine::RefPtr<BigNumber> price;
        int count = 0;
    } shown_;
};
