#pragma once

#include "engine/Layer.h"

namespace engine {
class WidgetGroup;
}

// The base of a scene's content layer: a plain layer with the widget group that holds the screen's
// layout. The group is null until the derived screen creates and fills it.
class BaseLayer : public engine::Layer
{
public:
    static BaseLayer* create();

    BaseLayer();
    ~BaseLayer() override;
    const char* kindName() const override { return "BaseLayer"; }

    virtual bool init();

    engine::WidgetGroup* getUILayer() const { return m_pUILayer; }

protected:
    // A child of this layer once the screen has added it.
    engine::WidgetGroup* m_pUILayer = nullptr;
};
