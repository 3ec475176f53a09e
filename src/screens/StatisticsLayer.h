#pragma once

#include <vector>

#include "engine/Dictionary.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchListener.h"
#include "screens/AbstractLayer.h"

class GameModel;
class HistoryPanel;
class IncomePanel;

namespace engine {
class Touch;
}

// The statistics board: the player's totals on a General tab and one panel per staff member on a
// scrolling Characters tab. Shown while the game is in the statistics state; every value is read
// from the model again each frame, so the figures keep moving while the board is open.
class StatisticsLayer : public AbstractLayer {
public:
    static constexpr int TAB_GENERAL = 0;
    static constexpr int TAB_CHARACTERS = 1;
    static constexpr int TAB_HISTORY = 2;
    static constexpr int TAB_INCOME = 3;

    static StatisticsLayer* create();
    StatisticsLayer();
    ~StatisticsLayer() override;
    bool init() override;

    virtual GameModel* getGameModel() const { return gameModel_; }
    virtual engine::Layer* getBoardLayer() const { return boardLayer_; }
    virtual void setBoardLayer(engine::Layer* layer) { boardLayer_ = layer; }
    virtual engine::Layer* getGeneralLayer() const { return generalLayer_; }
    virtual void setGeneralLayer(engine::Layer* layer) { generalLayer_ = layer; }
    virtual engine::Layer* getCharacterLayer() const { return characterLayer_; }
    virtual void setCharacterLayer(engine::Layer* layer) { characterLayer_ = layer; }
    // Character id -> that character's panel.
    virtual engine::Dictionary* getCharactersDict() const { return charactersDict_; }
    virtual void setCharactersDict(engine::Dictionary* dict) { charactersDict_ = dict; }
    // The selected tab: TAB_GENERAL, TAB_CHARACTERS, TAB_HISTORY or TAB_INCOME.
    virtual int getTypeInfo() const { return typeInfo_; }
    virtual void setTypeInfo(int type) { typeInfo_ = type; }
    // Tab index -> the tab's button picture.
    virtual engine::Dictionary* getAvatarDict() const { return avatarDict_; }
    virtual void setAvatarDict(engine::Dictionary* dict) { avatarDict_ = dict; }
    virtual engine::MenuItemSprite* getFacebookButton() const { return facebookButton_; }
    virtual void setFacebookButton(engine::MenuItemSprite* button) { facebookButton_ = button; }

    engine::LayerColor* getDimLayer() const { return dimLayer_; }
    engine::Sprite* getBoardFace() const { return boardFace_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }
    engine::MenuItemSprite* getCloseButton() const { return closeButton_; }
    HistoryPanel* getHistoryPanel() const { return historyPanel_; }
    IncomePanel* getIncomePanel() const { return incomePanel_; }
    // The board's title (tag 0 of the board face).
    engine::Label* getTitleLabel() const;
    // A General row's value label, by its tag (0 to 12), or null.
    engine::Label* getGeneralValue(int tag) const;
    // A character panel's value label (tags 0 to 3: level, money, money per second, base), or null.
    engine::Label* getCharacterValue(int characterId, int tag) const;

    void createLayers();
    void createLayersContent();
    void update(float dt) override;

    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    // The Facebook share.
    void onButtonClick(engine::Ref* sender);
    // Back to the pause menu.
    void onCloseStatsBoard(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;

private:
    void createBoard();
    void createGeneralTab();
    void createCharacterTab();
    void createCharacterPanel(int characterId);
    void refreshGeneral();
    void refreshCharacters();
    // Rows as high as their values, panels as high as their rows (a long amount wraps).
    void layOutCharacterPanels();

    GameModel* gameModel_ = nullptr;
    // Nodes are kept by reference so that a frame after the board left the stage (which strips
    // its children) finds them still alive rather than dangling.
    engine::RefPtr<engine::Layer> boardLayer_;
    engine::RefPtr<engine::Layer> generalLayer_;
    engine::RefPtr<engine::Layer> characterLayer_;
    engine::RefPtr<engine::Dictionary> charactersDict_;
    int typeInfo_ = TAB_GENERAL;
    engine::RefPtr<engine::Dictionary> avatarDict_;
    engine::RefPtr<engine::MenuItemSprite> facebookButton_;
    engine::RefPtr<engine::LayerColor> dimLayer_;
    engine::RefPtr<engine::Sprite> boardFace_;
    engine::RefPtr<engine::ScrollView> scrollView_;
    // The General tab's rows in a view of their own, only when the text size makes them scroll.
    engine::RefPtr<engine::ScrollView> generalView_;
    // The Income tab's rows likewise.
    engine::RefPtr<engine::ScrollView> incomeView_;
    engine::RefPtr<engine::MenuItemSprite> closeButton_;
    engine::RefPtr<HistoryPanel> historyPanel_;
    engine::RefPtr<IncomePanel> incomePanel_;
};
