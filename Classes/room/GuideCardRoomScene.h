#pragma once

#include "widgets/BaseScene.h"

class BaseLayer;

// The card tutorial room (view 1007). Its content is not built yet: the content layer is empty.
class GuideCardRoomScene : public BaseScene
{
public:
    static GuideCardRoomScene* create() { return engine::make<GuideCardRoomScene>(); }

    const char* kindName() const override { return "GuideCardRoomScene"; }
    bool init() override;

    BaseLayer* getContentLayer() const { return m_pLayer; }

private:
    friend class engine::MakeAccess;
    GuideCardRoomScene() = default;

    BaseLayer* m_pLayer = nullptr;
};
