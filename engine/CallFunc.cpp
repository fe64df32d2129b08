/*
 * Runs either a stored function or a member of a weakly held target, depending on the factory
 * used. Both factories return null when given nothing to call, so callers must check the result.
 */
#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc callback)
{
    if (target == nullptr || callback == nullptr) {
        return nullptr;
    }
    auto* a = new CallFunc();
    a->m_callee.reset(target);
    a->m_callback = callback;
    a->autorelease();
    return a;
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    if (!function) {
        return nullptr;
    }
    auto* a = new CallFunc();
    a->m_function = std::move(function);
    a->autorelease();
    return a;
}

void CallFunc::perform()
{
    if (m_function) {
        m_function();
    } else if (Ref* callee = m_callee.get()) {
        (callee->*m_callback)();
    }
}

Action* CallFunc::clone() const
{
    if (m_function) {
        return create(m_function);
    }
    // Fields are copied directly because create would return null once the target has been
    // destroyed.
    auto* a = new CallFunc();
    a->m_callee = m_callee;
    a->m_callback = m_callback;
    a->autorelease();
    return a;
}

} // namespace engine
