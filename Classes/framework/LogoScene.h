#pragma once

#include "engine/Make.h"
#include "widgets/BaseScene.h"

class LogoLayer;

// The logo screen (view 1000): no enter sound, no corner chat, no grade or mission check, and a lost
// connection does not send it back to login. Its only child is its content layer.
class LogoScene : public BaseScene
{
public:
    static LogoScene* create();

    const char* kindName() const override { return "LogoScene"; }
    bool init() override;

    LogoLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    LogoScene() = default;

    LogoLayer* m_pLayer = nullptr;
};
