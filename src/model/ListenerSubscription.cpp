#include "model/ListenerSubscription.h"

#include <utility>

ListenerSubscription::ListenerSubscription(engine::Array* listeners, orbix::OXListener* record) {
    if (!listeners || !record) return;
    listeners_ = listeners;
    record_ = record;
    listeners->addObject(record);
}

ListenerSubscription::ListenerSubscription(ListenerSubscription&& other) noexcept
    : listeners_(std::move(other.listeners_)), record_(std::move(other.record_)) {}

ListenerSubscription& ListenerSubscription::operator=(ListenerSubscription&& other) noexcept {
    if (this != &other) {
        reset();
        listeners_ = std::move(other.listeners_);
        record_ = std::move(other.record_);
    }
    return *this;
}

ListenerSubscription::~ListenerSubscription() {
    reset();
}

void ListenerSubscription::reset() {
    if (!record_) return;
    // The list may still hold the record for a moment (a walk over it keeps its own reference),
    // so it must call nobody from now on.
    record_->setHandlerObj(nullptr);
    if (listeners_) listeners_->removeObject(record_);
    record_ = nullptr;
    listeners_ = nullptr;
}
