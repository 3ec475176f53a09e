#pragma once

#include <vector>

#include "engine/Array.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/TouchListener.h"
#include "screens/AbstractLayer.h"
#include "world/Face.h"

class AbstractAchievement;
class GameModel;

namespace engine {
class Touch;
}

// The achievement board: every achievement as a card in pages of seven by three, a panel about
// the selected one, and the offer to reveal a locked one for a fixed price through a pop-up.
// Shown while the game is in the achievement state; the selection and the page survive closing
// and reopening it.
class AchievementLayer : public AbstractLayer {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int ROWS = 3;
    static constexpr int CARDS_PER_PAGE = COLUMNS * ROWS;

    static AchievementLayer* create();
    AchievementLayer();
    ~AchievementLayer() override;
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    virtual GameModel* getGameModel() const { return gameModel_; }
    virtual void setGameModel(GameModel* model) { gameModel_ = model; }
    virtual engine::Layer* getBoardLayer() const { return boardLayer_; }
    virtual void setBoardLayer(engine::Layer* layer) { boardLayer_ = layer; }
    virtual engine::Layer* getPopUpLayer() const { return popUpLayer_; }
    virtual void setPopUpLayer(engine::Layer* layer) { popUpLayer_ = layer; }
    virtual engine::Layer* getCardsLayer() const { return cardsLayer_; }
    virtual void setCardsLayer(engine::Layer* layer) { cardsLayer_ = layer; }
    virtual engine::Array* getPageButtons() const { return pageButtons_; }
    virtual void setPageButtons(engine::Array* buttons) { pageButtons_ = buttons; }
    virtual engine::Label* getAchievementTitle() const { return achievementTitle_; }
    virtual void setAchievementTitle(engine::Label* label) { achievementTitle_ = label; }
    virtual engine::Label* getCurrentMoneyLabel() const { return currentMoneyLabel_; }
    virtual void setCurrentMoneyLabel(engine::Label* label) { currentMoneyLabel_ = label; }
    virtual engine::Label* getCurrentName() const { return currentName_; }
    virtual void setCurrentName(engine::Label* label) { currentName_ = label; }
    virtual engine::Label* getCurrentDesc() const { return currentDesc_; }
    virtual void setCurrentDesc(engine::Label* label) { currentDesc_ = label; }
    virtual engine::Label* getCurrentEffectLabel() const { return currentEffectLabel_; }
    virtual void setCurrentEffectLabel(engine::Label* label) { currentEffectLabel_ = label; }
    virtual engine::Label* getShowCostLabel() const { return showCostLabel_; }
    virtual void setShowCostLabel(engine::Label* label) { showCostLabel_ = label; }
    virtual engine::MenuItemSprite* getShowButton() const { return showButton_; }
    virtual void setShowButton(engine::MenuItemSprite* button) { showButton_ = button; }
    virtual engine::MenuItemSprite* getOkButton() const { return okButton_; }
    virtual void setOkButton(engine::MenuItemSprite* button) { okButton_ = button; }
    virtual engine::MenuItemSprite* getCancelButton() const { return cancelButton_; }
    virtual void setCancelButton(engine::MenuItemSprite* button) { cancelButton_ = button; }
    virtual int getAchievementEffectType() const { return achievementEffectType_; }
    virtual void setAchievementEffectType(int type) { achievementEffectType_ = type; }

    void initialize();
    void createLayers();
    void createLayersContent();
    void createPageButtons();
    void loadPopUp();

    // Opens the reveal pop-up: the offer with OK and Cancel, or "Sorry" with a lone OK.
    void showInfoPopUp(engine::Ref* sender);
    // OK on the pop-up.
    void onButtonClick(engine::Ref* sender);
    void cancelPopUp(engine::Ref* sender);
    void onCloseAchievementBoard(engine::Ref* sender);

    int getSelectedAchievement() const { return selectedAchievement_; }
    // What speech says of the card of the achievement at the index: its name and whether it is won.
    std::string spokenCard(int index) const;
    void setSelectedAchievement(int index) { selectedAchievement_ = index; }
    int getCurrentPage() const { return currentPage_; }
    // Turns straight to a page, as a finished page move leaves it (for tests and checks).
    void showPage(int page);
    int getPageMove() const { return pageMove_; }
    bool isPopUpShown() const { return popUpShown_; }
    bool isCanAfford() const { return canAfford_; }
    int getTouchedAchievementIndex() const { return touchedAchievementIndex_; }
    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    engine::ScrollView* getCardScrollView() const { return cardScrollView_; }
    Face* getBoard() const { return board_; }
    Face* getAchievementBadge() const { return achievementBadge_; }
    Face* getPopUp() const { return popUp_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }

private:
    // The steps of createLayersContent, in the order they add to the board.
    void placeBoard();
    void placeInfoBox();
    void placeRevealOffer();
    void placeGridPanel();
    void placeCards();
    void placeCardView();
    AbstractAchievement* achievementAt(int index) const;
    int achievementCount() const;
    // The point relative to the board's lower-left corner.
    engine::Vec2 boardPoint(const engine::Vec2& layerPoint) const;
    bool cardHolds(engine::Node* card, const engine::Vec2& boardPoint) const;
    bool swipeAreaHolds(const engine::Vec2& boardPoint) const;
    bool touchesAllowed() const;
    void refreshCards();
    void refreshBadge(AbstractAchievement* selected);

    GameModel* gameModel_ = nullptr;
    // Nodes are kept by reference so that a frame after the board left the stage (which strips
    // its children) finds them still alive rather than dangling.
    engine::RefPtr<engine::Layer> boardLayer_;
    engine::RefPtr<engine::Layer> popUpLayer_;
    engine::RefPtr<engine::Layer> cardsLayer_;
    engine::RefPtr<engine::Array> pageButtons_;
    engine::RefPtr<engine::Label> achievementTitle_;
    engine::RefPtr<engine::Label> currentMoneyLabel_;
    engine::RefPtr<engine::Label> currentName_;
    engine::RefPtr<engine::Label> currentDesc_;
    engine::RefPtr<engine::Label> currentEffectLabel_;
    engine::RefPtr<engine::Label> showCostLabel_;
    engine::RefPtr<engine::MenuItemSprite> showButton_;
    engine::RefPtr<engine::MenuItemSprite> okButton_;
    engine::RefPtr<engine::MenuItemSprite> cancelButton_;
    engine::RefPtr<engine::MenuItemSprite> closeButton_;
    int achievementEffectType_ = -1;

    int touchedAchievementIndex_ = -1;
    int pageMove_ = 0;
    bool swiping_ = false;
    int pageStep_ = 0;
    float pageTargetX_ = 0;
    engine::Vec2 touchStartPoint_;
    float touchTime_ = 0;
    bool canAfford_ = false;
    int currentPage_ = 0;
    int selectedAchievement_ = 0;
    bool popUpShown_ = false;
    // The reveal event carries the selected index; kept here so it outlives its delivery.
    engine::RefPtr<engine::Ref> revealArgument_;

    engine::RefPtr<engine::LayerColor> dimLayer_;
    engine::RefPtr<engine::ScrollView> cardScrollView_;
    engine::RefPtr<Face> board_;
    engine::RefPtr<Face> achievementBadge_;
    engine::RefPtr<Face> popUp_;
};
