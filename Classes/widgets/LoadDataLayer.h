#pragma once

#include "engine/Layer.h"
#include "engine/Make.h"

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
    friend class engine::MakeAccess;
    LoadDataLayer() = default;
    bool init();

    engine::Label* m_pLabel = nullptr;
};
