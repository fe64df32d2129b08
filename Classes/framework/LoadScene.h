#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The loading screen (view 1001). Its content is not built yet: the content layer is empty.
class LoadScene : public BaseScene
{
public:
    static LoadScene* create();

    const char* kindName() const override { return "LoadScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    LoadScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
