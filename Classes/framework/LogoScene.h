#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The logo screen (view 1000). Its content is not built yet: the content layer is empty.
class LogoScene : public BaseScene
{
public:
    static LogoScene* create();

    const char* kindName() const override { return "LogoScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    LogoScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
