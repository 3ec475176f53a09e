#include "screens/SpeechNotice.h"

#include <algorithm>
#include <climits>

#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

const char* const NOTICE_FONT = "fonts/MYRIADPRO-BOLD.OTF";
constexpr float FONT_SIZE = 20;
constexpr float PADDING = 8;
constexpr float MAX_WIDTH = 560;
// Just above the bottom edge, on the pavement: the top holds the money and the buttons, and the
// boards end higher.
constexpr float BOTTOM_GAP = 6;
constexpr float FADE_SECONDS = 1;
// Under the focus frame, over every board.
constexpr int NOTICE_Z = INT_MAX - 1;
constexpr int NOTICE_TAG = 7402;

}  // namespace

SpeechNotice* SpeechNotice::create(const std::string& text) {
    return engine::createObjectWith<SpeechNotice>(
        [&](SpeechNotice& notice) { return notice.initWithText(text); });
}

bool SpeechNotice::initWithText(const std::string& text) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(20, 20, 20, 220))) return false;
    label_ = engine::Label::createWithTTF(text, NOTICE_FONT, FONT_SIZE, engine::Size::ZERO,
                                          engine::TextHAlignment::CENTER);
    if (!label_) return false;
    label_->setTextColor(engine::Color4B(255, 255, 255, 255));
    addChild(label_);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // As wide as the text, wrapped where it would pass the widest strip.
    const float width =
        std::min({visible.width - 20, MAX_WIDTH, label_->getContentSize().width + 4 * PADDING});
    label_->setDimensions(width - 2 * PADDING, 0);
    const float height = label_->getContentSize().height + 2 * PADDING;
    setContentSize(engine::Size(width, height));
    setPosition(engine::Vec2((visible.width - width) / 2, BOTTOM_GAP));
    label_->setPosition(engine::Vec2(width / 2, height / 2));
    return true;
}

bool SpeechNotice::advance(float dt) {
    left_ -= dt;
    const float fade = std::clamp(left_ / FADE_SECONDS, 0.0f, 1.0f);
    setOpacity(uint8_t(220 * fade));
    label_->setOpacity(uint8_t(255 * fade));
    if (left_ > 0) return true;
    if (getParent()) removeFromParent();
    return false;
}

bool SpeechNotice::showOnRunningScene() {
    engine::Scene* scene =
        engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
    if (!scene) return false;
    if (getParent() == scene) return true;
    // Held while it changes parents: the old scene may hold the last reference.
    engine::RefPtr<SpeechNotice> keep = this;
    if (getParent()) removeFromParent();
    scene->addChild(this, NOTICE_Z, NOTICE_TAG);
    return true;
}
