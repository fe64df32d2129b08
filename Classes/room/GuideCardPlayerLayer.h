#pragma once

#include "room/GuidePlayerLayer.h"

// A seat of the card tutorial: the same seat as the dice tutorial's.
class GuideCardPlayerLayer : public GuidePlayerLayer
{
public:
    static GuideCardPlayerLayer* node();
    const char* kindName() const override { return "GuideCardPlayerLayer"; }

private:
    friend class engine::MakeAccess;
    GuideCardPlayerLayer() = default;
};
