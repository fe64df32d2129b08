#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace engine {

// Named notifications on the drawing thread.
//
// The object slot is pointer-sized and carries nothing, an engine object, or a plain integer (see
// objectFromInt / intFromObject); the centre never dereferences, retains or releases it, and 0 is the
// same as none. An observer is called when its registered object is none, the posted object is none, or
// the two are equal; it receives its registered object if it has one, otherwise the posted object.
//
// Each post works on a snapshot of the name's observers: observers added during the post are not called
// by it, observers removed (or destroyed) during it are skipped if not yet called. Nested posts are
// allowed. Adding a (target, name) pair that is already registered is ignored and keeps the first
// callback. Targets are never retained.
class NotificationCenter
{
public:
    static NotificationCenter& shared();

    void addObserver(Ref* target, SEL_CallFuncO callback, const std::string& name, Ref* object = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    int removeAllObservers(Ref* target);
    void post(const std::string& name, Ref* object = nullptr);

    bool hasObserver(Ref* target, const std::string& name) const;
    // The targets observing a name, in registration order (inspection).
    std::vector<Ref*> observersOf(const std::string& name) const;
    size_t observerCount() const;

    // Tests: every post, in order, with its name and object.
    using PostRecorder = std::function<void(const std::string& name, Ref* object)>;
    void setPostRecorder(PostRecorder recorder) { m_recorder = std::move(recorder); }

    void reset();

private:
    NotificationCenter();

    struct Observer {
        Ref* target;
        SEL_CallFuncO callback;
        Ref* object;
        bool alive;
    };
    using ObserverList = std::vector<std::shared_ptr<Observer>>;

    static void onRefDestroyed(Ref* dying);

    std::unordered_map<std::string, ObserverList> m_byName;
    PostRecorder m_recorder;
};

// Integers travel in the object slot as pointer-sized values.
inline Ref* objectFromInt(intptr_t value) { return reinterpret_cast<Ref*>(value); }
inline intptr_t intFromObject(const Ref* object) { return reinterpret_cast<intptr_t>(object); }

} // namespace engine
