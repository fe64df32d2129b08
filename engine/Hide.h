/*
 * An instant action that makes its node invisible; it adds no fields, so a clone is simply a new
 * object.
 */
#pragma once

#include "engine/InstantAction.h"

namespace engine {

// Hides the node at once.
class Hide : public InstantAction
{
public:
    static Hide* create();

    const char* kindName() const override { return "Hide"; }
    Action* clone() const override { return create(); }
    Action* reverse() const override;

private:
    Hide() = default;
    void perform() override;
};

} // namespace engine
