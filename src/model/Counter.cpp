#include "model/Counter.h"

namespace {

BigNumber* zero() {
    BigNumber* number = BigNumber::create();
    number->initialize(0);
    return number;
}

}  // namespace

Counter* Counter::create() {
    return engine::createObject<Counter>();
}

// Zeros rather than nothing, so a counter is usable before the saved counters are read.
bool Counter::init() {
    totalMoney_ = zero();
    touchNumbers_ = zero();
    timePlay_ = 0;
    timeSession_ = 0;
    touchMoney_ = zero();
    totalSpeed_ = zero();
    moneyPerTouch_ = zero();
    totalBonusPercentATM_ = 0;
    return true;
}
