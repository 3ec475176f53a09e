#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/SaveBundle.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "screens/AbstractLayer.h"
#include "world/Face.h"

class GameModel;

// Opened by the options board's "Settings" button; closing it goes back to the options board.
constexpr int EVT_OPEN_SETTINGS = 26;
// The settings board is open (values 5 and 6 are not game states, 10 is the next free one).
constexpr int GAME_STATE_SETTINGS = 10;
// The player chose another language on the settings board: every screen is made again in it.
constexpr int EVT_LANGUAGE_CHANGED = 41;

// The settings board: the options beyond the game as it ships (offline earnings, the number
// notation, the buy-many default) and the save's export and import. A board of the game scene
// like the others, shown only in its own game state; every change is saved to the settings file
// at once.
class SettingsLayer : public AbstractLayer {
public:
    static SettingsLayer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Puts the "Settings" button on the options board (board points of its lower-left corner).
    static engine::MenuItemSprite* addOpenButton(Face* optionBoard, orbix::OXView* poster);
    // The legend board's text in the chosen notation.
    static void refreshLegend(engine::Label* legend);

    void onClose(engine::Ref* sender);
    void onOfflineEarnings(engine::Ref* sender);
    void onNotation(int index);
    void onBuyMany(int index);
    void onLanguage(int index);
    void onBestBuyHint(engine::Ref* sender);
    void onExport(engine::Ref* sender);
    void onImport(engine::Ref* sender);
    void onConfirmImport(engine::Ref* sender);
    void onCancelImport(engine::Ref* sender);

    // The clipboard (SDL's unless a test puts its own in); get returns false when there is none.
    struct Clipboard {
        std::function<bool(std::string&)> get;
        std::function<bool(const std::string&)> set;
    };
    static void setClipboard(Clipboard clipboard);
    // Starts the game again on the imported save (by running the program afresh unless a test
    // puts its own in). Nothing may be saved between the import and this call, or the old game
    // would be written over the new one.
    static void setRestart(std::function<void()> restart);

    Face* getBoard() const { return board_; }
    engine::Label* getMessageLabel() const { return message_; }
    engine::MenuItemSprite* getOfflineButton() const { return offlineButton_; }
    engine::MenuItemSprite* getNotationButton(size_t i) const { return notationButtons_[i]; }
    engine::MenuItemSprite* getBuyManyButton(size_t i) const { return buyManyButtons_[i]; }
    engine::MenuItemSprite* getBestBuyButton() const { return bestBuyButton_; }
    engine::MenuItemSprite* getLanguageButton(size_t i) const { return languageButtons_[i]; }
    engine::MenuItemSprite* getExportButton() const { return exportButton_; }
    engine::MenuItemSprite* getImportButton() const { return importButton_; }
    engine::MenuItemSprite* getConfirmButton() const { return confirmButton_; }
    engine::MenuItemSprite* getCancelButton() const { return cancelButton_; }
    Face* getConfirmPopUp() const { return confirm_; }
    engine::Label* getConfirmLabel() const { return confirmLabel_; }
    bool isConfirming() const { return confirming_; }

protected:
    SettingsLayer() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    void createContent();
    void createConfirm();
    void showSettings();
    void say(const std::string& text);
    // The save in the writable folder brought up to this moment, as an import or export needs it.
    void saveNow();

    GameModel* gameModel_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Layer* mainLayer_ = nullptr;
    Face* board_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::MenuItemSprite* offlineButton_ = nullptr;
    std::array<engine::MenuItemSprite*, 4> notationButtons_{};
    std::array<engine::MenuItemSprite*, 4> buyManyButtons_{};
    std::array<engine::MenuItemSprite*, 5> languageButtons_{};
    engine::MenuItemSprite* bestBuyButton_ = nullptr;
    engine::MenuItemSprite* exportButton_ = nullptr;
    engine::MenuItemSprite* importButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    Face* confirm_ = nullptr;
    engine::Label* confirmLabel_ = nullptr;
    engine::MenuItemSprite* confirmButton_ = nullptr;
    engine::MenuItemSprite* cancelButton_ = nullptr;
    bool confirming_ = false;
    SaveBundle::Files pending_;
};
