/*
 * Holds the two member functions a screen wants called on its handler object, one for each kind of
 * news, and hands them out through getters that fireListeners can use as its pick.
 */
#pragma once

#include "model/ListenerCallback.h"
#include "orbix/OXListener.h"

// Upgrade notifications of a target (0 to 8 a character, the finger, the machine) shown or cleared.
class NotificationListener : public orbix::OXListener {
public:
    static NotificationListener* create() { return engine::createObject<NotificationListener>(); }

    virtual ListenerCallback getShowNotification() const { return showNotification_; }
    virtual void setShowNotification(ListenerCallback callback) { showNotification_ = callback; }
    virtual ListenerCallback getRemoveNotification() const { return removeNotification_; }
    virtual void setRemoveNotification(ListenerCallback callback) { removeNotification_ = callback; }
    virtual bool init() { return true; }

private:
    // Null means the screen does not want this news; fireListeners skips such a record.
    ListenerCallback showNotification_ = nullptr;
    ListenerCallback removeNotification_ = nullptr;
};
