#include "screens/IncomePanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/GameModel.h"
#include "model/IncomeBreakdown.h"
#include "model/StaffRegistry.h"
#include "screens/BodyText.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "text/TableTexts.h"
#include "text/Translations.h"

namespace {

// A tap factor's name and factor in the player's language, from the parts the model gives.
std::string tapName(const TapFactor& factor) {
    if (!factor.nameText) return factor.name;
    return fill(tr(factor.nameText), {{"level", std::to_string(factor.level)}});
}

std::string tapFactor(const TapFactor& factor) {
    if (!factor.factorText) return factor.factor;
    return fill(tr(factor.factorText),
                {{"percent", Utils::decimalText(factor.percent, factor.percentDecimals)}});
}

const engine::Color3B TEXT_BLUE(128, 215, 255);
const engine::Color3B WHITE(255, 255, 255);
const engine::Color3B ORANGE(255, 174, 7);
const engine::Color4B BAR_BACK(255, 255, 255, 35);
const engine::Color4B BAR_FILL(255, 174, 7, 230);

constexpr float HEADING = 30;
constexpr float ROW = 34;
// A tap factor's two lines, name and factor over money.
constexpr float TAP_ROW = 50;
// The staff column takes this share of the width; the tap column the rest.
constexpr float STAFF_SHARE = 0.54f;
constexpr float NAME_WIDTH = 104;
constexpr float SHARE_WIDTH = 46;
constexpr float BAR_HEIGHT = 8;

engine::Label* leftLabel(const std::string& text, const char* font, float size,
                         const engine::Color3B& colour) {
    engine::Label* label = GenreWidgets::label(text, font, size, colour);
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    return label;
}

engine::Label* rightLabel(const std::string& text, const char* font, float size,
                          const engine::Color3B& colour) {
    engine::Label* label = GenreWidgets::label(text, font, size, colour);
    label->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    label->setAnchorPoint(engine::Vec2(1, 0.5f));
    return label;
}

void setFitted(engine::Label* label, const std::string& text, float width) {
    if (!label) return;
    if (label->getString() == text) return;
    label->setString(text);
    label->shrinkToWidth(width);
}

}  // namespace

float IncomePanel::neededHeight() {
    const float scale = BodyText::scale();
    return HEADING + std::max(float(CHARACTER_COUNT) * ROW, 6 * TAP_ROW) * scale + 10;
}

IncomePanel* IncomePanel::create(const engine::Size& size) {
    return engine::createObjectWith<IncomePanel>(
        [&](IncomePanel& panel) { return panel.initWithSize(size); });
}

bool IncomePanel::initWithSize(const engine::Size& size) {
    if (!Node::init()) return false;
    scale_ = BodyText::scale();
    size_ = size;
    setContentSize(size);
    bars_ = engine::DrawNode::create();
    addChild(bars_);

    const float staffWidth = size.width * STAFF_SHARE;
    engine::Label* staffHeading = leftLabel(tr("Staff income a second"), GenreWidgets::TITLE_FONT, 20, WHITE);
    staffHeading->setPosition(0, size.height - HEADING / 2);
    staffHeading->shrinkToWidth(staffWidth * 0.6f);
    addChild(staffHeading);
    staffTotal_ = rightLabel("", GenreWidgets::TITLE_FONT, 20, ORANGE);
    staffTotal_->setPosition(staffWidth - 14, size.height - HEADING / 2);
    addChild(staffTotal_);

    for (int i = 0; i < CHARACTER_COUNT; ++i) {
        StaffRow row;
        row.y = size.height - HEADING - ROW * scale_ * (float(i) + 0.5f);
        row.name = leftLabel("", GenreWidgets::TITLE_FONT, BodyText::size(17), TEXT_BLUE);
        row.name->setPosition(0, row.y + 5 * scale_);
        addChild(row.name);
        row.money = rightLabel("", GenreWidgets::TITLE_FONT, BodyText::size(17), WHITE);
        row.money->setPosition(staffWidth - 14 - SHARE_WIDTH * scale_, row.y + 5 * scale_);
        addChild(row.money);
        row.share = rightLabel("", GenreWidgets::TITLE_FONT, BodyText::size(17), ORANGE);
        row.share->setPosition(staffWidth - 14, row.y + 5 * scale_);
        addChild(row.share);
        staff_.push_back(row);
    }
    emptyLabel_ = leftLabel(tr("No staff hired yet."), GenreWidgets::TITLE_FONT, BodyText::size(18), WHITE);
    emptyLabel_->setPosition(0, size.height - HEADING - ROW * scale_ / 2);
    addChild(emptyLabel_);

    const float tapX = staffWidth + 6;
    engine::Label* tapHeading = leftLabel(tr("What a tap goes through"), GenreWidgets::TITLE_FONT, 20, WHITE);
    tapHeading->setPosition(tapX, size.height - HEADING / 2);
    tapHeading->shrinkToWidth(size.width - tapX);
    addChild(tapHeading);
    // Finger level, upgrades, bonus, machine, achievements, combo: two lines each.
    for (int i = 0; i < 6; ++i) {
        TapRow row;
        const float y = size.height - HEADING - TAP_ROW * scale_ * (float(i) + 0.5f);
        row.name = leftLabel("", GenreWidgets::TITLE_FONT, BodyText::size(17), TEXT_BLUE);
        row.name->setPosition(tapX, y + 10 * scale_);
        addChild(row.name);
        row.factor = rightLabel("", GenreWidgets::TEXT_FONT, BodyText::size(15), ORANGE);
        row.factor->setPosition(size.width, y + 10 * scale_);
        addChild(row.factor);
        row.money = rightLabel("", GenreWidgets::TITLE_FONT, BodyText::size(17), WHITE);
        row.money->setPosition(size.width, y - 11 * scale_);
        addChild(row.money);
        tap_.push_back(row);
    }
    return true;
}

void IncomePanel::refresh(GameModel& model) {
    IncomeBreakdown breakdown = breakdownIncome(model);
    // The biggest earners first.
    std::stable_sort(breakdown.staff.begin(), breakdown.staff.end(),
                     [](const StaffIncomeLine& a, const StaffIncomeLine& b) { return a.share > b.share; });
    const float staffWidth = size_.width * STAFF_SHARE;
    const float moneyWidth = staffWidth - 14 - (SHARE_WIDTH + NAME_WIDTH) * scale_ - 8;
    setFitted(staffTotal_, "$ " + Utils::displayText(breakdown.staffTotal), staffWidth * 0.4f - 18);

    staffShown_ = std::min(breakdown.staff.size(), staff_.size());
    emptyLabel_->setVisible(staffShown_ == 0);
    std::vector<int> shares;
    for (size_t i = 0; i < staff_.size(); ++i) {
        StaffRow& row = staff_[i];
        const bool shown = i < staffShown_;
        row.name->setVisible(shown);
        row.money->setVisible(shown);
        row.share->setVisible(shown);
        if (!shown) continue;
        const StaffIncomeLine& line = breakdown.staff[i];
        setFitted(row.name, trc(TABLE_TEXT_STAFF_NAME, line.name), NAME_WIDTH * scale_);
        setFitted(row.money, "$ " + Utils::displayText(line.perSecond), moneyWidth);
        const int percent = int(std::lround(line.share * 100));
        setFitted(row.share, std::to_string(percent) + " %", SHARE_WIDTH * scale_);
        shares.push_back(int(std::lround(line.share * 1000)));
    }
    if (shares != drawnShares_) {
        drawnShares_ = shares;
        bars_->clear();
        const float barWidth = staffWidth - 14;
        for (size_t i = 0; i < shares.size(); ++i) {
            const float y = staff_[i].y - 10 * scale_;
            bars_->drawSolidRect(engine::Vec2(0, y - BAR_HEIGHT / 2),
                                 engine::Vec2(barWidth, y + BAR_HEIGHT / 2), BAR_BACK);
            const float filled = barWidth * float(shares[i]) / 1000.0f;
            if (filled > 0)
                bars_->drawSolidRect(engine::Vec2(0, y - BAR_HEIGHT / 2),
                                     engine::Vec2(filled, y + BAR_HEIGHT / 2), BAR_FILL);
        }
    }

    const float tapWidth = size_.width - staffWidth - 6;
    for (size_t i = 0; i < tap_.size(); ++i) {
        TapRow& row = tap_[i];
        const bool shown = i < breakdown.tap.size();
        row.name->setVisible(shown);
        row.factor->setVisible(shown);
        row.money->setVisible(shown);
        if (!shown) continue;
        const TapFactor& factor = breakdown.tap[i];
        setFitted(row.name, tapName(factor), tapWidth * 0.5f - 4);
        setFitted(row.factor, tapFactor(factor), tapWidth * 0.5f - 4);
        setFitted(row.money, factor.staffOnly ? "" : "$ " + Utils::displayText(factor.money), tapWidth);
    }
}
