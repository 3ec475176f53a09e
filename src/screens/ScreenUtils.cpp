#include "screens/ScreenUtils.h"

#include <string>

#include "engine/Sprite.h"
#include "model/BigNumber.h"
#include "model/NumberNotation.h"

namespace Utils {

namespace {

std::string twoDigits(long value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

engine::Label* makeCaption(const std::string& text, const std::string& font, float size,
                           const engine::Color3B& colour, const engine::Size& itemSize) {
    engine::Label* caption = createLabel(text, font, size);
    if (!caption) return nullptr;
    caption->setColor(colour);
    caption->setDimensions(caption->getContentSize().width + 20, 0);
    caption->setPosition(engine::Vec2(itemSize.width / 2, itemSize.height / 2));
    caption->enableShadow(engine::Color4B(0, 0, 0, 255), engine::Size(2, -2), 0);
    caption->setTag(BUTTON_CAPTION_TAG);
    return caption;
}

}  // namespace

engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected) {
    engine::Sprite* normalSprite = engine::Sprite::createWithSpriteFrameName(normal);
    engine::Sprite* selectedSprite = engine::Sprite::createWithSpriteFrameName(selected);
    if (!normalSprite || !selectedSprite) return nullptr;
    return engine::MenuItemSprite::create(normalSprite, selectedSprite);
}

engine::MenuItemSprite* createButton(const std::string& normal, const std::string& selected, const std::string& text,
                                     float size, const std::string& font, const engine::Color3B& colour) {
    engine::MenuItemSprite* item = createButton(normal, selected);
    if (!item) return nullptr;
    const engine::Size itemSize = item->getContentSize();
    if (engine::Label* caption = makeCaption(text, font, size, colour, itemSize))
        item->getNormalImage()->addChild(caption);
    if (engine::Label* caption = makeCaption(text, font, size, colour, itemSize))
        item->getSelectedImage()->addChild(caption);
    return item;
}

engine::Label* createLabel(const std::string& text, const std::string& font, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, font, size, engine::Size::ZERO,
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
    if (!label) return nullptr;
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setDimensions(label->getContentSize().width + 20, 0);
    return label;
}

void safeRelease(engine::Ref* object) {
    if (object && object->getReferenceCount() != 0) object->release();
}

std::string displayText(const BigNumber* number) { return NumberNotation::shownText(number); }

std::string convertTimeString(long seconds) {
    if (seconds <= 0) return "00:00:00";
    const long hours = seconds / 3600;
    const long minutes = (seconds % 3600) / 60;
    return twoDigits(hours) + ":" + twoDigits(minutes) + ":" + twoDigits(seconds % 60);
}

}  // namespace Utils
