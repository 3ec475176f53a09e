#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/MenuItem.h"
#include "engine/Node.h"

class History;

// The statistics board's History tab: money and income over time on a log scale, purchases as
// ticks along the bottom, over a span the player picks. The graph is drawn again only when a
// sample comes in, the span or the notation changes; between those a frame costs nothing.
class HistoryPanel : public engine::Node {
public:
    enum Span { SPAN_SESSION, SPAN_DAY, SPAN_MONTH, SPAN_ALL };
    static constexpr int SPAN_COUNT = 4;

    // A panel filling `size` points (its content size), origin at its bottom-left.
    static HistoryPanel* create(const engine::Size& size);

    // Brings the graph up to the history at wall-clock time now.
    void refresh(const History& history, std::int64_t now);
    void setSpan(int span);
    int getSpan() const { return span_; }

    engine::MenuItemSprite* getSpanButton(int span) const { return spanButtons_[size_t(span)]; }
    engine::DrawNode* getGraph() const { return graph_; }
    // Points drawn for each curve and purchase ticks, as the last drawing made them.
    size_t getMoneyPointCount() const { return moneyPoints_; }
    size_t getIncomePointCount() const { return incomePoints_; }
    size_t getTickCount() const { return ticks_; }
    // The y-axis labels, lowest first.
    const std::vector<engine::Label*>& getAxisLabels() const { return axisLabels_; }
    engine::Label* getEmptyLabel() const { return emptyLabel_; }

    bool initWithSize(const engine::Size& size);

private:
    void build(const History& history, std::int64_t now);

    int span_ = SPAN_SESSION;
    engine::Rect plot_;
    engine::DrawNode* graph_ = nullptr;
    std::array<engine::MenuItemSprite*, SPAN_COUNT> spanButtons_{};
    std::vector<engine::Label*> axisLabels_;
    std::vector<engine::Label*> timeLabels_;
    engine::Label* emptyLabel_ = nullptr;
    // What the drawing was made from.
    size_t drawnSamples_ = size_t(-1);
    std::int64_t drawnLast_ = -1;
    int drawnSpan_ = -1;
    int drawnNotation_ = -1;
    std::int64_t drawnMinute_ = -1;
    size_t moneyPoints_ = 0, incomePoints_ = 0, ticks_ = 0;
};
