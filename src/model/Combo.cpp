/*
 * Keeps a value that taps raise and time lowers, both through raise(). update() feeds it a
 * negative step, which passes the warm-up gate, and the speed chosen after each change sets the
 * size of the next step.
 */
#include "model/Combo.h"

#include <algorithm>
#include <cmath>

namespace {

float countDownSpeedFor(float combo) {
    // Rounding up puts 3.1 in case 4, so it decays at 1.6 per second; 0 and 1 take the default.
    switch (static_cast<int>(std::ceil(combo))) {
        case 2:
            return 0.4f;
        case 3:
            return 0.6f;
        case 4:
            return 1.6f;
        case 5:
            return 3.2f;
        default:
            return 0.2f;
    }
}

}  // namespace

Combo* Combo::create() {
    return engine::createObject<Combo>();
}

bool Combo::init() {
    if (!Obj::init()) return false;
    currentCombo_ = 0;
    countDownSpeed_ = -1;
    warmUpTaps_ = 0;
    restCountDown_ = COMBO_REST_TIME;
    raise(0);
    return true;
}

void Combo::raise(float x) {
    if (x > 0 && warmUpTaps_ < COMBO_WARM_UP_TAPS) {
        ++warmUpTaps_;
        return;
    }
    currentCombo_ = std::clamp(currentCombo_ + x, 0.0f, COMBO_MAX);
    countDownSpeed_ = countDownSpeedFor(currentCombo_);
}

void Combo::update(float dt) {
    raise(-dt * countDownSpeed_);
    // The clamp in raise() brings the combo to exactly 0, so testing for equality works.
    if (currentCombo_ == 0 && warmUpTaps_ == COMBO_WARM_UP_TAPS) {
        restCountDown_ -= dt;
        if (restCountDown_ < 0) {
            warmUpTaps_ = 0;
            restCountDown_ = COMBO_REST_TIME;
        }
    }
}

int Combo::getCurrentComboInt() const {
    return std::max(1, static_cast<int>(std::ceil(currentCombo_)));
}
