/*
 * Holds four separate callbacks for one listener object, each null until its setter is called.
 * When the model has news, it takes the matching callback from the listeners of this type, as
 * fireUpgradeAtmFace() does for the machine's face.
 */
#pragma once

#include "model/ListenerCallback.h"
#include "orbix/OXListener.h"

// The play field's news: coins appearing and leaving, the machine's new face, hit effects.
class GameListener : public orbix::OXListener {
public:
    static GameListener* create() { return engine::createObject<GameListener>(); }

    virtual ListenerCallback getCoinAppear() const { return coinAppear_; }
    virtual void setCoinAppear(ListenerCallback callback) { coinAppear_ = callback; }
    virtual ListenerCallback getCoinOut() const { return coinOut_; }
    virtual void setCoinOut(ListenerCallback callback) { coinOut_ = callback; }
    // The model fires this one with a null argument, as the face change carries no data.
    virtual ListenerCallback getUpgradeAtmFace() const { return upgradeAtmFace_; }
    virtual void setUpgradeAtmFace(ListenerCallback callback) { upgradeAtmFace_ = callback; }
    virtual ListenerCallback getEffectAppear() const { return effectAppear_; }
    virtual void setEffectAppear(ListenerCallback callback) { effectAppear_ = callback; }
    virtual bool init() { return true; }

private:
    ListenerCallback coinAppear_ = nullptr;
    ListenerCallback coinOut_ = nullptr;
    ListenerCallback upgradeAtmFace_ = nullptr;
    ListenerCallback effectAppear_ = nullptr;
};
