#pragma once

#include "engine/ActionGroup.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after the other. Time left over when a step finishes mid-frame goes to the next one
// in the same frame, and instant steps run as soon as they are reached.
//
// If a step removes the node with clean-up (RemoveSelf, or a callback), the instant steps that directly
// follow still run in the same frame, in order; the first step that needs time does not start.
class Sequence : public ActionGroup
{
public:
    // Null entries are skipped; an empty list gives null.
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double duration() const override;
    double timeLeft() const override;
    const char* kindName() const override { return "Sequence"; }
    Action* clone() const override;
    // The reversed steps in reverse order; null when a step has no reverse.
    Action* reverse() const override;

private:
    Sequence() = default;

    size_t m_index = 0;
    bool m_currentStarted = false;
};

} // namespace engine
