#include "screens/StatusBar.h"

#include <algorithm>
#include <new>

#include "engine/Log.h"

StatusBar* StatusBar::create() {
    StatusBar* bar = new (std::nothrow) StatusBar();
    if (bar && bar->init()) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool StatusBar::initWithParameter(const char* fillFile, const char* frameFile) {
    Face* frame = Face::create(frameFile ? frameFile : "");
    Face* fill = Face::create(fillFile ? fillFile : "");
    if (!frame || !fill) {
        engine::log("StatusBar: cannot load %s or %s", fillFile ? fillFile : "(null)",
                    frameFile ? frameFile : "(null)");
        return false;
    }
    frameFace_ = frame;
    fillFace_ = fill;
    frame->setAnchorPoint(engine::Vec2(0, 0.5f));
    fill->setAnchorPoint(engine::Vec2(0, 0.5f));
    fullSize_ = fill->getContentSize();
    // The bar has no content of its own, so this puts the pictures' middle on its position.
    const engine::Size& own = getContentSize();
    engine::Vec2 at((own.width - fullSize_.width) * 0.5f, own.height * 0.5f);
    fill->setPosition(at);
    frame->setPosition(at);
    addChild(fill);
    addChild(frame);
    setValue(0);
    return true;
}

void StatusBar::setValue(float v) {
    // A NaN or out-of-range fraction would cut a rectangle wider than the picture or negative.
    if (!(v >= 0)) v = 0;
    value_ = std::min(v, 1.0f);
    if (!fillFace_) return;
    fillFace_->setTextureRect(engine::Rect(0, 0, value_ * fullSize_.width, fullSize_.height));
}
