#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/Snapshots.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/MenuItem.h"
#include "screens/AbstractLayer.h"
#include "world/Face.h"

class GameModel;

// Opened by the settings board's "Backups" button; closing it goes back to the settings board.
constexpr int EVT_OPEN_RESTORE_BOARD = 32;
// Restores a snapshot: a pointer to its name (std::string), valid only while the event is
// delivered. On success the game starts again on it after the frame.
constexpr int EVT_RESTORE_SNAPSHOT = 33;
// The restore board is open.
constexpr int GAME_STATE_RESTORE_BOARD = 11;

// The restore board: the snapshots of the game in the save folder (Snapshots), newest first, a
// page of rows at a time, each with when it was taken, its play time and the money it holds.
// Choosing one asks first; OK has the controller keep the current game as a snapshot, restore
// the chosen one and start the game again on it. A damaged snapshot is listed as such and cannot
// be chosen.
class RestoreLayer : public AbstractLayer {
public:
    static constexpr size_t ROWS = 4;

    static RestoreLayer* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // Puts the "Backups" button on the settings board's menu, at the given board point.
    static engine::MenuItemSprite* addOpenButton(engine::Node* menu, const engine::Vec2& at, float width,
                                                 orbix::OXView* poster);

    void onClose(engine::Ref* sender);
    void onChoose(size_t row);
    void onPage(int step);
    void onConfirm(engine::Ref* sender);
    void onCancel(engine::Ref* sender);

    Face* getBoard() const { return board_; }
    engine::Label* getMessageLabel() const { return message_; }
    engine::Label* getPageLabel() const { return pageLabel_; }
    engine::Label* getWhenLabel(size_t row) const { return when_[row]; }
    engine::Label* getWhatLabel(size_t row) const { return what_[row]; }
    engine::MenuItemSprite* getRestoreButton(size_t row) const { return restoreButtons_[row]; }
    engine::MenuItemSprite* getOlderButton() const { return olderButton_; }
    engine::MenuItemSprite* getNewerButton() const { return newerButton_; }
    engine::MenuItemSprite* getConfirmButton() const { return confirmButton_; }
    engine::MenuItemSprite* getCancelButton() const { return cancelButton_; }
    Face* getConfirmPopUp() const { return confirm_; }
    engine::Label* getConfirmLabel() const { return confirmLabel_; }
    bool isConfirming() const { return confirming_; }
    const std::vector<Snapshots::Info>& getSnapshots() const { return snapshots_; }

protected:
    RestoreLayer() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    void createContent();
    void createConfirm();
    // Reads the folder's snapshots again and shows the first page.
    void reload();
    void showPage();
    void say(const std::string& text);

    GameModel* gameModel_ = nullptr;
    engine::LayerColor* dimLayer_ = nullptr;
    engine::Layer* mainLayer_ = nullptr;
    Face* board_ = nullptr;
    engine::Label* message_ = nullptr;
    engine::Label* pageLabel_ = nullptr;
    std::array<engine::Label*, ROWS> when_{};
    std::array<engine::Label*, ROWS> what_{};
    std::array<engine::MenuItemSprite*, ROWS> restoreButtons_{};
    engine::MenuItemSprite* olderButton_ = nullptr;
    engine::MenuItemSprite* newerButton_ = nullptr;
    engine::MenuItemSprite* closeButton_ = nullptr;
    Face* confirm_ = nullptr;
    engine::Label* confirmLabel_ = nullptr;
    engine::MenuItemSprite* confirmButton_ = nullptr;
    engine::MenuItemSprite* cancelButton_ = nullptr;
    bool confirming_ = false;
    bool shown_ = false;
    size_t page_ = 0;
    std::string chosen_;
    std::vector<Snapshots::Info> snapshots_;
    int seenReport_ = 0;
};
