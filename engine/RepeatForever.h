#pragma once

#include "engine/Action.h"

namespace engine {

// Runs an action again and again until stopped, handing leftover time from one round to the next. An
// action that takes no time runs one round per frame.
class RepeatForever : public Action
{
public:
    static RepeatForever* create(Action* action);
    ~RepeatForever() override;

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double timeLeft() const override;
    double duration() const override;
    const char* kindName() const override { return "RepeatForever"; }
    Action* clone() const override;
    Action* reverse() const override;

    Action* innerAction() const { return m_inner; }

private:
    explicit RepeatForever(Action* action);

    Action* m_inner; // retained
};

} // namespace engine
