/*
 * Keeps one touch listener per layer, made on the first call and reused afterwards. Each call
 * replaces all four callbacks before registering, so a callback left out clears the earlier one,
 * and the listener reaches the dispatcher fully set up.
 */
#include "screens/AbstractLayer.h"

#include <utility>

#include "engine/TouchDispatcher.h"

AbstractLayer::AbstractLayer() = default;
AbstractLayer::~AbstractLayer() = default;

void AbstractLayer::listenForTouches(engine::TouchListener::Callback began,
                                     engine::TouchListener::Callback moved,
                                     engine::TouchListener::Callback ended,
                                     engine::TouchListener::Callback cancelled) {
    if (!touchListener_) touchListener_ = engine::TouchListener::create();
    touchListener_->onTouchesBegan = std::move(began);
    touchListener_->onTouchesMoved = std::move(moved);
    touchListener_->onTouchesEnded = std::move(ended);
    touchListener_->onTouchesCancelled = std::move(cancelled);
    engine::TouchDispatcher::getInstance()->addListener(touchListener_, this);
}
