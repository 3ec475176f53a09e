#pragma once

#include <vector>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Node.h"

class GameModel;

// The statistics board's Income tab: what each hired staff member earns a second, with its share
// of the total as a bar, and what a tap goes through (finger, upgrades, bonus, combo), each as a
// factor and as money. Every figure is the model's own (see IncomeBreakdown).
class IncomePanel : public engine::Node {
public:
    static IncomePanel* create(const engine::Size& size);
    bool initWithSize(const engine::Size& size);

    void refresh(GameModel& model);
    // The height its rows take at the player's text size, heading included.
    static float neededHeight();

    // The staff rows shown (hired members) and the labels of row i: name, money, share.
    size_t getStaffRowCount() const { return staffShown_; }
    engine::Label* getStaffMoney(size_t row) const { return staff_[row].money; }
    engine::Label* getTapMoney(size_t row) const { return tap_[row].money; }
    engine::Label* getTapFactor(size_t row) const { return tap_[row].factor; }
    size_t getTapRowCount() const { return tap_.size(); }

private:
    struct StaffRow {
        engine::Label* name = nullptr;
        engine::Label* money = nullptr;
        engine::Label* share = nullptr;
        float y = 0;
    };
    struct TapRow {
        engine::Label* name = nullptr;
        engine::Label* factor = nullptr;
        engine::Label* money = nullptr;
    };
    engine::Size size_;
    // The player's text size, which the rows' fonts and steps follow.
    float scale_ = 1;
    engine::DrawNode* bars_ = nullptr;
    std::vector<StaffRow> staff_;
    std::vector<TapRow> tap_;
    engine::Label* staffTotal_ = nullptr;
    engine::Label* emptyLabel_ = nullptr;
    size_t staffShown_ = 0;
    // The shares the bars were drawn for, so they are drawn again only when one moves.
    std::vector<int> drawnShares_;
};
