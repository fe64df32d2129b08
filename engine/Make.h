#pragma once

#include <type_traits>
#include <utility>

namespace engine {

// The one creation step of engine objects that need an initialisation:
//
//     HappybuyLayer* HappybuyLayer::create(PackageShopItem& item) { return engine::make<HappybuyLayer>(item); }
//
// make<T>(args...) makes a new T, runs its init(args...) and hands it to the autorelease pool. When
// init fails the object is released there and then and the result is null: the caller has one
// failure path and nothing to clean up. makeWith<T>(&T::initWithX, args...) does the same with an
// initialisation of another name (one that returns nothing cannot fail).
//
// A class whose constructor or init is private makes MakeAccess its friend.
class MakeAccess
{
    template <class T, class... Args>
    friend T* make(Args&&... args);
    template <class T, class C, class R, class... P, class... Args>
    friend T* makeWith(R (C::*init)(P...), Args&&... args);

    template <class T>
    static T* construct()
    {
        return new T();
    }

    template <class T, class... Args>
    static bool init(T* object, Args&&... args)
    {
        return object->init(std::forward<Args>(args)...);
    }

    template <class T, class C, class R, class... P, class... Args>
    static bool initWith(T* object, R (C::*init)(P...), Args&&... args)
    {
        if constexpr (std::is_void_v<R>) {
            (object->*init)(std::forward<Args>(args)...);
            return true;
        } else {
            return (object->*init)(std::forward<Args>(args)...);
        }
    }

    template <class T>
    static T* finish(T* object, bool initialised)
    {
        if (!initialised) {
            object->release();
            return nullptr;
        }
        object->autorelease();
        return object;
    }
};

template <class T, class... Args>
T* make(Args&&... args)
{
    T* object = MakeAccess::construct<T>();
    const bool initialised = MakeAccess::init(object, std::forward<Args>(args)...);
    return MakeAccess::finish(object, initialised);
}

template <class T, class C, class R, class... P, class... Args>
T* makeWith(R (C::*init)(P...), Args&&... args)
{
    T* object = MakeAccess::construct<T>();
    const bool initialised = MakeAccess::initWith(object, init, std::forward<Args>(args)...);
    return MakeAccess::finish(object, initialised);
}

} // namespace engine
