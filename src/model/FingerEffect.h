#pragma once

#include "world/Obj.h"

// The flash a tap shows on the machine; its look grows with the finger's upgrade level.
class FingerEffect : public Obj {
public:
    static FingerEffect* create();

    virtual bool init();

protected:
    FingerEffect() = default;
    template <class T, class... Args>
    friend T* engine::createObject(Args&&... args);
};
