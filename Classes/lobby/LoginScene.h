#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The home page (view 1002). Its content is not built yet: the content layer is empty.
class LoginScene : public BaseScene
{
public:
    static LoginScene* create() { return engine::make<LoginScene>(); }

    const char* kindName() const override { return "LoginScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    LoginScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
