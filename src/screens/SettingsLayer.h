#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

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
// The settings board's save actions, carried out by the controller. Export: no argument. Import:
// a pointer to the save text (std::string), valid only while the event is delivered; on success
// the game starts again on the imported save after the frame.
constexpr int EVT_EXPORT_SAVE = 30;
constexpr int EVT_IMPORT_SAVE = 31;
// The player chose another language on the settings board: every screen is made again in it.
// A new text size is posted as this too, since it also wants every screen made again.
constexpr int EVT_LANGUAGE_CHANGED = 41;

// The settings board: the options beyond the game as it ships (offline earnings, the number
// notation, the buy-many default), the save's export and import, and the way to the backups. A board of the
// game scene like the others, shown only in its own game state; every change is saved to the settings file at
// once.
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
    void onTextSize(int index);
    void onBestBuyHint(engine::Ref* sender);
    void onExport(engine::Ref* sender);
    void onImport(engine::Ref* sender);
    void onConfirmImport(engine::Ref* sender);
    void onCancelImport(engine::Ref* sender);
    // Checks a text the player chose and asks for confirmation, as an import from the clipboard.
    void importText(const std::string& text);

    // The clipboard (SDL's unless a test puts its own in); get returns false when there is none.
    // The browser has no save folder the player can see and reads its clipboard only later, with
    // leave: download offers the export as a file instead of writing it to the folder, and choose
    // replaces the import's reading, letting the player pick the clipboard or a file, whose text
    // comes back through importText.
    struct Clipboard {
        using Get = std::function<bool(std::string&)>;
        using Put = std::function<bool(const std::string&)>;
        // The desktop's clipboard needs only the first two.
        Clipboard(Get get = {}, Put set = {}, Put download = {}, std::function<void()> choose = {})
            : get(std::move(get)),
              set(std::move(set)),
              download(std::move(download)),
              choose(std::move(choose)) {}
        Get get;
        Put set;
        Put download;
        std::function<void()> choose;
    };
    static void setClipboard(Clipboard clipboard);
    static const Clipboard& getClipboard();

    Face* getBoard() const { return board_; }
    engine::Label* getMessageLabel() const { return message_; }
    engine::MenuItemSprite* getOfflineButton() const { return offlineButton_; }
    engine::MenuItemSprite* getNotationButton(size_t i) const { return notationButtons_[i]; }
    engine::MenuItemSprite* getBuyManyButton(size_t i) const { return buyManyButtons_[i]; }
    engine::MenuItemSprite* getBestBuyButton() const { return bestBuyButton_; }
    engine::MenuItemSprite* getLanguageButton(size_t i) const { return languageButtons_[i]; }
    engine::MenuItemSprite* getTextSizeButton(size_t i) const { return textSizeButtons_[i]; }
    engine::MenuItemSprite* getExportButton() const { return exportButton_; }
    engine::MenuItemSprite* getImportButton() const { return importButton_; }
    engine::MenuItemSprite* getBackupsButton() const { return backupsButton_; }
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
    void createTextSizeRow(engine::Node* menu, float left);
    void createConfirm();
    void showSettings();
    void say(const std::string& text);
    // Shows what the chosen save text holds and asks whether it replaces this game.
    void confirmImport(const std::string& text, SaveBundle::Files files);

    GameModel* gameModel_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Layer* mainLayer_ = nullptr;
    Face* board_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::MenuItemSprite* offlineButton_ = nullptr;
    std::array<engine::MenuItemSprite*, 4> notationButtons_{};
    std::array<engine::MenuItemSprite*, 4> buyManyButtons_{};
    std::array<engine::MenuItemSprite*, 5> languageButtons_{};
    std::array<engine::MenuItemSprite*, 3> textSizeButtons_{};
    engine::MenuItemSprite* bestBuyButton_ = nullptr;
    engine::MenuItemSprite* exportButton_ = nullptr;
    engine::MenuItemSprite* importButton_ = nullptr;
    engine::MenuItemSprite* backupsButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    Face* confirm_ = nullptr;
    engine::Label* confirmLabel_ = nullptr;
    engine::MenuItemSprite* confirmButton_ = nullptr;
    engine::MenuItemSprite* cancelButton_ = nullptr;
    bool confirming_ = false;
    // The save text the confirmation is about.
    std::string pending_;
    int seenReport_ = 0;
};
