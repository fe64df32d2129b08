#pragma once

#include "engine/Make.h"
#include "widgets/BaseScene.h"

class LoadLayer;

// The loading screen (view 1001): no enter sound, no corner chat, no grade or mission check, and a
// lost connection does not send it back to login. Its only child is its content layer.
class LoadScene : public BaseScene
{
public:
    static LoadScene* create();

    const char* kindName() const override { return "LoadScene"; }
    bool init() override;
    // Background music 0, and the network-error box when the network status reports no network.
    void enter() override;

    LoadLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    LoadScene() = default;

    LoadLayer* m_pLayer = nullptr;
};
