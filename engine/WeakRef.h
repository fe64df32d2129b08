#pragma once

#include "engine/Ref.h"

namespace engine {

// A pointer to an engine object that turns null when the object is destroyed, without holding a
// reference. For things that may go away while still referred to: callback targets of actions, owners
// a helper only borrows. Drawing thread only.
class WeakRefBase
{
public:
    WeakRefBase() = default;
    explicit WeakRefBase(Ref* object) { reset(object); }
    WeakRefBase(const WeakRefBase& other) { reset(other.m_object); }
    WeakRefBase& operator=(const WeakRefBase& other)
    {
        if (this != &other) {
            reset(other.m_object);
        }
        return *this;
    }
    ~WeakRefBase() { reset(nullptr); }

    void reset(Ref* object);
    Ref* object() const { return m_object; }

private:
    friend struct WeakRefRegistry;
    Ref* m_object = nullptr;
};

template <class T> class WeakRef : public WeakRefBase
{
public:
    WeakRef() = default;
    explicit WeakRef(T* object)
        : WeakRefBase(object)
    {
    }
    // The object, or null once it has been destroyed.
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return object() != nullptr; }
};

} // namespace engine
