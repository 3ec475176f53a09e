/*
 * Implements actions that call a function when updated, plain or with the target node, along with
 * the factory for the delay action. The progress value is ignored.
 */
#include "engine/CallFunc.h"

#include "engine/DelayTime.h"
#include "engine/Node.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return createObject<DelayTime>(duration);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createObject<CallFunc>(std::move(function));
}

bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}

// An empty function is allowed and does nothing.
void CallFunc::update(float) {
    if (function_) function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createObject<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}

void CallFuncN::update(float) {
    // Held through the call: the function may take the node off the stage.
    RefPtr<Node> target = target_;
    // Without a target the function is not called, so it never receives a null node.
    if (function_ && target) function_(target);
}

}  // namespace engine
