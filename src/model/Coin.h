#pragma once

#include "world/WorldObj.h"

// A coin knocked out of the machine by a payment. It flies as a physics body, blinks during its
// last two seconds and is taken away after five seconds or when it leaves the screen sideways.
class Coin : public WorldObj {
public:
    // Seconds a coin lives, and the time left when it starts to blink.
    static constexpr float COIN_LIFETIME = 5.0f;
    static constexpr float COIN_BLINK_TIME = 2.0f;

    static Coin* create();

    // Seconds of life left.
    virtual float getExistingTime() const { return existingTime_; }
    virtual void setExistingTime(float seconds) { existingTime_ = seconds; }
    // Set by the coin's kind; the physics body's density.
    virtual float getGravity() const { return gravity_; }
    virtual void setGravity(float gravity) { gravity_ = gravity; }
    virtual bool init();
    virtual void update(float dt);

    // Sends the coin upward and to a random side.
    void appear();

protected:
    Coin() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    float existingTime_ = COIN_LIFETIME;
    float gravity_ = 0;
};
