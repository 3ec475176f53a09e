#include "screens/HistoryPanel.h"

#include <algorithm>
#include <cmath>

#include "data/Settings.h"
#include "model/History.h"
#include "numeric/BigNumber.h"
#include "orbix/OXMenu.h"
#include "screens/BodyText.h"
#include "screens/GenreWidgets.h"
#include "screens/ScreenUtils.h"
#include "text/Translations.h"

namespace {

const engine::Color4B MONEY_COLOUR(255, 174, 7, 255);
const engine::Color4B MONEY_AREA(255, 174, 7, 55);
const engine::Color4B INCOME_COLOUR(128, 215, 255, 255);
const engine::Color4B GRID_COLOUR(255, 255, 255, 40);
const engine::Color4B AXIS_COLOUR(255, 255, 255, 120);
const engine::Color4B TICK_COLOUR(120, 235, 120, 255);
const engine::Color3B TEXT_BLUE(128, 215, 255);
const engine::Color3B WHITE(255, 255, 255);

const char* const CHOSEN_FRAME = "buttons/buttonGreen.png";
const char* const PLAIN_FRAME = "buttons/buttonGray.png";
const char* const SPAN_NAMES[HistoryPanel::SPAN_COUNT] = {trMark("Session"), trMark("24 hours"),
                                                          trMark("30 days"), trMark("All time")};
constexpr std::int64_t SPAN_SECONDS[HistoryPanel::SPAN_COUNT] = {0, 24 * 3600, 30 * 24 * 3600, 0};

// Room on the left for the amounts, below for the times, above for the span buttons and legend.
constexpr float AXIS_WIDTH = 92;
constexpr float TIME_HEIGHT = 24;
constexpr float TOP_BAND = 66;
constexpr int MAX_AXIS_LABELS = 6;
constexpr float TICK_HEIGHT = 7;
constexpr std::int64_t MIN_SPAN_SECONDS = 600;

engine::Label* leftLabel(const std::string& text, float size, const engine::Color3B& colour) {
    engine::Label* label = GenreWidgets::label(text, GenreWidgets::TITLE_FONT, size, colour);
    label->setHorizontalAlignment(engine::TextHAlignment::LEFT);
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    return label;
}

// 10^power as the player's notation shows it. Past the last scale word the words grow a digit
// group at a time, far too long for the axis: those decades read as powers of ten.
std::string decadeText(int power) {
    engine::RefPtr<BigNumber> number = BigNumber::create();
    number->initialize(("1" + std::string(size_t(std::clamp(power, 0, 98)), '0')).c_str());
    const std::string text = Utils::displayText(number);
    if (text.size() <= 16) return "$ " + text;
    return "$ 1e" + std::to_string(power);
}

// How long ago, in the largest unit that keeps it short.
std::string agoText(std::int64_t seconds) {
    if (seconds <= 30) return tr("now");
    if (seconds < 3600) return fill(tr("-{minutes} min"), {{"minutes", std::to_string((seconds + 30) / 60)}});
    if (seconds < 10 * 3600) {
        // Tenths of an hour below ten hours, so the middle of a short span reads true.
        const std::int64_t tenths = (seconds + 180) / 360;
        const std::string hours =
            tenths % 10 ? Utils::decimalText(double(tenths) / 10, 1) : std::to_string(tenths / 10);
        return fill(tr("-{hours} h"), {{"hours", hours}});
    }
    if (seconds < 2 * 86400)
        return fill(tr("-{hours} h"), {{"hours", std::to_string((seconds + 1800) / 3600)}});
    return fill(tr("-{days} d"), {{"days", std::to_string((seconds + 43200) / 86400)}});
}

}  // namespace

HistoryPanel* HistoryPanel::create(const engine::Size& size) {
    return engine::createObjectWith<HistoryPanel>(
        [&](HistoryPanel& panel) { return panel.initWithSize(size); });
}

bool HistoryPanel::initWithSize(const engine::Size& size) {
    if (!Node::init()) return false;
    setContentSize(size);
    plot_ = engine::Rect(AXIS_WIDTH, TIME_HEIGHT + 8, size.width - AXIS_WIDTH - 10,
                         size.height - TIME_HEIGHT - 8 - TOP_BAND);

    graph_ = engine::DrawNode::create();
    addChild(graph_);

    orbix::OXMenu* menu = orbix::OXMenu::create();
    menu->setPosition(0, 0);
    addChild(menu);
    const float buttonWidth = 104, buttonHeight = 34, gap = 8;
    for (int span = 0; span < SPAN_COUNT; ++span) {
        engine::MenuItemSprite* button =
            GenreWidgets::pillButton(PLAIN_FRAME, tr(SPAN_NAMES[span]), buttonWidth, buttonHeight, 18);
        if (!button) continue;
        button->setPosition(AXIS_WIDTH + buttonWidth / 2 + span * (buttonWidth + gap),
                            size.height - buttonHeight / 2 - 4);
        button->setCallback([this, span](engine::Ref*) { setSpan(span); });
        menu->addChild(button);
        spanButtons_[size_t(span)] = button;
    }

    // The legend, right of the buttons.
    const float legendX = AXIS_WIDTH + SPAN_COUNT * (buttonWidth + gap) + 6;
    const float legendY = size.height - buttonHeight / 2 - 4;
    struct Entry {
        const char* text;
        engine::Color4B colour;
    };
    const Entry entries[] = {{trMark("Money"), MONEY_COLOUR}, {trMark("Income /s"), INCOME_COLOUR}};
    engine::DrawNode* keys = engine::DrawNode::create();
    addChild(keys);
    float x = legendX;
    for (const Entry& entry : entries) {
        keys->drawLine(engine::Vec2(x, legendY), engine::Vec2(x + 18, legendY), 4, entry.colour);
        engine::Label* label = leftLabel(tr(entry.text), BodyText::size(16), WHITE);
        label->setPosition(x + 24, legendY);
        label->shrinkToWidth(std::max(10.0f, size.width - x - 34));
        addChild(label);
        x += 24 + label->getContentSize().width * label->getScaleX() + 14;
    }

    for (int i = 0; i < MAX_AXIS_LABELS; ++i) {
        engine::Label* label = leftLabel("", 14, TEXT_BLUE);
        label->setVisible(false);
        addChild(label);
        axisLabels_.push_back(label);
    }
    for (int i = 0; i < 3; ++i) {
        engine::Label* label = GenreWidgets::label("", GenreWidgets::TITLE_FONT, 14, TEXT_BLUE);
        label->setPosition(plot_.getMinX() + plot_.size.width * 0.5f * float(i), TIME_HEIGHT / 2);
        if (i == 0) label->setAnchorPoint(engine::Vec2(0, 0.5f));
        if (i == 2) label->setAnchorPoint(engine::Vec2(1, 0.5f));
        addChild(label);
        timeLabels_.push_back(label);
    }
    emptyLabel_ = GenreWidgets::label(tr("Nothing recorded in this span yet."), GenreWidgets::TITLE_FONT,
                                      BodyText::size(18), WHITE);
    emptyLabel_->setPosition(plot_.getMidX(), plot_.getMidY());
    emptyLabel_->shrinkToWidth(plot_.size.width - 20);
    addChild(emptyLabel_);
    setSpan(SPAN_SESSION);
    return true;
}

void HistoryPanel::setSpan(int span) {
    span_ = std::clamp(span, 0, SPAN_COUNT - 1);
    for (int i = 0; i < SPAN_COUNT; ++i)
        GenreWidgets::setPillFrame(spanButtons_[size_t(i)], i == span_ ? CHOSEN_FRAME : PLAIN_FRAME);
}

void HistoryPanel::refresh(const History& history, std::int64_t now) {
    const auto& samples = history.getSamples();
    const int notation = static_cast<int>(SettingsStore::current().notation);
    const std::int64_t last = samples.empty() ? -1 : samples.back().time;
    // The time labels move with the clock, a minute at a time.
    const std::int64_t minute = now / 60;
    if (samples.size() == drawnSamples_ && last == drawnLast_ && span_ == drawnSpan_ &&
        notation == drawnNotation_ && minute == drawnMinute_)
        return;
    drawnSamples_ = samples.size();
    drawnLast_ = last;
    drawnSpan_ = span_;
    drawnNotation_ = notation;
    drawnMinute_ = minute;
    build(history, now);
}

void HistoryPanel::build(const History& history, std::int64_t now) {
    graph_->clear();
    moneyPoints_ = incomePoints_ = ticks_ = 0;
    std::vector<const HistorySample*> shown;
    for (const HistorySample& s : history.getSamples()) {
        const bool inSpan = span_ == SPAN_SESSION ? s.session == history.getSession()
                            : span_ == SPAN_ALL   ? true
                                                  : now - s.time <= SPAN_SECONDS[span_];
        if (inSpan) shown.push_back(&s);
    }

    // Frame and grid first, so the curves draw over them.
    const engine::Vec2 origin(plot_.getMinX(), plot_.getMinY());
    const engine::Vec2 top(plot_.getMaxX(), plot_.getMaxY());
    graph_->drawLine(origin, engine::Vec2(top.x, origin.y), 2, AXIS_COLOUR);
    graph_->drawLine(origin, engine::Vec2(origin.x, top.y), 2, AXIS_COLOUR);

    const bool empty = shown.empty();
    // Few samples yet: say when more come, beside what there is.
    emptyLabel_->setVisible(shown.size() < 2);
    GenreWidgets::setText(emptyLabel_, empty ? tr("Nothing recorded in this span yet.")
                                             : tr("A sample is taken every minute of play."));
    emptyLabel_->shrinkToWidth(plot_.size.width - 20);
    for (engine::Label* label : axisLabels_) label->setVisible(false);
    for (engine::Label* label : timeLabels_) GenreWidgets::setText(label, "");
    if (empty) return;

    // The span of time: the chosen one, or from the first sample shown; never under a minute.
    std::int64_t start = shown.front()->time;
    if (span_ == SPAN_DAY || span_ == SPAN_MONTH) start = std::min(start, now - SPAN_SECONDS[span_]);
    const std::int64_t end = std::max(now, shown.back()->time);
    // A young session still shows ten minutes, so its first samples do not fill the width.
    start = std::min(start, end - MIN_SPAN_SECONDS);
    const double seconds = double(end - start);

    // The decades the amounts reach, at least one.
    double low = 1e9, high = -1e9;
    for (const HistorySample* s : shown) {
        for (const std::string* amount : {&s->money, &s->income}) {
            if (amountValue(*amount) < 1) continue;
            const double log = amountLog10(*amount);
            low = std::min(low, log);
            high = std::max(high, log);
        }
    }
    if (low > high) low = high = 0;
    int bottom = int(std::floor(low));
    int ceiling = std::max(bottom + 1, int(std::ceil(high)));
    const int step = std::max(1, (ceiling - bottom + MAX_AXIS_LABELS - 2) / (MAX_AXIS_LABELS - 1));
    ceiling = bottom + std::max(1, (ceiling - bottom + step - 1) / step) * step;

    const auto xOf = [&](std::int64_t time) {
        return plot_.getMinX() + float(double(time - start) / seconds) * plot_.size.width;
    };
    const auto yOf = [&](const std::string& amount) {
        const double log = amountValue(amount) < 1 ? double(bottom) : amountLog10(amount);
        return plot_.getMinY() + float((log - bottom) / double(ceiling - bottom)) * plot_.size.height;
    };

    size_t label = 0;
    for (int power = bottom; power <= ceiling && label < axisLabels_.size(); power += step, ++label) {
        const float y = plot_.getMinY() + float(power - bottom) / float(ceiling - bottom) * plot_.size.height;
        if (power > bottom)
            graph_->drawLine(engine::Vec2(origin.x, y), engine::Vec2(top.x, y), 1, GRID_COLOUR);
        engine::Label* text = axisLabels_[label];
        GenreWidgets::setText(text, decadeText(power));
        text->setPosition(4, y);
        text->shrinkToWidth(AXIS_WIDTH - 10);
        text->setVisible(true);
    }
    GenreWidgets::setText(timeLabels_[0], agoText(now - start));
    GenreWidgets::setText(timeLabels_[1], agoText(now - (start + end) / 2));
    GenreWidgets::setText(timeLabels_[2], agoText(now - end));

    std::vector<engine::Vec2> money, income;
    for (const HistorySample* s : shown) {
        const float x = xOf(s->time);
        money.emplace_back(x, yOf(s->money));
        income.emplace_back(x, yOf(s->income));
        if (s->purchases > 0) {
            graph_->drawLine(engine::Vec2(x, origin.y + 1), engine::Vec2(x, origin.y + 1 + TICK_HEIGHT), 2,
                             TICK_COLOUR);
            ++ticks_;
        }
    }
    graph_->drawFilledArea(money, origin.y + 1, MONEY_AREA);
    graph_->drawPolyline(income, 2, INCOME_COLOUR);
    graph_->drawPolyline(money, 3, MONEY_COLOUR);
    // A lone sample is a dot rather than nothing.
    if (money.size() == 1) {
        graph_->drawSolidRect(money[0] - engine::Vec2(3, 3), money[0] + engine::Vec2(3, 3), MONEY_COLOUR);
        graph_->drawSolidRect(income[0] - engine::Vec2(2, 2), income[0] + engine::Vec2(2, 2), INCOME_COLOUR);
    }
    moneyPoints_ = money.size();
    incomePoints_ = income.size();
}
