#pragma once

#include "engine/Action.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after the other. Time left over when a step finishes mid-frame goes to the next one
// in the same frame, and instant steps run as soon as they are reached.
//
// If a step removes the node with clean-up (RemoveSelf, or a callback), the instant steps that directly
// follow still run in the same frame, in order; the first step that needs time does not start.
class Sequence : public Action
{
public:
    // Null entries are skipped; an empty list gives null.
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    ~Sequence() override;

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    bool isInstant() const override;
    double duration() const override;
    double timeLeft() const override;
    const char* kindName() const override { return "Sequence"; }
    Action* clone() const override;
    // The reversed steps in reverse order; null when a step has no reverse.
    Action* reverse() const override;

    const std::vector<Action*>& actions() const { return m_actions; }

private:
    Sequence() = default;

    std::vector<Action*> m_actions; // retained
    size_t m_index = 0;
    bool m_currentStarted = false;
};

} // namespace engine
