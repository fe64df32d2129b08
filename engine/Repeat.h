#pragma once

#include "engine/Action.h"

namespace engine {

// Runs an action a number of times, handing leftover time from one round to the next within a frame.
class Repeat : public Action
{
public:
    // times >= 1; null action gives null.
    static Repeat* create(Action* action, unsigned int times);
    ~Repeat() override;

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    bool isInstant() const override { return m_inner->isInstant(); }
    double duration() const override { return m_inner->duration() * m_times; }
    double timeLeft() const override;
    const char* kindName() const override { return "Repeat"; }
    Action* clone() const override;
    Action* reverse() const override;

    Action* innerAction() const { return m_inner; }
    unsigned int roundsDone() const { return m_rounds; }

private:
    Repeat(Action* action, unsigned int times);

    Action* m_inner; // retained
    unsigned int m_times;
    unsigned int m_rounds = 0;
};

} // namespace engine
