#pragma once

#include "engine/InstantAction.h"
#include "engine/WeakRef.h"

#include <functional>

namespace engine {

// Calls a member of a target object (or a function) when reached. The target is not retained: if it is
// destroyed first, the call is skipped. The callee may remove the node running the action, or its
// parent; both stay valid until the end of the step.
class CallFunc : public InstantAction
{
public:
    static CallFunc* create(Ref* target, SEL_CallFunc callback);
    static CallFunc* create(std::function<void()> function);

    const char* kindName() const override { return "CallFunc"; }
    Action* clone() const override;

private:
    CallFunc() = default;
    void perform() override;

    WeakRef<Ref> m_callee;
    SEL_CallFunc m_callback = nullptr;
    std::function<void()> m_function;
};

} // namespace engine
