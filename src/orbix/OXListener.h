#pragma once

#include "engine/Ref.h"

namespace orbix {

// Base of the records through which the model calls screens back. The handler object (the screen)
// is not retained: it must stay alive while the record is registered.
class OXListener : public engine::Ref {
public:
    ~OXListener() override;
    bool init() { return true; }

    virtual engine::Ref* getHandlerObj() const { return handlerObj_; }
    virtual void setHandlerObj(engine::Ref* handlerObj) { handlerObj_ = handlerObj; }

protected:
    engine::Ref* handlerObj_ = nullptr;
};

}  // namespace orbix
