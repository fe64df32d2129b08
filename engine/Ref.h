#pragma once

#include <cstdint>

namespace engine {

// Base of every engine object: reference counted, with deferred release through the pool.
//
// A new object starts with a count of 1 and is in no pool. autorelease() hands one reference to the
// current pool, which gives it back at the end of the frame step (or after an injected event), so an
// object removed inside its own callback stays valid until the callback and its caller return.
//
// Copies get their own count of 1 and are in no pool; assignment leaves the target's count alone.
class Ref
{
public:
    Ref();
    Ref(const Ref& other);
    Ref& operator=(const Ref& other);
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    // The engine's own releases for holders (parents, the director, actions, containers) go through
    // the pool, so the object lives at least until the next drain.
    void releaseLater();

    unsigned int retainCount() const { return m_refCount; }
    // A stable number per object, for logs and inspection.
    uint64_t objectId() const { return m_id; }

    // Services that keep plain pointers to objects (scheduler, notifications, touches, HTTP ...) register
    // a hook; every hook hears of every object's destruction, so a dying object never leaves a dangling
    // registration behind.
    using DestructionHook = void (*)(Ref* dying);
    static void addDestructionHook(DestructionHook hook);

private:
    unsigned int m_refCount = 1;
    uint64_t m_id;
};

// Member-function callbacks of engine objects. They compare equal by (target, member), which is how
// the scheduler and the notification centre recognise a registration they already hold.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Ref*);
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

} // namespace engine

#define schedule_selector(SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&SELECTOR)
#define callfunc_selector(SELECTOR) static_cast<::engine::SEL_CallFunc>(&SELECTOR)
#define callfuncN_selector(SELECTOR) static_cast<::engine::SEL_CallFuncN>(&SELECTOR)
#define callfuncO_selector(SELECTOR) static_cast<::engine::SEL_CallFuncO>(&SELECTOR)
#define menu_selector(SELECTOR) static_cast<::engine::SEL_MenuHandler>(&SELECTOR)
