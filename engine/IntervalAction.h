#pragma once

#include "engine/Action.h"

namespace engine {

// An action over a duration, interpolating linearly in time: update(t) receives the fraction done,
// 0 to 1. A duration of 0 finishes in its first step.
class IntervalAction : public Action
{
public:
    explicit IntervalAction(double duration);

    void start(Node* target) override;
    double advance(double dt) override;
    double duration() const override { return m_duration; }
    double timeLeft() const override;
    double elapsed() const { return m_elapsed; }

protected:
    virtual void update(float t) = 0;

    double m_duration;
    double m_elapsed = 0;
};

} // namespace engine
