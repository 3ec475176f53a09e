#pragma once

#include "engine/Types.h"
#include "world/Face.h"

// A bar that fills from the left: a fill picture cut to a fraction of its width under a frame
// picture. The bar itself has no content; both pictures are centred on its position.
class StatusBar : public Face {
public:
    static StatusBar* create();

    // False when either picture cannot be loaded.
    virtual bool initWithParameter(const char* fillFile, const char* frameFile);

    virtual float getValue() const { return value_; }
    // v is the filled fraction; values outside 0..1 are held to that range.
    virtual void setValue(float v);

    Face* getFillFace() const { return fillFace_; }
    Face* getFrameFace() const { return frameFace_; }
    const engine::Size& getFullSize() const { return fullSize_; }

private:
    float value_ = 0;
    engine::RefPtr<Face> fillFace_;
    engine::Size fullSize_;
    engine::RefPtr<Face> frameFace_;
};
