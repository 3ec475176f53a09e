#pragma once

#include "world/Obj.h"

// The tap combo: taps raise it, time wears it down, and every payment is multiplied by it
// rounded up. After a cold start, and after resting at zero for a while, taps only warm it up.
class Combo : public Obj {
public:
    static constexpr float COMBO_MAX = 5.0f;
    static constexpr int COMBO_WARM_UP_TAPS = 100;
    static constexpr float COMBO_REST_TIME = 2.0f;

    static Combo* create();

    virtual float getCurrentCombo() const { return currentCombo_; }
    // Combo units lost per second at the current combo.
    virtual float getCountDownSpeed() const { return countDownSpeed_; }
    virtual bool init();

    int getWarmUpTaps() const { return warmUpTaps_; }
    float getRestCountDown() const { return restCountDown_; }

    // A positive x during the warm-up only counts a warm-up tap; otherwise the combo moves by x
    // within 0..5 and the decay speed follows the combo rounded up.
    void raise(float x);
    void update(float dt);
    // The combo rounded up, at least 1: the multiplier of every payment.
    int getCurrentComboInt() const;

protected:
    Combo() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    float currentCombo_ = 0;
    float countDownSpeed_ = -1;
    int warmUpTaps_ = 0;
    // Time spent at zero after a full warm-up; it is not reset when the combo rises again.
    float restCountDown_ = COMBO_REST_TIME;
};
