#include "model/Counter.h"

#include "numeric/NumberFromInt.h"

Counter* Counter::create() {
    return engine::createObject<Counter>();
}

// Zeros rather than nothing, so a counter is usable before the saved counters are read.
bool Counter::init() {
    totalMoney_ = numberFromInt(0);
    touchNumbers_ = numberFromInt(0);
    timePlay_ = 0;
    timeSession_ = 0;
    touchMoney_ = numberFromInt(0);
    totalSpeed_ = numberFromInt(0);
    moneyPerTouch_ = numberFromInt(0);
    totalBonusPercentATM_ = 0;
    return true;
}
