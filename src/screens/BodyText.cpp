#include "screens/BodyText.h"

#include <algorithm>

#include "data/Settings.h"
#include "engine/DrawNode.h"
#include "engine/KeyFocus.h"

namespace BodyText {

float scale() {
    return float(SettingsStore::textSize()) / 100.0f;
}

bool isEnlarged() {
    return SettingsStore::textSize() > 100;
}

float size(float base) {
    return base * scale();
}

engine::Label* find(const engine::Node* parent, int tag) {
    engine::Node* child = parent ? parent->getChildByTag(tag) : nullptr;
    if (auto* label = dynamic_cast<engine::Label*>(child)) return label;
    auto* box = dynamic_cast<BodyBox*>(child);
    return box && !box->getLabels().empty() ? box->getLabels().front().get() : nullptr;
}

}  // namespace BodyText

BodyBox* BodyBox::create(engine::Node* parent, const engine::Rect& rect,
                         std::initializer_list<engine::Label*> labels, float gap,
                         engine::TextVAlignment alignment, int z) {
    BodyBox* box = engine::createObject<BodyBox>(rect.size, labels, gap, alignment);
    if (!box) return nullptr;
    box->setPosition(rect.origin);
    // In the place of the first label, under its tag, so a screen that looks it up finds the box.
    const int tag = labels.size() > 0 && *labels.begin() ? (*labels.begin())->getTag() : -1;
    if (parent) parent->addChild(box, z, tag);
    box->refresh();
    return box;
}

bool BodyBox::init(const engine::Size& size, std::initializer_list<engine::Label*> labels, float gap,
                   engine::TextVAlignment alignment) {
    if (!ScrollView::init(size, nullptr)) return false;
    setIgnoreAnchorPointForPosition(true);
    setDirection(Direction::VERTICAL);
    setBounceable(false);
    setTouchEnabled(false);
    gap_ = gap;
    alignment_ = alignment;
    for (engine::Label* label : labels) {
        if (!label) continue;
        engine::RefPtr<engine::Label> kept = label;
        label->removeFromParentAndCleanup(false);
        getContainer()->addChild(label);
        labels_.push_back(kept);
    }
    return true;
}

float BodyBox::layOut(float width) {
    float total = 0;
    int shown = 0;
    for (size_t i = 0; i < labels_.size(); ++i) {
        if (!laidShown_[i]) continue;
        engine::Label* label = labels_[i].get();
        label->setDimensions(width, 0);
        total += label->getContentSize().height + (shown > 0 ? gap_ : 0);
        ++shown;
    }
    return total;
}

void BodyBox::refresh() {
    const engine::Size view = getViewSize();
    bool changed = laidTexts_.size() != labels_.size();
    laidTexts_.resize(labels_.size());
    laidShown_.resize(labels_.size());
    for (size_t i = 0; i < labels_.size(); ++i) {
        engine::Label* label = labels_[i].get();
        // Never shrunk to the room: wrapped to the width, as high as its lines.
        if (label->getFit() != engine::TextFit::NONE) label->clearFit();
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setScale(1);
        const bool visible = label->isVisible() && !label->getString().empty();
        if (laidTexts_[i] != label->getString() || laidShown_[i] != visible) changed = true;
        laidTexts_[i] = label->getString();
        laidShown_[i] = visible;
    }
    // Half a point of rounding is no reason to scroll. A box that scrolls keeps a strip at its
    // right for the bar that shows where the lines are.
    float total = layOut(view.width);
    scrolling_ = total > view.height + 0.5f;
    if (scrolling_) total = layOut(view.width - BAR_ROOM);
    textHeight_ = total;
    const float height = std::max(total, view.height);
    // Fewer lines than the box holds sit where the box says; more start at the top.
    float top = height;
    if (total < view.height && alignment_ == engine::TextVAlignment::CENTER) top -= (view.height - total) / 2;
    if (total < view.height && alignment_ == engine::TextVAlignment::BOTTOM) top -= view.height - total;
    for (size_t i = 0; i < labels_.size(); ++i) {
        if (!laidShown_[i]) continue;
        engine::Label* label = labels_[i].get();
        label->setPosition(0, top);
        top -= label->getContentSize().height + gap_;
    }
    engine::Node* container = getContainer();
    if (container->getContentSize() != engine::Size(view.width, height)) {
        container->setContentSize(engine::Size(view.width, height));
        changed = true;
    }
    setTouchEnabled(scrolling_);
    if (scrolling_ && !engine::KeyFocus::isScrollArea(this)) engine::KeyFocus::markScrollArea(this);
    if (changed) setContentOffset(engine::Vec2(0, view.height - height), false);
    drawBar();
}

void BodyBox::drawBar() {
    if (!bar_) {
        bar_ = engine::DrawNode::create();
        addChild(bar_, 1);
    }
    const engine::Vec2 offset = getContentOffset();
    if (drawnOffset_ == offset.y && drawnScrolling_ == scrolling_ && drawnHeight_ == textHeight_) return;
    drawnOffset_ = offset.y;
    drawnScrolling_ = scrolling_;
    drawnHeight_ = textHeight_;
    bar_->clear();
    if (!scrolling_) return;
    const engine::Size view = getViewSize();
    const float x = view.width - BAR_ROOM / 2;
    const float thumb = std::max(12.0f, view.height * view.height / textHeight_);
    // 0 with the first line at the top, 1 with the last at the bottom.
    const float lo = minContainerOffset().y;
    const float along = lo < 0 ? std::clamp((offset.y - lo) / -lo, 0.0f, 1.0f) : 0;
    const float thumbTop = view.height - along * (view.height - thumb);
    bar_->drawSolidRect(engine::Vec2(x - 1.5f, 0), engine::Vec2(x + 1.5f, view.height),
                        engine::Color4B(255, 255, 255, 60));
    bar_->drawSolidRect(engine::Vec2(x - 2.5f, thumbTop - thumb), engine::Vec2(x + 2.5f, thumbTop),
                        engine::Color4B(255, 255, 255, 200));
}

void BodyBox::onEnter() {
    ScrollView::onEnter();
    scheduleUpdateWithPriority(UPDATE_PRIORITY);
}

void BodyBox::onExit() {
    unscheduleUpdate();
    ScrollView::onExit();
}

void BodyBox::update(float) {
    if (isVisible()) refresh();
}

void BodyBox::visit(engine::Renderer& renderer, const engine::AffineTransform& parentTransform,
                    float parentOpacity) {
    if (!isVisible()) return;
    refresh();
    ScrollView::visit(renderer, parentTransform, parentOpacity);
}
