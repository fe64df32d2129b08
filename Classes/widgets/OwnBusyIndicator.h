#pragma once

#include "engine/WeakRef.h"

namespace engine {
class Layer;
} // namespace engine

// The busy indicator a dialog puts up over the current scene while it waits for an answer. When the
// answer comes the dialog takes it down only if it is still the one up: another screen may have put
// up its own meanwhile, and ending that one would leave its wait unmarked.
class OwnBusyIndicator
{
public:
    // Puts up the current scene's blocking indicator with a time-out of `seconds` and remembers it;
    // nothing without a scene.
    void start(int seconds);
    // Ends the remembered indicator if it is still the one up, and forgets it in every case.
    void end();

private:
    engine::WeakRef<engine::Layer> m_pBusy;
};
