#pragma once

#include "engine/InstantAction.h"
#include "engine/WeakRef.h"

#include <functional>

namespace engine {

// Like CallFunc, with the node running the action as the argument.
class CallFuncN : public InstantAction
{
public:
    static CallFuncN* create(Ref* target, SEL_CallFuncN callback);
    static CallFuncN* create(std::function<void(Node*)> function);

    const char* kindName() const override { return "CallFuncN"; }
    Action* clone() const override;

private:
    CallFuncN() = default;
    void perform() override;

    WeakRef<Ref> m_callee;
    SEL_CallFuncN m_callback = nullptr;
    std::function<void(Node*)> m_function;
};

} // namespace engine
