/*
 * Holds the callback that the game model picks out and fires with the achievement's id when one
 * unlocks; it is null until a caller sets it.
 */
#pragma once

#include "model/ListenerCallback.h"
#include "orbix/OXListener.h"

// The HUD's news: an achievement was unlocked.
class GUIListener : public orbix::OXListener {
public:
    static GUIListener* create() { return engine::createObject<GUIListener>(); }

    virtual ListenerCallback getShowAchievementNoti() const { return showAchievementNoti_; }
    virtual void setShowAchievementNoti(ListenerCallback callback) { showAchievementNoti_ = callback; }
    virtual bool init() { return true; }

private:
    ListenerCallback showAchievementNoti_ = nullptr;
};
