#pragma once

#include "model/ListenerCallback.h"
#include "orbix/OXListener.h"

// The upgrade board's news: another target was chosen in its side column.
class UpgradeListener : public orbix::OXListener {
public:
    static UpgradeListener* create() { return engine::createObject<UpgradeListener>(); }

    virtual ListenerCallback getChangeCharacter() const { return changeCharacter_; }
    virtual void setChangeCharacter(ListenerCallback callback) { changeCharacter_ = callback; }
    virtual bool init() { return true; }

private:
    ListenerCallback changeCharacter_ = nullptr;
};
