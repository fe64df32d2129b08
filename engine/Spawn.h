#pragma once

#include "engine/ActionGroup.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions together; it finishes with the longest one, handing on the time that one left over.
class Spawn : public ActionGroup
{
public:
    // Null entries are skipped; an empty list gives null.
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);

    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    double duration() const override;
    double timeLeft() const override;
    const char* kindName() const override { return "Spawn"; }
    Action* clone() const override;
    Action* reverse() const override;

private:
    Spawn() = default;
};

} // namespace engine
