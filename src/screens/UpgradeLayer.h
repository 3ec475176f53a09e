#pragma once

#include <string>
#include <vector>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/ProgressTimer.h"
#include "engine/ScrollView.h"
#include "engine/TouchListener.h"
#include "model/ListenerSubscription.h"
#include "numeric/BigNumber.h"
#include "screens/AbstractLayer.h"

class AtmBonus;
class Face;
class GameModel;
namespace engine {
class Touch;
}
namespace orbix {
class OXLayer;
class OXLayerColor;
}  // namespace orbix

// The board on which the player hires and levels the staff and the finger, buys their upgrades and
// the machine's bonuses, and skips the wait between upgrades. It lives as long as the game scene
// and shows itself only while the upgrade board is the game state.
//
// Left: a column of avatars (machine, finger, staff) picks the target. Middle: the target's cards,
// six to a page. Right: the target's figures, the selected card and the purchase buttons. Every
// purchase goes through a confirmation pop-up that posts an event for the controller to carry out.
class UpgradeLayer : public AbstractLayer {
public:
    // The children of a frame in the side column: the target's picture and its upgrade notice.
    static constexpr int AVATAR_PICTURE_TAG = 0;
    static constexpr int AVATAR_NOTICE_TAG = 1;
    // The children of an upgrade card: its state tag, its picture and its upgrade notice.
    static constexpr int CARD_STATE_TAG = 0;
    static constexpr int CARD_PICTURE_TAG = 1;
    static constexpr int CARD_NOTICE_TAG = 2;
    // What a card's state tag says; compared by text.
    static const char* const CARD_LOCKED;
    static const char* const CARD_AVAILABLE;
    static const char* const CARD_PURCHASED;
    // Child tags of the pop-up.
    static constexpr int POPUP_MESSAGE_TAG = 1;
    static constexpr int POPUP_PRICE_TAG = 2;
    static constexpr int POPUP_DESCRIPTION_TAG = 3;
    // The OK button's tag: which purchase the open pop-up offers.
    static constexpr int KIND_LEVEL_UP = 1;
    static constexpr int KIND_UPGRADE = 2;
    static constexpr int KIND_SKIP = 3;
    // Each page of cards is this far from the next, as the swipe moves it.
    static constexpr float PAGE_WIDTH = 392;
    static constexpr int PAGE_STEP = 98;

    static UpgradeLayer* create();
    ~UpgradeLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    virtual void touchesBegan(const std::vector<engine::Touch*>& touches);
    virtual void touchesMoved(const std::vector<engine::Touch*>& touches);
    virtual void touchesEnded(const std::vector<engine::Touch*>& touches);

    virtual engine::Dictionary* getAvatarDict() const { return avatarDict_; }
    virtual void setAvatarDict(engine::Dictionary* value) { avatarDict_ = value; }
    virtual engine::Array* getCardArray() const { return cardArray_; }
    virtual void setCardArray(engine::Array* value) { cardArray_ = value; }
    virtual engine::Array* getPageButton() const { return pageButton_; }
    virtual void setPageButton(engine::Array* value) { pageButton_ = value; }
    virtual engine::MenuItemSprite* getLevelUpButton() const { return levelUpButton_; }
    virtual void setLevelUpButton(engine::MenuItemSprite* value) { levelUpButton_ = value; }
    virtual engine::MenuItemSprite* getHireButton() const { return hireButton_; }
    virtual void setHireButton(engine::MenuItemSprite* value) { hireButton_ = value; }
    virtual engine::MenuItemSprite* getPurchaseButton() const { return purchaseButton_; }
    virtual void setPurchaseButton(engine::MenuItemSprite* value) { purchaseButton_ = value; }
    virtual engine::MenuItemSprite* getContinueButton() const { return continueButton_; }
    virtual void setContinueButton(engine::MenuItemSprite* value) { continueButton_ = value; }
    virtual engine::MenuItemSprite* getSkipButton() const { return skipButton_; }
    virtual void setSkipButton(engine::MenuItemSprite* value) { skipButton_ = value; }
    virtual engine::MenuItemSprite* getScrollButtonUp() const { return scrollButtonUp_; }
    virtual void setScrollButtonUp(engine::MenuItemSprite* value) { scrollButtonUp_ = value; }
    virtual engine::MenuItemSprite* getScrollButtonDown() const { return scrollButtonDown_; }
    virtual void setScrollButtonDown(engine::MenuItemSprite* value) { scrollButtonDown_ = value; }
    virtual engine::MenuItemSprite* getOkButton() const { return okButton_; }
    virtual void setOkButton(engine::MenuItemSprite* value) { okButton_ = value; }
    // The price of the skip on offer, held until the player takes it or the offer closes.
    BigNumber* getSkipPrice() const { return skipPrice_; }
    virtual engine::MenuItemSprite* getCancelButton() const { return cancelButton_; }
    virtual void setCancelButton(engine::MenuItemSprite* value) { cancelButton_ = value; }
    virtual engine::Label* getCharacterNameLabel() const { return characterNameLabel_; }
    virtual void setCharacterNameLabel(engine::Label* value) { characterNameLabel_ = value; }
    virtual engine::Label* getCurrentMoneyLabel() const { return currentMoneyLabel_; }
    virtual void setCurrentMoneyLabel(engine::Label* value) { currentMoneyLabel_ = value; }
    virtual engine::Label* getLevelLabel() const { return levelLabel_; }
    virtual void setLevelLabel(engine::Label* value) { levelLabel_ = value; }
    virtual engine::Label* getTimeUpgradeLabel() const { return timeUpgradeLabel_; }
    virtual void setTimeUpgradeLabel(engine::Label* value) { timeUpgradeLabel_ = value; }
    virtual engine::Label* getClockLabel() const { return clockLabel_; }
    virtual void setClockLabel(engine::Label* value) { clockLabel_ = value; }
    virtual engine::Label* getTotalAtmBonusLabel() const { return totalAtmBonusLabel_; }
    virtual void setTotalAtmBonusLabel(engine::Label* value) { totalAtmBonusLabel_ = value; }
    virtual engine::Label* getCharacterEarnLabel() const { return characterEarnLabel_; }
    virtual void setCharacterEarnLabel(engine::Label* value) { characterEarnLabel_ = value; }
    virtual engine::Label* getCharacterMpsLabel() const { return characterMpsLabel_; }
    virtual void setCharacterMpsLabel(engine::Label* value) { characterMpsLabel_ = value; }
    virtual engine::Label* getUpgradeNameLabel() const { return upgradeNameLabel_; }
    virtual void setUpgradeNameLabel(engine::Label* value) { upgradeNameLabel_ = value; }
    virtual engine::Label* getUpgradeEffectLabel() const { return upgradeEffectLabel_; }
    virtual void setUpgradeEffectLabel(engine::Label* value) { upgradeEffectLabel_ = value; }
    virtual engine::Label* getUpgradeDescLabel() const { return upgradeDescLabel_; }
    virtual void setUpgradeDescLabel(engine::Label* value) { upgradeDescLabel_ = value; }
    virtual engine::Label* getUpgradeEarnLabel() const { return upgradeEarnLabel_; }
    virtual void setUpgradeEarnLabel(engine::Label* value) { upgradeEarnLabel_ = value; }
    virtual engine::Label* getRequiredLevelLabel() const { return requiredLevelLabel_; }
    virtual void setRequiredLevelLabel(engine::Label* value) { requiredLevelLabel_ = value; }
    virtual engine::ProgressTimer* getTimeBar() const { return timeBar_; }
    virtual void setTimeBar(engine::ProgressTimer* value) { timeBar_ = value; }
    virtual Face* getDownBar() const { return downBar_; }
    virtual void setDownBar(Face* value) { downBar_ = value; }

    // Building the board.
    void initialize();
    void createLayers();
    void createLayersContent();
    void loadCharacterBoard();
    void loadPopUp();
    void createCards();
    void arrangeCards();
    void createPageButtons();

    // Model news.
    void onChangeCharacter(engine::Ref* data);
    void onShowNotification(engine::Ref* data);
    void onRemoveNotification(engine::Ref* data);

    // Buttons and the pop-up.
    void showLevelUpPopUp(engine::Ref* sender);
    void showUpgradePopUp(engine::Ref* sender);
    void showSkipTimePopUp(engine::Ref* sender);
    void cancelPopUp(engine::Ref* sender);
    void onButtonClick(engine::Ref* sender);

    // State, for the game scene and for tests.
    int getCurrentId() const { return currentId_; }
    void setCurrentId(int id) { currentId_ = id; }
    int getSelectedUpgrade() const { return selectedUpgrade_; }
    void setSelectedUpgrade(int tag) { selectedUpgrade_ = tag; }
    int getCurrentPage() const { return currentPage_; }
    int getPageMove() const { return pageMove_; }
    bool isPopUpShown() const { return popUpShown_; }
    bool isSkipPopUpShown() const { return skipPopUpShown_; }
    bool isCanAfford() const { return canAfford_; }
    Face* getPopUp() const { return popUp_; }
    Face* getBoard() const { return board_; }
    engine::ScrollView* getCardScrollView() const { return cardScrollView_; }
    engine::ScrollView* getAvatarScrollView() const { return avatarScrollView_; }
    orbix::OXLayer* getBoardLayer() const { return boardLayer_; }
    orbix::OXLayer* getAvatarLayer() const { return avatarLayer_; }
    orbix::OXLayerColor* getDimLayer() const { return dimLayer_; }
    // The card state written on a card's state tag (CARD_LOCKED when it has none).
    static const char* cardState(engine::Node* card);

    // "mm:ss" of a remaining wait, or "READY!" once it has run out.
    static std::string clockText(float remaining);

    // What speech says of an avatar of the column (by target id) and of a card (by tag): name,
    // level or price, and state.
    std::string spokenAvatar(int id) const;
    std::string spokenCard(int tag) const;

protected:
    UpgradeLayer();
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    // The steps of loadCharacterBoard, in the order they add to the board.
    void placeBoard();
    void placePriceLabel();
    void placeButtons();
    void placeInfoLabels();
    void placeTimeBar();
    void placeUpgradeLabels();
    void placeAvatarColumn();
    void placeAvatarScroll();
    // The buttons' spoken labels with their prices (UpgradeLayerSpoken.cpp).
    void labelButtons();
    // The target's upgrade list: ATM bonuses, finger upgrades or the character's looks.
    engine::Array* targetList() const;
    // The pop-up's common part: the price against the money, then the texts and buttons.
    void showPopUp(BigNumber* price, const std::string& sorryText, const std::string& description, int kind);
    // Gives up the skip price, if the player did not take the offer.
    void dropSkipPrice();
    engine::Vec2 boardOrigin() const;
    bool isTouchable() const;
    // What the board shows of the current target: its level, the upgrades it has bought, its
    // news, whether its next upgrade is on offer and the wait before it.
    struct TargetStatus {
        int level = 0;
        int bought = 0;
        bool hasNoti = false;
        bool nextAvailable = false;
        float remaining = 0;
    };
    // The steps of update, in the order it runs them.
    TargetStatus targetStatus() const;
    void stepPageMove();
    void refreshButtons(const TargetStatus& target, bool shown);
    void refreshAvatarColumn();
    void refreshPageDots();
    void refreshCards(const TargetStatus& target);
    void refreshLabels(int level, int bought);
    // The next upgrade of the finger or a staff member, as the board's upgrade box tells it.
    struct UpgradeOffer {
        std::string name;
        std::string effect;
        std::string description;
        BigNumber* price = nullptr;
        int requiredLevel = 0;
        // The wait the last bought upgrade set.
        float waiting = 0;
    };
    // The steps of refreshLabels.
    void refreshMachineLabels(AtmBonus* bonus, bool locked);
    UpgradeOffer offerOf(engine::Array* list, engine::Ref* entry, int bought) const;
    void refreshTargetInfo(int level, const UpgradeOffer& offer);
    void refreshUpgradeText(const UpgradeOffer& offer, bool locked);

    engine::RefPtr<engine::Dictionary> avatarDict_;
    engine::RefPtr<engine::Array> cardArray_;
    engine::RefPtr<engine::Array> pageButton_;
    engine::MenuItemSprite* levelUpButton_ = nullptr;
    engine::MenuItemSprite* hireButton_ = nullptr;
    engine::MenuItemSprite* purchaseButton_ = nullptr;
    engine::MenuItemSprite* continueButton_ = nullptr;
    engine::MenuItemSprite* skipButton_ = nullptr;
    engine::MenuItemSprite* scrollButtonUp_ = nullptr;
    engine::MenuItemSprite* scrollButtonDown_ = nullptr;
    engine::MenuItemSprite* okButton_ = nullptr;
    engine::RefPtr<BigNumber> skipPrice_;
    engine::MenuItemSprite* cancelButton_ = nullptr;
    engine::Label* characterNameLabel_ = nullptr;
    engine::Label* currentMoneyLabel_ = nullptr;
    engine::Label* levelLabel_ = nullptr;
    engine::Label* timeUpgradeLabel_ = nullptr;
    engine::Label* clockLabel_ = nullptr;
    engine::Label* totalAtmBonusLabel_ = nullptr;
    engine::Label* characterEarnLabel_ = nullptr;
    engine::Label* characterMpsLabel_ = nullptr;
    engine::Label* upgradeNameLabel_ = nullptr;
    engine::Label* upgradeEffectLabel_ = nullptr;
    engine::Label* upgradeDescLabel_ = nullptr;
    engine::Label* upgradeEarnLabel_ = nullptr;
    engine::Label* requiredLevelLabel_ = nullptr;
    engine::ProgressTimer* timeBar_ = nullptr;
    Face* downBar_ = nullptr;

    int touchedAvatarId_ = -1;
    int touchedCardIndex_ = -1;
    int pageMove_ = 0;
    bool swiping_ = false;
    bool canAfford_ = false;
    int pageStep_ = 0;
    float pageTargetX_ = 0;
    engine::Vec2 touchStartPoint_;
    float touchTime_ = 0;
    GameModel* gameModel_ = nullptr;
    orbix::OXLayerColor* dimLayer_ = nullptr;
    orbix::OXLayer* boardLayer_ = nullptr;
    orbix::OXLayer* popUpLayer_ = nullptr;
    // Kept alive by us as well: they sit in scroll views that are built after them.
    engine::RefPtr<orbix::OXLayer> avatarLayer_;
    engine::RefPtr<orbix::OXLayer> cardsLayer_;
    engine::ScrollView* avatarScrollView_ = nullptr;
    engine::ScrollView* cardScrollView_ = nullptr;
    Face* board_ = nullptr;
    Face* popUp_ = nullptr;
    ListenerSubscription upgradeSubscription_;
    ListenerSubscription notificationSubscription_;
    int currentId_ = 0;
    int selectedUpgrade_ = 1;
    int currentPage_ = 0;
    bool popUpShown_ = false;
    bool skipPopUpShown_ = false;
};
