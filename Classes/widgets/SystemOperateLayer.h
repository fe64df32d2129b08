#pragma once

#include "engine/Make.h"
#include "widgets/BaseModalLayer.h"

namespace engine {
class Label;
class SpriteMenuItem;
} // namespace engine

// The system notice: a window frame of 13 rows with the interface text "systemnotice_<n>" of its
// notice number and one or two buttons, at touch priority -137. Both buttons close it; the first also
// goes to the home page for notice numbers 1 and 2, the second for notice number 1.
class SystemOperateLayer : public BaseModalLayer
{
public:
    static constexpr int kTouchPriority = -137;
    static constexpr int kFrameRows = 13;

    // With buttons = 2 two buttons, otherwise one. Null when the frame cannot be made.
    static SystemOperateLayer* create(int buttons, int noticeNumber);

    const char* kindName() const override { return "SystemOperateLayer"; }

    engine::Label* getLabel() const { return m_pLabel; }
    engine::SpriteMenuItem* getFirstButton() const { return m_pFirst; }
    // Null with one button.
    engine::SpriteMenuItem* getSecondButton() const { return m_pSecond; }
    int getNoticeNumber() const { return m_nNotice; }

private:
    friend class engine::MakeAccess;
    SystemOperateLayer() = default;
    bool init(int buttons, int noticeNumber);
    engine::SpriteMenuItem* makeButton(const engine::Rect& caption, engine::SEL_MenuHandler handler);
    void onFirst(engine::Ref* sender);
    void onSecond(engine::Ref* sender);

    engine::Label* m_pLabel = nullptr;
    engine::SpriteMenuItem* m_pFirst = nullptr;
    engine::SpriteMenuItem* m_pSecond = nullptr;
    int m_nNotice = 0;
};
