/*
 * Runs a stored function or a member of a weakly held object, passing it the node in m_target. The
 * object called and the node acted on are separate, and only the former is checked here before the
 * call.
 */
#include "engine/CallFuncN.h"

#include "engine/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN callback)
{
    if (target == nullptr || callback == nullptr) {
        return nullptr;
    }
    auto* a = new CallFuncN();
    a->m_callee.reset(target);
    a->m_callback = callback;
    a->autorelease();
    return a;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    if (!function) {
        return nullptr;
    }
    auto* a = new CallFuncN();
    a->m_function = std::move(function);
    a->autorelease();
    return a;
}

void CallFuncN::perform()
{
    if (m_function) {
        m_function(m_target);
    } else if (Ref* callee = m_callee.get()) {
        (callee->*m_callback)(m_target);
    }
}

Action* CallFuncN::clone() const
{
    if (m_function) {
        return create(m_function);
    }
    // Going through create would yield null instead of a copy if the callee were already gone.
    auto* a = new CallFuncN();
    a->m_callee = m_callee;
    a->m_callback = m_callback;
    a->autorelease();
    return a;
}

} // namespace engine
