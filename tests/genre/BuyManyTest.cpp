#include <string>

#include "data/EntityCharacter.h"
#include "data/Settings.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Value.h"
#include "model/Character.h"
#include "model/Counter.h"
#include "model/Finger.h"
#include "model/GameConstants.h"
#include "numeric/BigNumber.h"
#include "orbix/OXApplication.h"
#include "orbix/OXDefaultEvent.h"
#include "orbix/OXEventNotifier.h"
#include "screens/BuyManyChooser.h"
#include "screens/ScreenFixture.h"
#include "screens/ScreenUtils.h"
#include "screens/UpgradeBoardFixture.h"
#include "screens/UpgradeLayer.h"
#include "world/Face.h"

namespace {

using testenv::num;
using testenv::text;

const int KID = 1;

class BuyManyTest : public screentest::UpgradeBoardTest {
protected:
    void SetUp() override {
        UpgradeBoardTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // noticed here before layer_ and model_ are used.
        if (HasFatalFailure()) return;
        layer_->setCurrentId(KID);
        model_->fireChangeCharacter();
        refresh();
        chooser_ = BuyManyChooser::of(layer_);
        // The tests use chooser_ without checking it, so set-up must fail when the board has none.
        ASSERT_NE(chooser_, nullptr);
        kid_ = model_->getCharacter(KID);
        record_ = model_->getEntityCharacter(KID);
    }
    // Needed after a change to the choice, score or target, and before the board's labels are
    // read.
    void refresh() {
        layer_->update(1.0f / 60);
        step(0);
    }
    // Confirms the level-up pop-up as the player would.
    void buyThroughTheBoard() {
        // Goes through the same handlers as the buttons and not straight to the model. The pop-up
        // has to be opened before OK is clicked.
        layer_->showLevelUpPopUp(nullptr);
        layer_->onButtonClick(layer_->getOkButton());
    }
    // Counts matches among the events recorded since the list was last cleared, so tests clear it
    // just before the step they measure.
    int posted(int id) const {
        int n = 0;
        for (int e : recorder_->ids()) n += e == id;
        return n;
    }
    int clicks() {
        int n = 0;
        for (const std::string& call : soundsPlayed()) n += call.find("sound-13") != std::string::npos;
        return n;
    }
    std::string price() const { return screentest::textOf(layer_->getCharacterEarnLabel()); }
    // Only valid once the pop-up has been shown; the cast relies on the tagged child being a
    // label.
    std::string popUpPrice() const {
        return static_cast<engine::Label*>(layer_->getPopUp()->getChildByTag(UpgradeLayer::POPUP_PRICE_TAG))
            ->getString();
    }
    // The kid at a level, as a save would leave it.
    void setKid(int level, const char* money) {
        // Keeps the upgrade level the kid already has. The board is not refreshed here, so the
        // caller does that before reading a price.
        kid_->upLevel(record_, level, kid_->getUpgradeLevel());
        model_->setScore(num(money));
    }

    BuyManyChooser* chooser_ = nullptr;
    Character* kid_ = nullptr;
    EntityCharacter* record_ = nullptr;
};

TEST_F(BuyManyTest, AtTheDefaultOneLevelUpIsOfferedAndBoughtAsBefore) {
    setKid(3, "1000000000");
    refresh();
    EXPECT_EQ(chooser_->getChoice(), 1);
    const std::string cost = "$ " + Utils::displayText(kid_->getCost());
    EXPECT_EQ(price(), cost);
    layer_->showLevelUpPopUp(nullptr);
    EXPECT_EQ(popUpPrice(), cost);
    // The count is dropped here; the call serves to use up earlier sounds, so that the next count
    // covers the purchase alone.
    clicks();
    recorder_->events.clear();
    layer_->onButtonClick(layer_->getOkButton());
    EXPECT_EQ(posted(EVT_LEVEL_UP_CHARACTER), 1);
    EXPECT_EQ(kid_->getLevel(), 4);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(BuyManyTest, BuyingTenIsTenPurchasesOneAfterAnother) {
    setKid(2, "5000000000000");
    const std::string start = text(model_->getScore());

    // The player's way: x10 on the board.
    chooser_->setChoice(10);
    refresh();
    // Works out the expected count and price from the same level and score the board has, before
    // the purchase changes both.
    const BuyManyOffer offer = BuyManyChooser::plan(kid_, record_, model_->getScore(), 10);
    EXPECT_EQ(offer.count, 10);
    EXPECT_EQ(price(), "$ " + Utils::displayText(offer.price));
    clicks();
    recorder_->events.clear();
    buyThroughTheBoard();
    EXPECT_EQ(posted(EVT_LEVEL_UP_CHARACTER), 10);
    EXPECT_EQ(clicks(), 10);
    const std::string afterMany = text(model_->getScore());
    const std::string dpsMany = text(kid_->getDps());
    const std::string fingerMany = text(model_->getFinger()->getDpt());
    EXPECT_EQ(kid_->getLevel(), 12);
    EXPECT_EQ(afterMany, text(num(start)->minus(offer.price)));

    // The same ten bought one at a time straight through the controller.
    setKid(2, start.c_str());
    // The finger's upLevel takes the total of the characters' levels, and that total has just
    // fallen as the kid went from 12 back to 2. The finger is therefore worked out again, after
    // setKid, so both ways of buying start from the same state.
    Finger* finger = model_->getFinger();
    finger->upLevel(model_->getFingerInformation(), finger->getLevel(), finger->getUpgradeLevel(),
                    model_->getTotalCharactersLevel());
    for (int i = 0; i < 10; ++i)
        orbix::OXApplication::getInstance()->getSharedEventNotifier()->notifyEvent(
            orbix::OXDefaultEvent::create(EVT_LEVEL_UP_CHARACTER, EVT_TYPE_BUTTON, nullptr, 0,
                                          engine::Integer::create(KID)));
    EXPECT_EQ(kid_->getLevel(), 12);
    EXPECT_EQ(text(model_->getScore()), afterMany);
    EXPECT_EQ(text(kid_->getDps()), dpsMany);
    EXPECT_EQ(text(model_->getFinger()->getDpt()), fingerMany);
}

TEST_F(BuyManyTest, MaxBuysAsManyAsTheMoneyAllows) {
    setKid(5, "0");
    // Money for exactly three more levels, plus one.
    engine::RefPtr<Character> walker = Character::create();
    // getCost() is the price of the next level, so the sum starts with the step from 5 to 6. The
    // loop puts a separate character at levels 6 and 7 and adds their costs, which pays for
    // reaching 8 without moving the kid.
    engine::RefPtr<BigNumber> total = kid_->getCost()->add(0);
    for (int step = 1; step < 3; ++step) {
        walker->upLevel(record_, 5 + step, 0);
        total = total->add(walker->getCost());
    }
    // The extra 1 is too little for a fourth level and must be all that is left after the
    // purchase.
    model_->setScore(total->add(1));
    chooser_->setChoice(BUY_MANY_MAX);
    refresh();
    EXPECT_EQ(price(), "$ " + Utils::displayText(total) + " (x3)");
    buyThroughTheBoard();
    EXPECT_EQ(kid_->getLevel(), 8);
    EXPECT_EQ(text(model_->getScore()), "1");

    // With less than one level's price, Max offers that one level and says sorry.
    recorder_->events.clear();
    layer_->showLevelUpPopUp(nullptr);
    EXPECT_FALSE(layer_->isCanAfford());
    EXPECT_EQ(popUpPrice(), "$ " + Utils::displayText(kid_->getCost()));
    layer_->onButtonClick(layer_->getOkButton());
    EXPECT_EQ(posted(EVT_LEVEL_UP_CHARACTER), 0);
}

TEST_F(BuyManyTest, TooLittleMoneyForTheWholeChoiceBuysNothing) {
    setKid(1, "0");
    // Five times the next price covers at least one level but not a hundred. The kid staying at
    // level 1 shows that a choice is bought whole or not at all, unlike Max.
    model_->setScore(kid_->getCost()->multiplyAnElement(5));
    chooser_->setChoice(100);
    refresh();
    layer_->showLevelUpPopUp(nullptr);
    EXPECT_FALSE(layer_->isCanAfford());
    recorder_->events.clear();
    layer_->onButtonClick(layer_->getOkButton());
    EXPECT_EQ(posted(EVT_LEVEL_UP_CHARACTER), 0);
    EXPECT_EQ(kid_->getLevel(), 1);
}

TEST_F(BuyManyTest, TheChoiceShowsOnlyForTheStaffAndStartsFromTheSettings) {
    EXPECT_TRUE(chooser_->isVisible());
    for (int target : {FINGER_ID, ATM_ID}) {
        layer_->setCurrentId(target);
        model_->fireChangeCharacter();
        refresh();
        EXPECT_FALSE(chooser_->isVisible()) << target;
    }
    SettingsStore::current().buyMany = 100;
    // The setting is written straight into the shared settings, and the chooser must show 100 once
    // the board is back on the kid and refreshed.
    SettingsStore::noteChanged();
    layer_->setCurrentId(KID);
    model_->fireChangeCharacter();
    refresh();
    EXPECT_TRUE(chooser_->isVisible());
    EXPECT_EQ(chooser_->getChoice(), 100);
    // A pop-up open leaves the choice alone.
    layer_->showLevelUpPopUp(nullptr);
    refresh();
    EXPECT_FALSE(chooser_->getButton(0)->isEnabled());
}

// The pop-up of many levels states what the income really rises by, as the model then pays it,
// and the level-up button says how many it buys.
TEST_F(BuyManyTest, ManyLevelsStateTheRiseInIncomeTheModelThenPays) {
    const struct {
        int choice;
        int level;
        const char* money;
        const char* count;
    } cases[] = {
        {10, 1, "1000000000", "x10"},
        {100, 40, "1000000000000000000000000000", "x100"},
        {BUY_MANY_MAX, 1, "5000", nullptr},
        {10, 1300, "9999999999999999999999999999999999999999999999999999999999999999", "x10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        setKid(c.level, c.money);
        chooser_->setChoice(c.choice);
        refresh();
        // Twice: the first frame unlocks what the money earns, the second pays it.
        model_->update(0);
        model_->update(0);
        const engine::RefPtr<BigNumber> before = model_->getCounter()->getTotalSpeed()->add(0);
        const BuyManyOffer offer = BuyManyChooser::plan(kid_, record_, model_->getScore(), c.choice);
        ASSERT_GT(offer.count, 1);
        const std::string shownCount = c.count ? c.count : "Max x" + std::to_string(offer.count);
        auto* badge = dynamic_cast<engine::Label*>(
            layer_->getLevelUpButton()->getChildByTag(BuyManyChooser::COUNT_TAG));
        ASSERT_NE(badge, nullptr);
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->getString(), shownCount);

        layer_->showLevelUpPopUp(nullptr);
        ASSERT_TRUE(layer_->isCanAfford());
        const std::string said = screentest::textOf(static_cast<engine::Label*>(
            layer_->getPopUp()->getChildByTag(UpgradeLayer::POPUP_DESCRIPTION_TAG)));
        layer_->onButtonClick(layer_->getOkButton());
        model_->update(0);
        ASSERT_EQ(kid_->getLevel(), c.level + offer.count);
        const std::string rise = Utils::displayText(model_->getCounter()->getTotalSpeed()->minus(before));
        EXPECT_EQ(said, "Kid earns +" + rise + " mps more by " + std::to_string(offer.count) +
                            " levels, Level up to " + std::to_string(c.level + offer.count));
    }
    chooser_->setChoice(1);
    refresh();
    auto* badge =
        dynamic_cast<engine::Label*>(layer_->getLevelUpButton()->getChildByTag(BuyManyChooser::COUNT_TAG));
    EXPECT_TRUE(!badge || !badge->isVisible()) << "x1 shows the button as it was";
}

}  // namespace
