#pragma once

#include "engine/Layer.h"

namespace engine {
class Label;
}

// A random-tip layer: one entry of the loading tips, chosen at random, above the screen's centre. An
// empty tips table shows an empty line.
class LoadDataLayer : public engine::Layer
{
public:
    static LoadDataLayer* create();

    const char* kindName() const override { return "LoadDataLayer"; }
    engine::Label* getLabel() const { return m_pLabel; }

private:
    LoadDataLayer() = default;
    bool init();

    engine::Label* m_pLabel = nullptr;
};
