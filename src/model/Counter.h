#pragma once

#include "engine/Ref.h"
#include "numeric/BigNumber.h"

// Lifetime statistics and the income figures the model recomputes every frame.
// Stored numbers are replaced, never changed in place.
class Counter : public engine::Ref {
public:
    static Counter* create();

    virtual bool init();

    // All money ever earned, by taps and staff; never decreases.
    virtual BigNumber* getTotalMoney() const { return totalMoney_; }
    virtual void setTotalMoney(BigNumber* value) { totalMoney_ = value; }
    virtual BigNumber* getTouchNumbers() const { return touchNumbers_; }
    virtual void setTouchNumbers(BigNumber* value) { touchNumbers_ = value; }
    // Seconds over all sessions.
    virtual double getTimePlay() const { return timePlay_; }
    virtual void setTimePlay(double value) { timePlay_ = value; }
    // Seconds of this run of the app.
    virtual double getTimeSession() const { return timeSession_; }
    virtual void setTimeSession(double value) { timeSession_ = value; }
    // Money earned by taps only.
    virtual BigNumber* getTouchMoney() const { return touchMoney_; }
    virtual void setTouchMoney(BigNumber* value) { touchMoney_ = value; }
    // Money per second of all staff together.
    virtual BigNumber* getTotalSpeed() const { return totalSpeed_; }
    virtual void setTotalSpeed(BigNumber* value) { totalSpeed_ = value; }
    // What one tap pays before the combo.
    virtual BigNumber* getMoneyPerTouch() const { return moneyPerTouch_; }
    virtual void setMoneyPerTouch(BigNumber* value) { moneyPerTouch_ = value; }
    // Sum of the owned machine bonus percents, refreshed on every use of the machine bonus.
    virtual float getTotalBonusPercentATM() const { return totalBonusPercentATM_; }
    virtual void setTotalBonusPercentATM(float value) { totalBonusPercentATM_ = value; }

protected:
    Counter() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);

private:
    engine::RefPtr<BigNumber> totalMoney_;
    engine::RefPtr<BigNumber> touchNumbers_;
    double timePlay_ = 0;
    double timeSession_ = 0;
    engine::RefPtr<BigNumber> touchMoney_;
    engine::RefPtr<BigNumber> totalSpeed_;
    engine::RefPtr<BigNumber> moneyPerTouch_;
    float totalBonusPercentATM_ = 0;
};
