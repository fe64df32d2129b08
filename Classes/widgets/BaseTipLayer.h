#pragma once

#include "engine/Layer.h"

namespace engine {
class Menu;
class Touch;
} // namespace engine

// The base of small tips that close as soon as a touch begins anywhere outside their own menu. The
// creation step makes the menu (z order 1, tag 2, at (0, 0)); a derived tip adds its items to it and
// registers its own touch handler. A touch on the menu stays with the tip; any other touch removes the
// tip and goes on to whatever lies below.
class BaseTipLayer : public engine::Layer
{
public:
    static constexpr int kMenuTag = 2;
    static constexpr int kMenuZ = 1;

    BaseTipLayer();
    ~BaseTipLayer() override;
    const char* kindName() const override { return "BaseTipLayer"; }

    virtual bool init();

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    engine::Menu* getMenu() const { return m_pMenu; }

protected:
    engine::Menu* m_pMenu = nullptr;
    bool m_bMenuHasTouch = false;
};
