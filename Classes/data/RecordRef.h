#pragma once

#include <utility>

#include "engine/Ref.h"

// An owning reference to an engine object held by a data table. It adopts the creation reference of
// a new object (or retains when copied) and gives it back through the release pool, so a record that
// a screen looked up earlier in the same frame stays valid after its table replaced it.
template <class T>
class RecordRef
{
public:
    RecordRef() = default;
    // Takes over the caller's reference: RecordRef<CardInfo>(new CardInfo) owns the new record.
    explicit RecordRef(T* adopted)
        : m_object(adopted)
    {
    }
    RecordRef(const RecordRef& other)
        : m_object(other.m_object)
    {
        if (m_object != nullptr) {
            m_object->retain();
        }
    }
    RecordRef(RecordRef&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {
    }
    RecordRef& operator=(RecordRef other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~RecordRef()
    {
        if (m_object != nullptr) {
            m_object->releaseLater();
        }
    }

    // A new reference to an object someone else owns.
    static RecordRef retained(T* object)
    {
        if (object != nullptr) {
            object->retain();
        }
        return RecordRef(object);
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};
