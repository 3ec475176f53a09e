#pragma once

#include "engine/Ref.h"

namespace orbix {

// A request from a screen: an id (what), a type (which family), a sender (not retained) and how
// many seconds to wait before delivery. Made by OXDefaultEvent::create.
class OXEvent : public engine::Ref {
public:
    ~OXEvent() override;

    virtual int getId() const { return id_; }
    virtual int getType() const { return type_; }
    virtual engine::Ref* getSender() const { return sender_; }
    virtual float getDelayTime() const { return delayTime_; }
    virtual void setDelayTime(float delay) { delayTime_ = delay; }

protected:
    int id_ = -1;
    int type_ = -1;
    engine::Ref* sender_ = nullptr;
    float delayTime_ = 0;
};

}  // namespace orbix
